/*
 * Turns a QrBill value into the line-per-element text of the QR code, in the fixed element order:
 * header, IBAN, creditor, an empty ultimate creditor, amount, currency, debtor, reference type and
 * reference, message, and trailer. Every free text goes through QrBillText, which cleans it and
 * cuts it to its field limit. StructuredAddress builds the addresses from the program's own
 * address fields, splitting a trailing building number off the street.
 */
#include "core/QrBillData.h"

#include <QStringList>

#include "core/Iban.h"
#include "core/PaymentReference.h"

namespace {

// The characters of the QR-bill's Latin set besides the printable ASCII and Latin-1 ones.
bool isPermitted(char32_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x17F) || (c >= 0x218 && c <= 0x21B) ||
           c == 0x20AC;
}

void appendAddress(QStringList& lines, const QrBillAddress& address) {
    if (address.isEmpty()) {
        // An address without a name still takes its seven lines (type and six fields), so the
        // positions of the later elements never shift.
        lines << QString() << QString() << QString() << QString() << QString() << QString()
              << QString();
        return;
    }
    lines << QStringLiteral("S") << QrBillText(address.name, kQrBillNameLength)
          << QrBillText(address.street, kQrBillStreetLength)
          << QrBillText(address.buildingNumber, kQrBillBuildingNumberLength)
          << QrBillText(address.postalCode, kQrBillPostalCodeLength)
          << QrBillText(address.town, kQrBillTownLength)
          << QrBillText(address.country, 2).toUpper();
}

}  // namespace

QString QrBillReferenceType(const QString& reference) {
    const QString text = reference.trimmed();
    if (text.isEmpty())
        return QStringLiteral("NON");
    // Any text starting with "RF", in either letter case, counts as a creditor reference. Every
    // other non-empty text is typed QRR without checking its digits.
    if (text.startsWith(QLatin1String("RF"), Qt::CaseInsensitive))
        return QStringLiteral("SCOR");
    return QStringLiteral("QRR");
}

bool QrBillHasAmount(const QrBill& bill) {
    // The amount must be strictly positive and below one thousand million; zero or an invalid
    // amount leaves it open.
    return bill.amount.isValid() && bill.amount > Amount() &&
           bill.amount < Amount::parse(QStringLiteral("1000000000"));
}

QString QrBillAmountText(const QrBill& bill) {
    return QrBillHasAmount(bill) ? bill.amount.roundCent().plain(QLatin1Char('.')) : QString();
}

QString QrBillText(const QString& text, int length) {
    QString cleaned;
    for (const char32_t c : text.toUcs4()) {
        // Line breaks and tabs become blanks before cleaning, so simplified() then collapses them
        // along with any other runs of blanks.
        if (c == '\n' || c == '\r' || c == '\t')
            cleaned += QLatin1Char(' ');
        else if (isPermitted(c))
            cleaned += QString::fromUcs4(&c, 1);
        else
            cleaned += QLatin1Char('.');
    }
    // The text is simplified before it is cut, so collapsed blanks do not count against the limit;
    // trimming after the cut removes a blank left at the cut.
    return cleaned.simplified().left(length).trimmed();
}

QString QrBillDataString(const QrBill& bill) {
    QStringList lines{QStringLiteral("SPC"), QStringLiteral("0200"), QStringLiteral("1"),
                      NormalizedIban(bill.iban)};
    appendAddress(lines, bill.creditor);
    appendAddress(lines, QrBillAddress());  // the ultimate creditor is reserved and stays empty
    lines << QrBillAmountText(bill) << bill.currency;
    appendAddress(lines, bill.debtor);
    QString reference = bill.reference;
    // Blanks are removed before the type is chosen and the reference is upper-cased, so "rf18
    // 5390" is encoded as "RF185390".
    reference.remove(QLatin1Char(' '));
    lines << QrBillReferenceType(reference) << reference.toUpper()
          << QrBillText(bill.message, kQrBillMessageLength) << QStringLiteral("EPD");
    return lines.join(QLatin1Char('\n'));
}

QrBillAddress StructuredAddress(const QString& name, const QString& streetLine,
                                const QString& postalCode, const QString& town,
                                const QString& countryCode) {
    // Only the first line of a street text of several lines is kept.
    QrBillAddress address{name.trimmed(), streetLine.section(QLatin1Char('\n'), 0, 0).trimmed(),
                          QString(),      postalCode.trimmed(),
                          town.trimmed(), countryCode.trimmed().toUpper()};
    const qsizetype blank = address.street.lastIndexOf(QLatin1Char(' '));
    const QString last = blank > 0 ? address.street.mid(blank + 1) : QString();
    // "Bahnhofstrasse 12a" gives the building number "12a" and the street "Bahnhofstrasse". "Route
    // A" keeps its street whole, because "A" does not start with a digit.
    if (!last.isEmpty() && last.at(0).isDigit() && last.size() <= kQrBillBuildingNumberLength) {
        address.buildingNumber = last;
        address.street = address.street.left(blank).trimmed();
    }
    return address;
}
