/*
 * Holds the program-wide accounting record as one lazily built instance, looks up account and
 * cost-centre names in it by number, and picks accounts from any record for drop-down lists. The
 * name lookups search the global record in list order and return the first match. The filters take
 * any record and keep chart order. The entry functions turn a filtered list into "number<TAB>name"
 * rows.
 */
#include "clients/AccountingData.h"

#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {

QString notFound() {
    return GetText(Text::NotFound);  // "Nicht gefunden", "Not found"
}

QString entry(int number, const QString& name) {
    return QString::number(number) + QLatin1Char('\t') + name;
}

}  // namespace

// A function-local static, built on the first call and the same object after it;
// ClearAccountingData assigns into it instead of replacing it, so references taken earlier stay
// valid.
AccountingData& accountingData() {
    static AccountingData instance;
    return instance;
}

void ClearAccountingData() {
    accountingData() = AccountingData();
}

QString AccountName(int number) {
    // 0 gives "not found" even when an account numbered 0 is listed.
    if (number == 0)
        return notFound();
    for (const Account& account : accountingData().Accounts) {
        if (account.number == number)
            return account.name;
    }
    return notFound();
}

QString CostCentreName(int number) {
    if (number == 0)
        return notFound();
    for (const CostCentre& centre : accountingData().CostCentres) {
        if (centre.number == number)
            return centre.name;
    }
    return notFound();
}

QList<Account> TaxAccounts(const AccountingData& data) {
    const int first = data.RangeBounds[2];
    const int last = data.RangeBounds[3];
    QList<Account> result;
    for (qsizetype i = 0; i < data.Accounts.size(); ++i) {
        // Index i is position i + 1; with bounds 3 and 5, only Accounts[2] to Accounts[4] of kind
        // 4 are kept.
        const qsizetype position = i + 1;
        const Account& account = data.Accounts[i];
        if (account.kind == 4 && position >= first && position <= last)
            result << account;
    }
    return result;
}

QList<Account> RevenueAccounts(const AccountingData& data) {
    QList<Account> result;
    for (const Account& account : data.Accounts) {
        if (account.kind == 4 && account.group == 6)
            result << account;
    }
    return result;
}

QList<Account> DebtorAccounts(const AccountingData& data) {
    QList<Account> result;
    for (const Account& account : data.Accounts) {
        if ((account.kind == 4 && account.group == 1) || account.group == 2)
            result << account;
    }
    return result;
}

QStringList AccountEntries(const QList<Account>& accounts) {
    QStringList entries;
    entries.reserve(accounts.size());
    for (const Account& account : accounts)
        entries << entry(account.number, account.name);
    return entries;
}

QStringList AllAccountEntries(const AccountingData& data) {
    return AccountEntries(data.Accounts);
}

QStringList RevenueAccountEntries(const AccountingData& data) {
    return AccountEntries(RevenueAccounts(data));
}

QStringList DebtorAccountEntries(const AccountingData& data) {
    return AccountEntries(DebtorAccounts(data));
}

QStringList TaxAccountEntries(const AccountingData& data) {
    return AccountEntries(TaxAccounts(data));
}

QStringList CostCentreEntries(const AccountingData& data) {
    // The blank entry comes first even when there are no cost centres, so the list is never empty;
    // centres numbered 0 are left out because 0 means none.
    QStringList entries{QStringLiteral(" ")};
    for (const CostCentre& centre : data.CostCentres) {
        if (centre.number != 0)
            entries << entry(centre.number, centre.name);
    }
    return entries;
}
