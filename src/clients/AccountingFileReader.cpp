/*
 * Parses the company file as one flat run of comma-separated items in a fixed order, keeping the
 * elements AccountingData holds and skipping the rest by sizes and counts taken from the file.
 * ItemSource wraps CommaItemReader and turns every problem into a thrown ReadStop.
 * readCompanyFileBytes catches it and returns it as a result, so whatever readItems stored in
 * `into` before the throw stays there. readCompanyFile opens the file, limits its size and reads
 * it before taking the same path. Counts are checked against the characters left, so a damaged
 * count cannot drive long loops.
 */
#include "clients/AccountingFileReader.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "clients/AccountNameScrambling.h"
#include "clients/CommaSeparatedItems.h"

namespace {

// Larger files are not company files; reading them whole would only waste memory.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

// The status and message carried from wherever in readItems the reading stops.
struct ReadStop {
    CompanyFileStatus status;
    QString text;
};

// The items of the file in order; every problem stops the reading with a ReadStop.
class ItemSource {
public:
    explicit ItemSource(QString text) : reader_(std::move(text)) {}

    // The line is taken before reading, so messages point to where the expected item, named by
    // `what`, should begin.
    CommaItem item(const char* what) {
        CommaItem item;
        const int line = reader_.line();
        switch (reader_.next(item)) {
            case CommaItemReader::Result::Item:
                return item;
            case CommaItemReader::Result::End:
                fail(QStringLiteral("line %1: the file ends before %2").arg(line).arg(what));
            case CommaItemReader::Result::UnclosedText:
                fail(QStringLiteral("line %1: the file ends inside %2").arg(line).arg(what));
        }
        return item;
    }

    QString text(const char* what) { return item(what).text; }

    // An empty item counts as 0. Integer text is taken as it is. A real number within int range is
    // rounded half away from zero, so "12.5" gives 13 and "-2.5" gives -3. Anything else, such as
    // "abc", fails.
    int number(const char* what) {
        const int line = reader_.line();
        const QString text = item(what).text.trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const int value = text.toInt(&ok);
        if (ok)
            return value;
        const double real = text.toDouble(&ok);
        if (ok && std::isfinite(real) && std::fabs(real) <= std::numeric_limits<int>::max())
            return static_cast<int>(std::lround(real));
        fail(QStringLiteral("line %1: %2 is not a number: %3").arg(line).arg(what, text));
        return 0;
    }

    // A count of following records; each record takes at least one character, so a count
    // beyond the rest of the file cannot be right (and must not make us loop or allocate).
    qint64 count(const char* what) { return checkedCount(number(what), what); }

    // A count of 500 with 120 characters left fails, as does any negative count.
    qint64 checkedCount(qint64 n, const char* what) {
        if (n < 0)
            fail(QStringLiteral("line %1: negative %2: %3").arg(reader_.line()).arg(what).arg(n));
        if (n > reader_.remaining())
            fail(QStringLiteral("line %1: %2 %3 exceeds the rest of the file")
                     .arg(reader_.line())
                     .arg(what)
                     .arg(n));
        return n;
    }

    // Every skipped item is still read, so a missing or unclosed item stops the reading here too.
    void skip(qint64 n, const char* what) {
        for (qint64 i = 0; i < n; ++i)
            item(what);
    }

    [[noreturn]] void fail(const QString& text) { throw ReadStop{CompanyFileStatus::Failed, text}; }

    bool atEnd() const { return reader_.onlyBlanksLeft(); }

    int line() const { return reader_.line(); }

private:
    CommaItemReader reader_;
};

// One or two digits are widened by FourDigitYear ("24" -> 2024, "95" -> 1995), and exactly four
// digits are kept; three digits or any other text fail.
int fourDigitYearItem(ItemSource& items, const char* what) {
    const int line = items.line();
    const QString text = items.text(what).trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$|^[0-9]{4}$"));
    if (!digits.match(text).hasMatch())
        items.fail(QStringLiteral("line %1: %2 is not a year: %3").arg(line).arg(what, text));
    const int value = text.toInt();
    // Files of other writers may already hold four digits.
    return text.size() == 4 ? value : FourDigitYear(value);
}

// Nothing in the file labels an item, so every read and skip must match the layout exactly; the
// trailing numbers mark its blocks.
void readItems(ItemSource& in, AccountingData& into) {
    in.skip(1, "the format name");                      // 1
    const QString keyText = in.text("the key text");    // 2
    const int keyLength = in.number("the key length");  // 3
    // Malformed is thrown here, before anything is stored. A text of exactly 40 characters with
    // key length 0 is valid and means plain names.
    if (keyText.size() < kPlainKeyTextLength || keyLength < 0 ||
        (keyLength == 0 && keyText.size() > kPlainKeyTextLength)) {
        throw ReadStop{CompanyFileStatus::Malformed,
                       QStringLiteral("impossible key: text of %1 characters, key length %2")
                           .arg(keyText.size())
                           .arg(keyLength)};
    }
    // An empty key leaves the account names below as read.
    const QString key = AccountNameKey(keyText, keyLength);

    in.skip(1, "the format version");                           // 4
    into.FiscalYearBegin.month = in.number("the begin month");  // 5
    into.FiscalYearBegin.day = in.number("the begin day");
    in.skip(2, "the period numbers");
    into.FiscalYearBegin.year = fourDigitYearItem(in, "the begin year");  // 6
    into.FiscalYearEnd.month = in.number("the end month");                // 7
    into.FiscalYearEnd.day = in.number("the end day");
    in.skip(1, "the period number");
    into.FiscalYearEnd.year = fourDigitYearItem(in, "the end year");        // 8
    in.skip(3, "the company line");                                         // 9
    into.PostingAccountIndex = in.number("the clearing account position");  // 10
    for (int& bound : into.RangeBounds)
        bound = in.number("a range bound");  // 11

    // The old accounts are cleared only after the count has been read and checked, so an earlier
    // failure leaves them in place.
    const qint64 accountCount = in.count("account count");  // 12
    into.Accounts.clear();
    for (qint64 i = 0; i < accountCount; ++i) {
        Account account;
        const int line = in.line();
        account.name = in.text("an account name");
        if (!key.isEmpty() && !UnscrambleAccountName(account.name, key, account.name))
            in.fail(QStringLiteral("line %1: damaged account name").arg(line));
        account.number = in.number("an account number");
        in.skip(2, "an account");
        account.kind = in.number("an account kind");
        in.skip(1, "an account");
        account.group = in.number("an account group");
        into.Accounts << account;
    }

    in.skip(in.count("count of numbers"), "the numbers after the accounts");          // 13
    // Bounds 5 and 8 (index 4 and 7) delimit the block, both inclusive: 10 and 14 give 5 items. A
    // negative length counts as 0, and the result is still checked against the rest of the file.
    const qint64 rangeBlock = qint64(into.RangeBounds[7]) - into.RangeBounds[4] + 1;  // 14
    in.skip(in.checkedCount(std::max<qint64>(0, rangeBlock), "range block"), "the range block");

    const qint64 taxCodeCount = in.count("tax-code count");  // 15
    into.TaxCodes.clear();
    for (qint64 i = 0; i < taxCodeCount; ++i) {
        TaxCode code;
        for (QString& column : code.columns)
            column = in.text("a tax-code column");
        code.columns[1] = NormalizedTaxRate(code.columns[1]);
        in.skip(1, "a tax code");
        code.kind = in.number("a tax-code kind");
        // Kind 1 is stored as 0; every other kind, 13 among them, is kept.
        if (code.kind == 1)
            code.kind = 0;
        into.TaxCodes << code;
    }

    // A settings block of a fixed 27 items.
    in.skip(4 + 1 + 2 + 4 * 4 + 4, "the settings block");  // 16
    const qint64 p = in.count("count P");                  // 17
    for (qint64 i = 0; i < p; ++i)
        in.skip(7, "a record of six texts");
    in.skip(1, "a number");                      // 18
    // One record for each tax code read in block 15, each followed by its own count of numbers.
    for (qint64 i = 0; i < taxCodeCount; ++i) {  // 19
        in.skip(1, "a tax-code record");
        in.skip(in.count("count of tax-code numbers"), "the tax-code numbers");
    }
    const qint64 q = in.count("count Q");  // 20
    in.skip(2 * q, "a text and number pair");
    in.skip(1, "a text");  // 21
    // The counts P and Q are used again here: two numbers per P record and one per Q.
    in.skip(2 * p, "the numbers for P");
    in.skip(q, "the numbers for Q");
    in.skip(2, "two numbers");
    const qint64 c1 = in.count("count c1");  // 22
    const qint64 c2 = in.count("count c2");
    const qint64 c3 = in.count("count c3");
    // Each count was checked on its own; skip stops with a failure at the end of the file in any
    // case.
    in.skip(4 * (c1 + c2 + c3), "a record of four items");
    in.skip(2, "two numbers");             // 23
    const qint64 r = in.count("count R");  // 24
    for (qint64 i = 0; i < r; ++i) {
        in.skip(5, "a record of five texts");
        in.skip(in.count("count d"), "the record's numbers");
    }
    in.skip(6, "the block before the cost centres");  // 25

    const qint64 costCentreCount = in.count("cost-centre count");  // 26
    into.CostCentres.clear();
    for (qint64 i = 0; i < costCentreCount; ++i) {
        CostCentre centre;
        centre.number = in.number("a cost-centre number");
        centre.name = in.text("a cost-centre name");
        in.skip(2, "a cost centre");
        into.CostCentres << centre;
    }

    // The size follows from counts read earlier: 3 tax codes, r = 2 and 4 cost centres give
    // 1+3+1+1+2+3+1+1+4 = 17 items.
    in.skip(1 + taxCodeCount + 1 + 1 + r + 3 + 1 + 1 + costCentreCount,  // 27
            "the closing block");
    into.PostingLayout = in.number("the posting layout");  // 28
    // Item 28 is the last one. Items after it mean that a count before did not describe this
    // file (the items were read in the wrong places), so no element read can be trusted.
    if (!in.atEnd())
        in.fail(
            QStringLiteral("line %1: the file goes on after the posting layout").arg(in.line()));
}

}  // namespace

// 79 becomes 2079, 80 becomes 1980.
int FourDigitYear(int twoDigitYear) {
    return twoDigitYear < 80 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

// "7,6" becomes "7.60" and "8.1%" stays as it is. "12x" does not parse whole, so its leading "12"
// gives "12.00", while "abc" gives "0.00". A value that parses but is not finite becomes "0.00".
QString NormalizedTaxRate(const QString& rate) {
    if (rate.isEmpty() || rate.contains(QLatin1Char('%')))
        return rate;
    QString text = rate.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double value = text.toDouble(&ok);
    if (!ok) {
        static const QRegularExpression leading(
            QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)"));
        const QRegularExpressionMatch match = leading.match(text);
        value = match.hasMatch() ? match.captured().toDouble() : 0.0;
    }
    if (!std::isfinite(value))
        value = 0.0;
    return QString::number(value, 'f', 2);
}

// The text is decoded before the try block, and only ReadStop is caught. A default result means Ok
// with an empty error text.
CompanyFileReadResult readCompanyFileBytes(const QByteArray& bytes, AccountingData& into) {
    ItemSource items(DecodeItemFileText(bytes));
    try {
        readItems(items, into);
    } catch (const ReadStop& stop) {
        return {stop.status, stop.text};
    }
    return {};
}

// Open, size and read failures return before `into` is touched.
CompanyFileReadResult readCompanyFile(const QString& path, AccountingData& into) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {CompanyFileStatus::Failed,
                QStringLiteral("cannot open %1: %2").arg(path, file.errorString())};
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kMaxFileSize)
        return {CompanyFileStatus::Failed, QStringLiteral("%1 is too large").arg(path)};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {CompanyFileStatus::Failed,
                QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
    return readCompanyFileBytes(bytes, into);
}
