#pragma once

#include <QByteArray>
#include <QString>
#include <array>

#include "clients/AccountingData.h"

// The company file (*.aci) of the accounting program: one file per fiscal year in the client's
// accounting directory. The program only reads it (AccountingFileReader.h); the writer here
// makes sample and test files in exactly the layout the reader expects.
//
// Text encoded as UTF-8 (older files: Windows-1252), comma-separated items (see
// CommaSeparatedItems.h), one group per line below. "skip" items mean something to the
// accounting program only; the writer puts neutral values there.
//
//   1  format name (text, skip)
//   2  key text (text): exactly 40 characters = account names plain; longer = scrambled
//   3  key length: how many leading characters of the key text form the key
//   4  format version (skip)
//   5  begin month, begin day, two numbers (skip)
//   6  begin year, two digits
//   7  end month, end day, one number (skip)
//   8  end year, two digits
//   9  company name (text, skip), two numbers (skip)
//  10  PostingAccountIndex
//  11  RangeBounds 1 to 12
//  12  account count N; per account one line: name (text), number, two numbers (skip),
//      kind, one number (skip), group
//  13  count M, then M numbers (skip)
//  14  one number (skip) per position from RangeBounds 5 to RangeBounds 8
//  15  tax-code count T; per tax code: five texts, one number (skip), kind
//  16  27 numbers (skip)
//  17  count P; P times six texts and a number (skip)
//  18  one number (skip)
//  19  T times: a number, a count c, c numbers (skip)
//  20  count Q; Q times a text and a number (skip)
//  21  a text, P times two numbers, Q times one number, two numbers (skip)
//  22  counts c1, c2, c3; then c1, c2 and c3 times in turn a text, a number and two texts
//      (skip)
//  23  two numbers (skip)
//  24  count R; R times five texts, a count d and d numbers (skip)
//  25  two numbers, a text, three numbers (skip)
//  26  cost-centre count S; per cost centre: number, name (text), a text or number (skip),
//      a number (skip)
//  27  a number, T texts, a number, a text, R texts, three numbers, a text, a number,
//      S values (skip)
//  28  PostingLayout; after it nothing but blanks and line breaks
//
// Reading converts: two-digit years to four digits (FourDigitYear), tax-code rates written
// without "%" to two decimals (NormalizedTaxRate), tax-code kind 1 to 0, scrambled account
// names to plain ones (AccountNameScrambling.h).

struct CompanyFile {
    // Written as given: the years as their last two digits, names scrambled when the key text
    // asks for it, tax-code columns and kinds unchanged.
    AccountingData data;
    QString keyText = QString(40, QLatin1Char('0'));
    int keyLength = 0;

    // Sizes of the sections the program reads past; the writer fills them with neutral items.
    struct SkippedSections {
        int numbersAfterAccounts = 0;          // M
        int sixTextRecords = 0;                // P
        int numbersPerTaxCode = 0;             // c
        int textNumberPairs = 0;               // Q
        std::array<int, 3> fourItemRecords{};  // c1, c2, c3
        int fiveTextRecords = 0;               // R
        int numbersPerFiveTextRecord = 0;      // d
    } skipped;
};

// The file's text, encoded as UTF-8 with CR LF line ends.
QByteArray companyFileBytes(const CompanyFile& file);

// Writes the file atomically (complete or not at all); false with errorText on failure.
bool writeCompanyFile(const QString& path, const CompanyFile& file, QString* errorText = nullptr);
