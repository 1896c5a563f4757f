/*
 * Keeps server passwords for the session in one process-wide map guarded by a mutex, keyed by
 * host, port, database and user with libpq's defaults filled in. It also writes a password into
 * libpq's password file, and libpq takes the first line there that matches. Writing drops every
 * line whose key matches exactly and puts the new line where the first line serving the key stood.
 */
#include "store/ServerLogin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <QStringList>

namespace {

// The port and user libpq connects with when the URI leaves them out.
QString portOf(const DatabaseLocation& server) {
    if (server.port() > 0)
        return QString::number(server.port());
    const QString port = qEnvironmentVariable("PGPORT");
    return port.isEmpty() ? QStringLiteral("5432") : port;
}

QString userOf(const DatabaseLocation& server) {
    return server.user().isEmpty() ? DefaultServerUser() : server.user();
}

// What libpq compares a password file line with: host, port, database, user.
QStringList keyOf(const DatabaseLocation& server) {
    return {server.host(), portOf(server), server.database(), userOf(server)};
}

QMutex& sessionLock() {
    static QMutex lock;
    return lock;
}

QHash<QString, QString>& sessionPasswords() {
    static QHash<QString, QString> passwords;
    return passwords;
}

// A password file field: ':' and '\' stand behind a '\'.
QString escaped(QString field) {
    // Backslashes are doubled first; escaping ':' first would have its added backslash doubled
    // too. For example, a:b\c becomes a\:b\\c.
    field.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    field.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return field;
}

// The first four fields of a password file line, unescaped; fewer for a comment or a line too
// short to serve a server.
QStringList keyFields(const QString& line) {
    // A comment yields no fields, so it is kept as it stands and never serves a server.
    if (line.startsWith(QLatin1Char('#')))
        return {};
    QStringList fields;
    QString field;
    for (qsizetype i = 0; i < line.size() && fields.size() < 4; ++i) {
        const QChar c = line.at(i);
        // A backslash takes the next character literally, while a backslash at the very end is
        // kept as is. For example, h\:x:5432:db:u:pw yields h:x, 5432, db and u, and the loop
        // stops before the password.
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            field += line.at(++i);
        } else if (c == QLatin1Char(':')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // A field counts only once a ':' follows it, so h:5432:db:u with no password part gives three
    // fields and an empty list.
    return fields.size() == 4 ? fields : QStringList();
}

bool serves(const QStringList& fields, const QStringList& key) {
    for (int i = 0; i < 4; ++i) {
        // A '*' field matches anything; any other field must equal the key exactly, letter case
        // included.
        if (fields[i] != QLatin1String("*") && fields[i] != key[i])
            return false;
    }
    return true;
}

}  // namespace

void KeepSessionPassword(const DatabaseLocation& server, const QString& password) {
    const QString key = keyOf(server).join(QLatin1Char('\n'));
    QMutexLocker locked(&sessionLock());
    // An empty password forgets the entry, so a caller can restore an earlier state that held no
    // password.
    if (password.isEmpty())
        sessionPasswords().remove(key);
    else
        sessionPasswords().insert(key, password);
}

QString SessionPassword(const DatabaseLocation& server) {
    if (!server.isServer())
        return {};
    const QString key = keyOf(server).join(QLatin1Char('\n'));
    QMutexLocker locked(&sessionLock());
    return sessionPasswords().value(key);
}

QString DefaultServerUser() {
    for (const char* variable : {"PGUSER", "USER", "LOGNAME"}) {
        const QString user = qEnvironmentVariable(variable);
        if (!user.isEmpty())
            return user;
    }
    return {};
}

QString PasswordFilePath() {
    const QString file = qEnvironmentVariable("PGPASSFILE");
    return file.isEmpty() ? QDir::home().filePath(QStringLiteral(".pgpass")) : file;
}

PasswordFileOutcome RememberPassword(const DatabaseLocation& server, const QString& password) {
    PasswordFileOutcome outcome;
    outcome.path = PasswordFilePath();
    QStringList lines;
    QFile existing(outcome.path);
    // A missing file is no error, and the list simply starts empty. A file that cannot be read
    // stops here with written left false.
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            outcome.detail = existing.errorString();
            return outcome;
        }
        lines = QString::fromUtf8(existing.readAll()).split(QLatin1Char('\n'));
        // The empty piece after a final line break is dropped, since one is added back on writing.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
    }
    const QStringList key = keyOf(server);
    QStringList kept;
    qsizetype at = -1;
    for (const QString& line : std::as_const(lines)) {
        const QStringList fields = keyFields(line);
        // at marks where the first serving line stood, wildcard lines included. For example, with
        // *:*:*:u:old then h:5432:db:u:x and key h, 5432, db, u, at is 0 and the second line is
        // dropped. The new line then goes ahead of the wildcard one.
        if (!fields.isEmpty() && serves(fields, key)) {
            if (at < 0)
                at = kept.size();
            if (fields == key)
                continue;
        }
        kept << line;
    }
    QStringList newLine;
    for (const QString& field : key)
        newLine << escaped(field);
    newLine << escaped(password);
    kept.insert(at < 0 ? kept.size() : at, newLine.join(QLatin1Char(':')));

    QDir().mkpath(QFileInfo(outcome.path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the old one only on commit(), so a failure
    // leaves the earlier file as it was.
    QSaveFile file(outcome.path);
    // The new file is its owner's alone before the password is in it.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        outcome.detail = file.errorString();
        return outcome;
    }
    const QByteArray content = (kept.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (file.write(content) != content.size() || !file.commit()) {
        outcome.detail = file.errorString();
        return outcome;
    }
    outcome.written = true;
    return outcome;
}
