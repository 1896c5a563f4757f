#pragma once

#include <QString>
#include <QWidget>

#include "store/ServerCheck.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The fields that name a PostgreSQL server's database and how to log in to it: host, port,
// database, user, password (typed for the session, or remembered in the user's password file
// when ticked), TLS required or preferred, and "Test connection" with its result in a line below.
class ServerFields : public QWidget {
    Q_OBJECT
public:
    explicit ServerFields(QWidget* parent = nullptr);

    // Fills the fields from a server URI (DatabaseLocation); a folder leaves them as they are.
    void setUri(const QString& uri);
    // The URI the fields make, without the password; empty while host or database is missing or
    // they make no URI.
    QString uri() const;
    bool isComplete() const { return !uri().isEmpty(); }

    // Tries to connect with the typed password and says the outcome in the result line. The
    // password is kept for the session when the connection came about.
    ServerCheckOutcome testConnection();
    // OK of the window: tests the connection and gives the URI when the database answered as
    // `wanted` (holding the program's data, or none yet), the password written to the password
    // file when "Remember password" is ticked. Otherwise empty: the result line says why no
    // connection came about, and a database that answered the other way gets `otherwise` told.
    QString confirm(ServerAnswer wanted, const QString& otherwise);

signals:
    void changed();

private:
    // Writes the typed password to the password file when "Remember password" is ticked; tells
    // the user when that failed.
    void rememberPassword();

    QLineEdit* txtServer_;
    QSpinBox* spinPort_;
    QLineEdit* txtDatenbank_;
    QLineEdit* txtBenutzer_;
    QLineEdit* txtKennwort_;
    QCheckBox* chkKennwortMerken_;
    QComboBox* comboTls_;
    QPushButton* cmdTesten_;
    QLabel* lblErgebnis_;
};
