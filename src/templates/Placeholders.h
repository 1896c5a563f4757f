#pragma once

#include <QList>
#include <QString>

// The placeholders a document template may hold: literal texts such as "[Firma RA]" that
// document generation replaces by the document's values. Each has a German spelling (text N
// of the text table) and an English one (text N + 4000); both are recognised in every
// template. The width of a fixed-width field is the length of the spelling, brackets and
// blanks included, so the two spellings of one placeholder may give different widths.

// How the value is written in place of the placeholder.
enum class PlaceholderKind {
    Free,          // F: the value as it is, however long
    FixedText,     // T: cut or padded to the width, left-aligned
    RightAligned,  // R: right-aligned in the width, leading characters lost when too long
    Amount,        // N: formatted with the amount pattern, then as R
    Marker,        // M: "BeginBlock"/"EndBlock", delimit the list block and are removed
    Literal,       // protected in the editor but never replaced ("[Seite]", "[zHv]", ...)
};

// Which value a placeholder takes. Address values without "Delivery" belong to the invoice
// (document) address; the line values come from one line of the line list.
enum class PlaceholderValue {
    AddressNumber,
    Company,
    Salutation,
    FirstLastName,
    Street,
    Street2,
    PostcodeTown,
    Country,
    LetterSalutation,
    DeliveryAddressNumber,
    DeliveryCompany,
    DeliverySalutation,
    DeliveryFirstLastName,
    DeliveryStreet,
    DeliveryStreet2,
    DeliveryPostcodeTown,
    DeliveryCountry,
    DocumentNumber,
    DocumentDate,
    DeliveryDate,
    ShippingMethod,
    OurReference,
    CustomerOrder,
    CustomerReference,
    Remarks,
    UserDefined1,
    UserDefined2,
    UserDefined3,
    UserDefined4,
    PaymentTerms,
    RemindedInvoice,      // the number of the invoice a payment reminder reminds of
    RemindedInvoiceDate,  // that invoice's date
    ItemNumber,
    Description1,
    Description2,
    Description3,
    VendorText,
    SalesPriceNet,   // before the discount, without VAT
    UnitPriceNet,    // after the discount, without VAT
    UnitPriceGross,  // after the discount, with VAT
    VatRate,
    Quantity,
    Unit,
    Discount,
    LineAmount,
    Total,
    VatStatement,
    BeginBlock,
    EndBlock,
    // The client's own data (the company the document comes from), from its client record.
    OwnCompany,
    OwnStreet,
    OwnPostcodeTown,
    OwnCountry,
    OwnContactPerson,
    OwnPhone,
    OwnFax,
    OwnEmail,
    OwnVatNumber,
    OwnIban,
    OwnAccountHolder,
    OwnBank,
    OwnSenderLine,   // company, street, postcode and town, joined by ", "
    OwnFooterLine,   // company, street, postcode and town, phone, e-mail, VAT number, by " · "
    OwnBankDetails,  // "IBAN ...", account holder, bank, by " · "; empty without an IBAN
    OwnLogo,         // the client's logo picture
    None,            // literal placeholders
};

enum class PlaceholderLanguage { German, English };

struct Placeholder {
    int text = 0;  // German text number; 0 for the markers, whose spelling is fixed
    PlaceholderKind kind = PlaceholderKind::Free;
    PlaceholderValue value = PlaceholderValue::None;
};

// Offset of the English spelling's text number.
inline constexpr int kEnglishPlaceholderOffset = 4000;

// The marker words of the list block (the same in both languages).
inline const QString kBeginBlockMarker = QStringLiteral("BeginBlock");
inline const QString kEndBlockMarker = QStringLiteral("EndBlock");

// Every placeholder and marker.
const QList<Placeholder>& PlaceholderCatalogue();
// The entry of a German text number; a Literal entry with value None when there is none.
Placeholder PlaceholderByText(int text);
// The spelling of a placeholder in one language, from the text table.
QString PlaceholderSpelling(const Placeholder& placeholder, PlaceholderLanguage language);
QString PlaceholderSpelling(int text, PlaceholderLanguage language);
