/*
 * Provides the choice lists of the address window. Salutations and payment terms come from queries
 * on the client database read with FirstColumn; debtor accounts come from the chart. Two helpers
 * build a letter salutation and look up a debtor account's name.
 */
#include "masterdata/AddressChoices.h"

#include <QSqlQuery>

#include "masterdata/AuxiliaryChoices.h"
#include "store/Database.h"
QStringList SalutationList(Database& clientDb) {
    return FirstColumn(clientDb, QStringLiteral("SELECT Anrede FROM Anrede WHERE Anrede <> '' "
                                                "ORDER BY Anrede COLLATE UNOCASE"));
}

QStringList LetterSalutationList(Database& clientDb) {
    return FirstColumn(clientDb,
                       QStringLiteral("SELECT Briefanrede FROM Anrede WHERE Briefanrede <> '' "
                                      "ORDER BY Briefanrede COLLATE UNOCASE"));
}

QStringList PaymentTermsList(Database& clientDb) {
    // Sorting by rowid keeps the table's stored order instead of sorting alphabetically.
    return FirstColumn(clientDb, QStringLiteral("SELECT Text FROM Zahlbed ORDER BY rowid"));
}

QString LetterSalutation(const QString& entry, const QString& lastName) {
    return entry + QLatin1Char(' ') + lastName;
}

QList<DebtorAccountRow> DebtorAccountRows(const AccountingData& data) {
    // The first row stands for no account: "-" with an empty name.
    QList<DebtorAccountRow> rows{{QStringLiteral("-"), QString()}};
    for (const Account& account : DebtorAccounts(data))
        rows << DebtorAccountRow{QString::number(account.number), account.name};
    return rows;
}

QString DebtorAccountName(const QString& accountText) {
    bool ok = false;
    // Trimmed first, so " 1100 " gives 1100. Any text that is not a whole number asks AccountName
    // for account 0.
    const int number = accountText.trimmed().toInt(&ok);
    return AccountName(ok ? number : 0);
}
