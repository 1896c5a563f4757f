#pragma once

#include <QList>
#include <QString>

// The document type codes, stored in HEAD.DokTyp, POSI.Buchungstyp and DokVorlagen.VORLTYP.
namespace DocumentType {
inline const QString Offer = QStringLiteral("OFFER");
inline const QString OrderConfirmation = QStringLiteral("ORDCONF");
inline const QString BillOfDelivery = QStringLiteral("BILLOFDEL");
inline const QString Invoice = QStringLiteral("INVOICE");
inline const QString CreditNote = QStringLiteral("CREDNOTE");
inline const QString PaymentReminder = QStringLiteral("PAYMREM");
inline const QString Order = QStringLiteral("ORDER");
inline const QString WithItems = QStringLiteral("DOCWITHITEMS");
inline const QString WithoutItems = QStringLiteral("DOCWITHOUTITEMS");
inline const QString AddressLabel = QStringLiteral("ADRLABEL");
}  // namespace DocumentType

// What a document type allows. The name and description are text numbers (German; the
// English text is at number + 4000).
struct DocumentTypeRule {
    QString code;
    int nameText = 0;
    int descriptionText = 0;
    bool itemLines = false;       // items can be added
    bool purchasePrices = false;  // lines are priced at the item's current purchase price
    bool needsLine = false;       // saving needs at least one line
    bool posted = false;          // posted to the accounting program
    int stockSign = 0;            // saving changes stock by stockSign x quantity (-1, 0, +1)
    bool stockWarnings = false;   // low stock is warned about before saving
};

// Every type, in the order the template-type choice offers them.
const QList<DocumentTypeRule>& DocumentTypes();

// The rule of a type code, or of a type name of older templates ("Rechnung", "Invoice");
// nullptr for anything else. Codes are compared exactly, as they are stored.
const DocumentTypeRule* DocumentTypeRuleFor(const QString& codeOrName);

// The code for a code or an older type name; the empty text when it is neither.
QString DocumentTypeCode(const QString& codeOrName);
