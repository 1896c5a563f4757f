#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "clients/AccountingData.h"

class Database;

// The lists the address window offers to choose from.

// The non-empty salutations of table Anrede, sorted.
QStringList SalutationList(Database& clientDb);
// The letter salutations of table Anrede, sorted; empty ones are left out (choosing one would
// give nothing but the last name).
QStringList LetterSalutationList(Database& clientDb);
// The payment terms of table Zahlbed (column Text) in stored order.
QStringList PaymentTermsList(Database& clientDb);

// The letter salutation for a chosen entry: the entry, one blank and the last name
// ("Sehr geehrter Herr" and "Muster" give "Sehr geehrter Herr Muster").
QString LetterSalutation(const QString& entry, const QString& lastName);

// A row of the debtor-account list: the account number (or "-") and the account name.
struct DebtorAccountRow {
    QString number;
    QString name;
    bool operator==(const DebtorAccountRow&) const = default;
};

// A first row "-" (no account), then every debtor account of the chart (kind 4 and group 1,
// or group 2) in chart order.
QList<DebtorAccountRow> DebtorAccountRows(const AccountingData& data = accountingData());

// The name the window shows beside the debtor account: the account's name, or "Not found"
// when the text is no whole number or the chart has no such account.
QString DebtorAccountName(const QString& accountText);
