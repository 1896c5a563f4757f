/*
 * Builds the text of an EPC payment QR code: fixed header lines, then BIC, beneficiary, IBAN,
 * amount and remittance fields, one per line.
 */
#include "core/EpcQrData.h"

#include <QStringList>

#include "core/Iban.h"

namespace {

QString oneLine(const QString& text, int length) {
    QString line = text;
    line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Line breaks become spaces and runs of white space collapse before the cut to the length
    // limit, so a field never spans lines.
    return line.simplified().left(length).trimmed();
}

}  // namespace

QString EpcDataString(const EpcTransfer& transfer) {
    // Only amounts above zero and below one billion are written; any other leaves the amount line
    // empty.
    const bool hasAmount = transfer.amount.isValid() && transfer.amount > Amount() &&
                           transfer.amount < Amount::parse(QStringLiteral("1000000000"));
    QString reference = transfer.reference;
    reference.remove(QLatin1Char(' '));
    QStringList lines{
        QStringLiteral("BCD"),
        QStringLiteral("002"),
        QStringLiteral("1"),
        QStringLiteral("SCT"),
        NormalizedIban(transfer.bic),
        oneLine(transfer.beneficiary, 70),
        NormalizedIban(transfer.iban),
        hasAmount ? QStringLiteral("EUR") + transfer.amount.roundCent().plain(QLatin1Char('.'))
                  : QString(),
        QString(),  // purpose code
        reference.toUpper(),
        reference.isEmpty() ? oneLine(transfer.text, 140) : QString()};
    // Empty trailing lines are dropped, so the text ends at the last filled field; the first line
    // is never empty, so the loop stops.
    while (lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}
