#pragma once

#include <QString>

#include "core/Amount.h"

// The content of a Swiss QR-bill's QR code (version 0200, structured addresses). The printed
// payment part shows the same fields; both come from one QrBill value so they never differ.

// A structured address (type "S"): the street and the building number apart, the postal code
// and the town apart, the country as its two-letter code.
struct QrBillAddress {
    QString name;
    QString street;
    QString buildingNumber;
    QString postalCode;
    QString town;
    QString country;

    bool isEmpty() const { return name.trimmed().isEmpty(); }
    bool operator==(const QrBillAddress&) const = default;
};

struct QrBill {
    QString iban;  // the creditor's account, IBAN or QR-IBAN (blanks allowed)
    QrBillAddress creditor;
    // The amount to pay; left open (the payer fills it in) when not valid or not positive.
    Amount amount = Amount::invalid();
    QString currency = QStringLiteral("CHF");  // CHF or EUR
    QrBillAddress debtor;                      // empty: the payer writes it by hand
    // A QR reference (27 digits, with a QR-IBAN), a creditor reference ("RF..", with an IBAN)
    // or empty.
    QString reference;
    QString message;  // the unstructured message, at most 140 characters
};

// Limits of the fields in characters.
inline constexpr int kQrBillNameLength = 70;
inline constexpr int kQrBillStreetLength = 70;
inline constexpr int kQrBillBuildingNumberLength = 16;
inline constexpr int kQrBillPostalCodeLength = 16;
inline constexpr int kQrBillTownLength = 35;
inline constexpr int kQrBillMessageLength = 140;

// "QRR", "SCOR" or "NON", by the reference.
QString QrBillReferenceType(const QString& reference);

// Whether the bill's amount is printed and encoded.
bool QrBillHasAmount(const QrBill& bill);

// The amount as encoded: "1949.75"; empty when open.
QString QrBillAmountText(const QrBill& bill);

// A text as the QR-bill accepts it: line breaks and tabs as blanks, surrounding blanks gone,
// characters outside the permitted Latin set as ".", at most `length` characters.
QString QrBillText(const QString& text, int length);

// The QR code's data: the elements one a line (LF), no line break after the last one, every
// text cleaned and cut to its limit.
QString QrBillDataString(const QrBill& bill);

// A structured address from an address as the program keeps it: the street line split into
// street and building number where it ends in a number ("Bahnhofstrasse 12a"), else kept
// whole; only the first line of a street text of several lines.
QrBillAddress StructuredAddress(const QString& name, const QString& streetLine,
                                const QString& postalCode, const QString& town,
                                const QString& countryCode);
