#pragma once

#include <QByteArray>
#include <QString>

// libpq's password sources during one test: PGPASSFILE points at `passwordFile` (so that nothing
// reads or writes the user's own ~/.pgpass) and, unless kept, PGPASSWORD is taken away, so that
// the server asks for the password. Both come back when the object goes.
class ServerLogins {
public:
    explicit ServerLogins(const QString& passwordFile, bool keepEnvironmentPassword = true);
    ~ServerLogins();
    ServerLogins(const ServerLogins&) = delete;
    ServerLogins& operator=(const ServerLogins&) = delete;

    // The test server's password (PGPASSWORD as the test started).
    QString serverPassword() const { return QString::fromLocal8Bit(password_); }

private:
    QByteArray passFile_;
    QByteArray password_;
    bool hadPassFile_;
    bool hadPassword_;
};
