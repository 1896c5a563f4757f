/*
 * Turns a CompanyFile into the text of a company file. companyFileBytes walks the 28 line groups
 * in order through a LineWriter, which quotes texts, joins each line's items with commas and ends
 * the line with CR LF. Account, tax-code and cost-centre data come from file.data, and the sizes
 * of the skipped sections come from file.skipped. writeCompanyFile writes those bytes through
 * QSaveFile, so the file at the path only changes on commit.
 */
#include "clients/CompanyFile.h"

#include <QSaveFile>
#include <QStringList>
#include <algorithm>

#include "clients/AccountNameScrambling.h"
#include "clients/CommaSeparatedItems.h"

namespace {

// Collects items into lines; a line is only written when it holds items, because an empty
// line would read back as one empty item.
class LineWriter {
public:
    LineWriter& text(const QString& value) {
        items_ << QuotedItem(value);
        return *this;
    }
    LineWriter& number(qint64 value) {
        items_ << QString::number(value);
        return *this;
    }
    // A count of zero or below adds nothing, and endLine then writes no line, so an empty section
    // leaves only its count line.
    LineWriter& numbers(qint64 count, qint64 value = 0) {
        for (qint64 i = 0; i < count; ++i)
            number(value);
        return *this;
    }
    LineWriter& texts(qint64 count, const QString& value = QString()) {
        for (qint64 i = 0; i < count; ++i)
            text(value);
        return *this;
    }
    // Keeps the last two digits, zero-padded: 2024 gives "24" and 2005 gives "05". The sign is
    // dropped before the remainder is taken.
    LineWriter& twoDigitYear(int year) {
        items_ << QStringLiteral("%1").arg(qAbs(year) % 100, 2, 10, QLatin1Char('0'));
        return *this;
    }
    void endLine() {
        if (items_.isEmpty())
            return;
        out_ += items_.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        items_.clear();
    }
    QString result() {
        endLine();
        return out_;
    }

private:
    QStringList items_;
    QString out_;
};

}  // namespace

QByteArray companyFileBytes(const CompanyFile& file) {
    const AccountingData& d = file.data;
    const CompanyFile::SkippedSections& s = file.skipped;
    const auto taxCodeCount = d.TaxCodes.size();
    const auto costCentreCount = d.CostCentres.size();
    // When AccountNameKey yields an empty key, account names go out as they are; otherwise each
    // one is scrambled with that key.
    const QString key = AccountNameKey(file.keyText, file.keyLength);
    LineWriter w;

    w.text(QStringLiteral("Bilanzo Firmendatei")).endLine();  // 1
    w.text(file.keyText).endLine();                           // 2
    w.number(file.keyLength).endLine();                       // 3
    w.number(3).endLine();                                    // 4
    w.number(d.FiscalYearBegin.month).number(d.FiscalYearBegin.day).number(1).number(12);
    w.endLine();                                                                       // 5
    w.twoDigitYear(d.FiscalYearBegin.year).endLine();                                  // 6
    w.number(d.FiscalYearEnd.month).number(d.FiscalYearEnd.day).number(12).endLine();  // 7
    w.twoDigitYear(d.FiscalYearEnd.year).endLine();                                    // 8
    w.text(QStringLiteral("Firma")).number(2).number(0).endLine();                     // 9
    w.number(d.PostingAccountIndex).endLine();                                         // 10
    for (int bound : d.RangeBounds)
        w.number(bound);  // 11
    w.endLine();

    w.number(d.Accounts.size()).endLine();  // 12
    for (const Account& a : d.Accounts) {
        w.text(key.isEmpty() ? a.name : ScrambleAccountName(a.name, key));
        w.number(a.number).number(0).number(0).number(a.kind).number(0).number(a.group);
        w.endLine();
    }
    w.number(s.numbersAfterAccounts).endLine();  // 13
    w.numbers(s.numbersAfterAccounts).endLine();
    // RangeBounds is indexed from zero here, so [4] and [7] are bounds 5 and 8. With 100 and 103
    // the line holds four zeros; a reversed pair gives no items and so no line.
    const qint64 rangeBlock = qint64(d.RangeBounds[7]) - d.RangeBounds[4] + 1;  // 14
    w.numbers(std::max<qint64>(0, rangeBlock)).endLine();

    w.number(taxCodeCount).endLine();  // 15
    for (const TaxCode& t : d.TaxCodes) {
        for (const QString& column : t.columns)
            w.text(column);
        w.number(0).number(t.kind).endLine();
    }
    // 4 + 1 + 2 + 4×4 + 4 numbers make the 27 of group 16, spread over eight lines.
    w.numbers(4).endLine();  // 16
    w.number(0).endLine();
    w.numbers(2).endLine();
    for (int i = 0; i < 4; ++i)
        w.numbers(4).endLine();
    w.numbers(4).endLine();

    w.number(s.sixTextRecords).endLine();  // 17
    for (int i = 0; i < s.sixTextRecords; ++i) {
        w.text(QStringLiteral("CHF")).text(QStringLiteral("Schweizer Franken")).texts(4);
        w.number(1).endLine();
    }
    w.number(0).endLine();                          // 18
    for (qsizetype i = 0; i < taxCodeCount; ++i) {  // 19
        // Each tax code gets its own line: 0, the count c, then c zeros.
        w.number(0).number(s.numbersPerTaxCode).numbers(s.numbersPerTaxCode).endLine();
    }
    w.number(s.textNumberPairs).endLine();  // 20
    for (int i = 0; i < s.textNumberPairs; ++i) {
        w.text(QStringLiteral("Journal %1").arg(i + 1)).number(i + 1).endLine();
    }
    w.text(QString()).endLine();  // 21
    for (int i = 0; i < s.sixTextRecords; ++i)
        w.number(1).number(0).endLine();
    w.numbers(s.textNumberPairs).endLine();
    w.numbers(2).endLine();
    for (int count : s.fourItemRecords)
        w.number(count);  // 22
    w.endLine();
    for (int count : s.fourItemRecords) {
        for (int i = 0; i < count; ++i) {
            w.text(QStringLiteral("Eintrag %1").arg(i + 1)).number(i).texts(2).endLine();
        }
    }
    w.numbers(2).endLine();                 // 23
    w.number(s.fiveTextRecords).endLine();  // 24
    for (int i = 0; i < s.fiveTextRecords; ++i) {
        w.texts(5).number(s.numbersPerFiveTextRecord);
        w.numbers(s.numbersPerFiveTextRecord).endLine();
    }
    w.numbers(2).text(QString()).numbers(3).endLine();  // 25

    w.number(costCentreCount).endLine();  // 26
    // Cost centres alternate in their third item: the first gets an empty text, the second a 0,
    // and so on.
    for (qsizetype i = 0; i < costCentreCount; ++i) {
        const CostCentre& c = d.CostCentres[i];
        w.number(c.number).text(c.name);
        // The third item may be of either type; write both kinds.
        if (i % 2 == 0)
            w.text(QString());
        else
            w.number(0);
        w.number(0).endLine();
    }
    // Group 27 follows counts written earlier: T empty texts for the tax codes, R for the
    // five-text records and S zeros for the cost centres.
    w.number(0).endLine();  // 27
    w.texts(taxCodeCount).endLine();
    w.number(0).text(QString()).endLine();
    w.texts(s.fiveTextRecords).endLine();
    w.numbers(3).text(QString()).number(0).endLine();
    w.numbers(costCentreCount).endLine();
    w.number(d.PostingLayout).endLine();  // 28
    // result() closes any pending line before the whole text is encoded as UTF-8.
    return w.result().toUtf8();
}

bool writeCompanyFile(const QString& path, const CompanyFile& file, QString* errorText) {
    QSaveFile out(path);
    // The checks short-circuit, so commit() runs only after a successful open and a complete
    // write. A QSaveFile that is not committed discards its temporary file, which leaves the old
    // file at the path unchanged. errorString() then holds the reason from the step that failed.
    if (!out.open(QIODevice::WriteOnly) || out.write(companyFileBytes(file)) < 0 || !out.commit()) {
        if (errorText)
            *errorText = out.errorString();
        return false;
    }
    return true;
}
