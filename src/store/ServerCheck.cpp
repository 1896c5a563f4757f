#include "store/ServerCheck.h"

#include <QRegularExpression>

#include "core/TextTable.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/ServerLogin.h"

namespace {

constexpr int kHoldsDataText = 532;
constexpr int kNoDataText = 533;
constexpr int kWrongPasswordText = 534;
constexpr int kNeedsPasswordText = 535;
constexpr int kUnreachableText = 536;
constexpr int kNoDatabaseText = 537;
constexpr int kRefusedText = 538;
constexpr int kNotAServerText = 539;

// Why libpq could not connect, read from its message: the driver gives no SQLSTATE for a
// connection that never came about. libpq writes its own part in the workstation's language and
// the server its part in the server's; the English and German forms are known here, and any
// other reason still reaches the user in the detail.
ServerAnswer refusalOf(const QString& message) {
    // libpq's own words, never translated.
    if (message.contains(QLatin1String("fe_sendauth: no password supplied")))
        return ServerAnswer::NeedsPassword;
    if (message.contains(QLatin1String("password authentication failed")) ||
        message.contains(QLatin1String("Passwort-Authentifizierung")))
        return ServerAnswer::WrongPassword;
    static const QRegularExpression noDatabase(
        QStringLiteral("database \".*\" does not exist|Datenbank \u00bb.*\u00ab existiert nicht"));
    if (noDatabase.match(message).hasMatch())
        return ServerAnswer::NoDatabase;
    // Each address tried and not answering ends with libpq's question whether a server runs
    // there; a name without an address and a timeout have their own words.
    static const QRegularExpression unreachable(
        QStringLiteral("Is the server running|L\u00e4uft der Server|could not translate host "
                       "name|konnte Hostnamen|timeout expired|Timeout abgelaufen"));
    if (unreachable.match(message).hasMatch())
        return ServerAnswer::Unreachable;
    return ServerAnswer::Refused;
}

int textOf(ServerAnswer answer) {
    switch (answer) {
        case ServerAnswer::HoldsData:
            return kHoldsDataText;
        case ServerAnswer::NoData:
            return kNoDataText;
        case ServerAnswer::NotAServerUri:
            return kNotAServerText;
        case ServerAnswer::NeedsPassword:
            return kNeedsPasswordText;
        case ServerAnswer::WrongPassword:
            return kWrongPasswordText;
        case ServerAnswer::NoDatabase:
            return kNoDatabaseText;
        case ServerAnswer::Unreachable:
            return kUnreachableText;
        case ServerAnswer::Refused:
            return kRefusedText;
    }
    return kRefusedText;
}

ServerCheckOutcome outcomeOf(ServerAnswer answer, const QString& detail = QString()) {
    return {answer, textOf(answer), detail.simplified()};
}

ServerCheckOutcome check(const DatabaseLocation& directory) {
    Database db;
    if (db.open(directory))
        return outcomeOf(ServerAnswer::HoldsData);
    switch (db.fault()) {
        case DatabaseFault::Missing:
            // Connected: the database is there, its schema "directory" is not.
            return outcomeOf(ServerAnswer::NoData);
        case DatabaseFault::CannotOpen:
            return outcomeOf(refusalOf(db.technicalError()), db.technicalError());
        default:
            // Connected, but what is there cannot be used (a newer program's data, ...).
            return outcomeOf(ServerAnswer::Refused, db.errorText());
    }
}

}  // namespace

ServerCheckOutcome CheckServer(const QString& uri, const QString& password) {
    const DatabaseLocation directory = DirectoryDatabaseLocation(uri);
    if (!directory.isServer())
        return outcomeOf(ServerAnswer::NotAServerUri, uri);
    if (password.isEmpty())
        return check(directory);
    const QString before = SessionPassword(directory);
    KeepSessionPassword(directory, password);
    const ServerCheckOutcome outcome = check(directory);
    if (!outcome.connected())
        KeepSessionPassword(directory, before);
    return outcome;
}

QString ServerCheckText(const ServerCheckOutcome& outcome) {
    const QString text = GetText(outcome.textNumber);
    return outcome.detail.isEmpty() ? text : text + QLatin1Char(' ') + outcome.detail;
}
