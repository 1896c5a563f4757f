#pragma once

#include <QByteArray>
#include <QString>

#include "clients/AccountingData.h"

// Reading the accounting program's company file (*.aci) into AccountingData. The layout of the
// file and the meaning of its items are described in CompanyFile.h.

enum class CompanyFileStatus {
    Ok,
    // Missing, unreadable, cut off, damaged or going on after its last item: the elements read
    // so far are in `into`, the others keep the values they had.
    Failed,
    // The key text or key length is impossible; nothing was stored in `into`.
    Malformed,
};

struct CompanyFileReadResult {
    CompanyFileStatus status = CompanyFileStatus::Ok;
    QString errorText;  // what went wrong, with the line; empty when Ok

    bool ok() const { return status == CompanyFileStatus::Ok; }
};

CompanyFileReadResult readCompanyFile(const QString& path, AccountingData& into);
// The same for the file's bytes.
CompanyFileReadResult readCompanyFileBytes(const QByteArray& bytes, AccountingData& into);

// A two-digit year of the file as a four-digit year: below 80 in the 2000s, else in the 1900s.
int FourDigitYear(int twoDigitYear);

// Tax-code column 2 (the rate) as it is kept: unchanged when empty or holding "%"; otherwise
// decimal commas become points and the number is written with two decimals ("7.6" -> "7.60",
// "7,6" -> "7.60"); text that does not begin with a number counts as 0.
QString NormalizedTaxRate(const QString& rate);
