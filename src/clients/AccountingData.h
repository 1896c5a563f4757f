#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// What this program knows of the accounting program "Bilanzo": the chart of accounts, tax
// codes, cost centres and fiscal year of the client's current company file (*.aci), as read
// by readCompanyFile(). One program-wide record, replaced by every reading.
//
// Positions in `Accounts` (PostingAccountIndex, RangeBounds) count from 1, as the company file
// writes them: position p is Accounts[p - 1].

// A day of the fiscal year as the company file gives it; all 0 when nothing was read.
struct FiscalDay {
    int day = 0;
    int month = 0;
    int year = 0;  // four digits

    // The invalid QDate when the parts do not form a date.
    QDate toDate() const { return QDate(year, month, day); }
    bool operator==(const FiscalDay&) const = default;
};

struct Account {
    int number = 0;
    QString name;
    int kind = 0;   // 4 marks an account that can be posted to
    int group = 0;  // 1 and 2 debtors, 6 revenue (see the filters below)
    bool operator==(const Account&) const = default;
};

struct TaxCode {
    // Columns 1 to 5 at index 0 to 4: code, rate (normally "8.1%"), tax account number,
    // description, further text.
    std::array<QString, 5> columns;
    int kind = 0;  // 13 marks a code kept with the net-tax-rate method

    QString code() const { return columns[0]; }
    QString rate() const { return columns[1]; }
    QString taxAccount() const { return columns[2]; }
    bool operator==(const TaxCode&) const = default;
};

struct CostCentre {
    int number = 0;
    QString name;
    bool operator==(const CostCentre&) const = default;
};

struct AccountingData {
    FiscalDay FiscalYearBegin;
    FiscalDay FiscalYearEnd;
    // Position (from 1) of the clearing account that posting uses for documents with
    // several lines.
    int PostingAccountIndex = 0;
    // Bounds 1 to 12 at index 0 to 11; each a position (from 1) in Accounts. Bounds 3 and 4
    // (index 2 and 3) delimit the tax accounts.
    std::array<int, 12> RangeBounds{};
    QList<Account> Accounts;
    QList<TaxCode> TaxCodes;
    QList<CostCentre> CostCentres;
    int PostingLayout = 0;  // credit-note mode of posting, 0 or 1
    // The company file (its path) that every element was read from, to its last item and
    // without a fault; empty when the record was read in part, emptied or filled otherwise.
    // Posting writes only with a record read whole from the current company file.
    QString completeFile;

    // Every element as after ClearAccountingData().
    bool isEmpty() const { return *this == AccountingData(); }
    bool operator==(const AccountingData&) const = default;
};

// The program-wide instance.
AccountingData& accountingData();

// Empties the program-wide record (fiscal-year fields 0, lists without entries).
void ClearAccountingData();

// The name of the first account with this number; text 156 ("Not found") for 0 or an unknown number
// (0 stands for "no account" in the records that refer to accounts).
QString AccountName(int number);
// The name of the first cost centre with this number; "Not found" for 0 or an unknown number.
QString CostCentreName(int number);

// Account filters, in chart order.
// Tax accounts for VAT codes: kind 4 at a position within RangeBounds 3 to 4 (both inclusive).
QList<Account> TaxAccounts(const AccountingData& data = accountingData());
// Revenue accounts for items: kind 4 and group 6.
QList<Account> RevenueAccounts(const AccountingData& data = accountingData());
// Debtor accounts for addresses: kind 4 and group 1, or group 2 whatever the kind.
QList<Account> DebtorAccounts(const AccountingData& data = accountingData());

// Drop-down entries "number<TAB>name" (two columns).
QStringList AccountEntries(const QList<Account>& accounts);
QStringList AllAccountEntries(const AccountingData& data = accountingData());
QStringList RevenueAccountEntries(const AccountingData& data = accountingData());
QStringList DebtorAccountEntries(const AccountingData& data = accountingData());
QStringList TaxAccountEntries(const AccountingData& data = accountingData());
// A first entry of one blank (choosing "no cost centre"), then every cost centre whose
// number is not 0.
QStringList CostCentreEntries(const AccountingData& data = accountingData());
