/*
 * Keeps this run's session row in the client directory's Sitzungen table and reads the rows of
 * other runs. KeepSession creates the table on first use, then inserts, switches or renews the row
 * under a random per-run key. EndSession deletes that row. OtherSessions drops the own row, rows
 * of other clients and stale rows, and the text functions turn the rest into a message.
 */
#include "clients/Sessions.h"

#include <QSqlQuery>
#include <QSysInfo>
#include <QUuid>

#include "core/DateText.h"
#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "store/Database.h"
#include "store/Schema.h"

namespace {

const QString kTable = QStringLiteral("Sitzungen");
// With 60 seconds per renewal, a row counts for 180 seconds after its last sign of life.
constexpr int kStaleSeconds = 3 * kSessionRenewalSeconds;
constexpr int kInUseText = 499;
constexpr int kSinceText = 500;

TableDef sessionTable() {
    // The unique index on Kennung allows at most one row per run key.
    return {kTable,
            {{QStringLiteral("Kennung"), FieldKind::Text, 40},
             {QStringLiteral("Arbeitsplatz"), FieldKind::Text, 120},
             {QStringLiteral("Benutzer"), FieldKind::Text, 60},
             {QStringLiteral("MandNr"), FieldKind::Int32, 0},
             {QStringLiteral("Seit"), FieldKind::Text, 30},
             {QStringLiteral("Lebenszeichen"), FieldKind::Text, 30}},
            {{QStringLiteral("Sitzungen_Kennung"), {QStringLiteral("Kennung")}, true}}};
}

// This run of the program: one row, whatever clients it opens one after the other.
const QString& ownKey() {
    // Created once per process on first call, so every call in this run uses the same key.
    static const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return key;
}

QString now() {
    // UTC in ISO form, so the stored times parse the same on every workstation and sort as text.
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

QString user() {
    const QString name = qEnvironmentVariable("USER");
    // Falls back to LOGNAME when USER is unset or empty; if both are empty, the name is empty.
    return name.isEmpty() ? qEnvironmentVariable("LOGNAME") : name;
}

}  // namespace

bool KeepSession(Database& directory, int clientNumber) {
    if (!directory.tableExists(kTable) && !directory.createTable(sessionTable()))
        return false;
    QSqlQuery own = directory.query(
        QStringLiteral("SELECT MandNr FROM Sitzungen WHERE Kennung = ?"), {ownKey()});
    if (!own.isActive())
        return false;
    const QString time = now();
    if (!own.next()) {
        return directory.exec(
            QStringLiteral("INSERT INTO Sitzungen (Kennung, Arbeitsplatz, "
                           "Benutzer, MandNr, Seit, Lebenszeichen) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {ownKey(), QSysInfo::machineHostName(), user(), clientNumber, time, time});
    }
    // Switching clients resets "Seit", so the row tells since when this client has been open here.
    if (own.value(0).toInt() != clientNumber) {
        return directory.exec(QStringLiteral("UPDATE Sitzungen SET MandNr = ?, Seit = ?, "
                                             "Lebenszeichen = ? WHERE Kennung = ?"),
                              {clientNumber, time, time, ownKey()});
    }
    return directory.exec(
        QStringLiteral("UPDATE Sitzungen SET Lebenszeichen = ? WHERE Kennung = ?"),
        {time, ownKey()});
}

void EndSession(Database& directory) {
    if (directory.tableExists(kTable))
        directory.exec(QStringLiteral("DELETE FROM Sitzungen WHERE Kennung = ?"), {ownKey()});
}

QList<Session> OtherSessions(Database& directory, int clientNumber) {
    QList<Session> sessions;
    if (!directory.tableExists(kTable))
        return sessions;
    QSqlQuery rows = directory.query(
        QStringLiteral("SELECT Arbeitsplatz, Benutzer, MandNr, Seit, Lebenszeichen, Kennung "
                       "FROM Sitzungen ORDER BY Seit"));
    // The oldest sign of life still counted: at 12:10:00 UTC this is 12:07:00, so a row renewed at
    // 12:06:59 is skipped.
    const QDateTime alive = QDateTime::currentDateTimeUtc().addSecs(-kStaleSeconds);
    while (rows.next()) {
        const int client = rows.value(2).toInt();
        // A negative clientNumber admits rows of every client.
        if (rows.value(5).toString() == ownKey() || (clientNumber >= 0 && client != clientNumber))
            continue;
        const QDateTime sign = QDateTime::fromString(rows.value(4).toString(), Qt::ISODate);
        // A sign of life that cannot be parsed counts as stale.
        if (!sign.isValid() || sign < alive)
            continue;
        sessions << Session{
            rows.value(0).toString(), rows.value(1).toString(), client,
            QDateTime::fromString(rows.value(3).toString(), Qt::ISODate).toLocalTime()};
    }
    return sessions;
}

QString ClientInUseElsewhere(Database& directory, int clientNumber) {
    const QList<Session> others = OtherSessions(directory, clientNumber);
    return others.isEmpty() ? QString()
                            : GetText(kInUseText) + QStringLiteral("\n\n") + SessionsText(others);
}

QString SessionsText(const QList<Session>& sessions) {
    QStringList lines;
    for (const Session& session : sessions) {
        lines << GetText(kSinceText)
                     .arg(session.workstation, session.user,
                          TodayText(session.since.date(), state().locale) +
                              session.since.toString(QStringLiteral(" HH:mm")));
    }
    return lines.join(QLatin1Char('\n'));
}
