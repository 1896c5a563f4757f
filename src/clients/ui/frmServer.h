#pragma once

#include <QDialog>
#include <QString>

class ServerFields;

// Names the database server that the data directory is copied to: OK only when a connection
// came about and the database holds no data of the program yet.
class frmServer : public QDialog {
    Q_OBJECT
public:
    explicit frmServer(QWidget* parent = nullptr);
    // The server's URI, after OK.
    QString uri() const { return uri_; }

private:
    void confirm();

    ServerFields* server_;
    QString uri_;
};
