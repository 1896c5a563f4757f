/*
 * Turns a stored invoice or credit note into transaction-file records, and each record into one
 * text line. PostingRecordsFor builds the texts with the file-local helpers and passes every
 * record through forKind for credit notes. PostingRecordBytes writes the day and the amount with
 * PostingNumberText and strips field-breaking characters from the texts.
 */
#include "accounting/PostingRecords.h"

#include "core/NumberFormat.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {

// TAB and CR are removed in every case. LF is removed unless keepLineFeeds is set, which only the
// memo uses.
QString withoutBreaks(QString text, bool keepLineFeeds) {
    text.remove(QLatin1Char('\t'));
    text.remove(QLatin1Char('\r'));
    if (!keepLineFeeds)
        text.remove(QLatin1Char('\n'));
    return text;
}

// A text of blanks only counts as absent, so it adds no empty memo line.
bool present(const QString& text) {
    return !text.trimmed().isEmpty();
}

QString numberWithBlank(int number) {
    return QLatin1Char(' ') + QString::number(number);
}

// "Rg.  1000 Muster AG": the kind, the number with its sign place, the name.
QString documentText(const PostingDocument& document) {
    return GetText(document.creditNote ? Text::Cred : Text::Inv) + QLatin1Char(' ') +
           numberWithBlank(document.DokNr);
}

// Firma and VornameName each end with LF, but EZRefNummer comes last without one. The single-line
// record adds its own LF before the item line.
QString memoOf(const PostingDocument& document) {
    QString memo = GetText(Text::DocumentNo3108) + QLatin1Char(' ') +
                   numberWithBlank(document.DokNr) + QLatin1Char('\n');
    if (present(document.Firma))
        memo += document.Firma + QLatin1Char('\n');
    if (present(document.VornameName))
        memo += document.VornameName + QLatin1Char('\n');
    if (present(document.EZRefNummer))
        memo += document.EZRefNummer;
    return memo;
}

QString quantityText(const PostingLine& line) {
    return QuantityText(line.Menge, PointLocale()) + QLatin1Char(' ') + line.Mengeneinheit;
}

// A credit note either negates the amount or swaps the accounts, as the accounting file asks.
PostingRecord forKind(PostingRecord record, bool creditNote, int creditNoteMode) {
    if (!creditNote)
        return record;
    if (creditNoteMode == 1)
        std::swap(record.debitAccount, record.creditAccount);
    else
        record.amount = -record.amount;
    return record;
}

}  // namespace

int PostingDay(const QDate& date) {
    // Each month counts 31 days: 28 February is 2*31+28-31 = 59 and 1 March is 63, so 60 to 62 are
    // never used.
    return date.month() * 31 + date.day() - 31;
}

// An exact text of "0.50" for -0.5 loses its trailing zero to "0.5" and its leading zero to ".5",
// giving "-.5 ". An exact text of "0.00" becomes "0." and then "0", and that single zero is kept,
// giving " 0 ".
QString PostingNumberText(Amount value, const LocaleSnapshot& locale) {
    const bool negative = value < Amount();
    QString digits = ExactAmountText(negative ? -value : value, locale);
    const QChar separator = DecimalSeparator(locale);
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    if (digits.endsWith(separator))
        digits.chop(1);
    if (digits.startsWith(QLatin1Char('0')) && digits.size() > 1)
        digits.remove(0, 1);
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    return (negative ? QLatin1Char('-') : QLatin1Char(' ')) + digits + QLatin1Char(' ');
}

QList<PostingRecord> PostingRecordsFor(const PostingDocument& document, const PostingRules& rules) {
    QList<PostingRecord> records;
    if (document.lines.isEmpty())
        return records;
    const int day = PostingDay(document.date);
    // The company name is used when it has at least two characters besides blanks; otherwise the
    // person's name is used.
    const QString name =
        document.Firma.trimmed().size() >= 2 ? document.Firma : document.VornameName;
    const QString headText = documentText(document) + QLatin1Char(' ') + name;
    const QString memo = memoOf(document);

    // A single line is posted directly from the debtor account to its revenue account, and its
    // memo is extended by the quantity, item number and description.
    if (document.lines.size() == 1) {
        const PostingLine& line = document.lines.first();
        records.append(forKind({day, line.BetragMitMwSt, document.DebiKto, line.ErtragsKonto,
                                headText, line.Kostenstelle,
                                memo + QLatin1Char('\n') + quantityText(line) + QLatin1Char(' ') +
                                    GetText(Text::ItemNo1146) + QLatin1Char(' ') + line.ArtNr +
                                    QLatin1Char(' ') + line.ArtBez1},
                               document.creditNote, rules.creditNoteMode));
        return records;
    }

    // With several lines, each line goes from the clearing account to its revenue account, and one
    // total goes from the debtor to the clearing account. Lines of 100 and 50 give records of 100,
    // 50 and 150, so the clearing account nets to zero in either credit-note mode.
    Amount total;
    for (const PostingLine& line : document.lines) {
        total += line.BetragMitMwSt;
        records.append(forKind({day, line.BetragMitMwSt, rules.clearingAccount, line.ErtragsKonto,
                                quantityText(line) + QLatin1Char(' ') + line.ArtNr +
                                    QStringLiteral(", ") + documentText(document),
                                line.Kostenstelle, QString()},
                               document.creditNote, rules.creditNoteMode));
    }
    // The total record takes the cost centre of the last line.
    records.append(forKind({day, total, document.DebiKto, rules.clearingAccount, headText,
                            document.lines.last().Kostenstelle, memo},
                           document.creditNote, rules.creditNoteMode));
    return records;
}

QByteArray PostingRecordBytes(const PostingRecord& record, const LocaleSnapshot& locale) {
    const QString tab = QStringLiteral("\t");
    const QString line =
        PostingNumberText(Amount::fromTicks(qint64(record.day) * Amount::kScale), locale) + tab +
        PostingNumberText(record.amount, locale) + tab + withoutBreaks(record.debitAccount, false) +
        tab + withoutBreaks(record.creditAccount, false) + tab +
        withoutBreaks(record.bookingText, false) + tab + tab +
        withoutBreaks(record.costCentre, false) + tab + withoutBreaks(record.memo, true) + tab +
        QStringLiteral("\r\n");
    return line.toUtf8();
}
