/*
 * Drives a whole template fill. FillTemplate fills the client fields, then runs fillDocument on
 * the body and on each page header or footer document. fillDocument first records the paragraphs
 * that may have to go, strips empty address placeholders, and then, with one TemplateFiller, runs
 * three fillPass calls per language. Each pass turns the text-number tables into fields of one
 * language and fetches each value through headerValue or lineValue. It then dispatches by
 * placeholder kind in fill. The recorded paragraphs are removed before the filler is destroyed.
 */
#include "templates/TemplateFillPasses.h"

#include <QList>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/RtfPageParts.h"

#include "templates/ClientFields.h"
#include "templates/EmptiedParagraphs.h"
#include "templates/ListBlock.h"
#include "templates/Placeholders.h"
#include "templates/TemplateFill.h"
#include "templates/TemplateSearch.h"
#include "templates/TemplateValues.h"
#include "templates/VatStatement.h"

namespace {

// Each pass fills at most one occurrence of each field, so this is also how many occurrences per
// spelling get filled.
constexpr int kPassesPerLanguage = 3;

// The order of the fills within a pass, by German text number.
constexpr int kAddressFields[] = {1613, 1663, 1600, 1650, 1602, 1652, 1622, 1653, 1605,
                                  1655, 1606, 1656, 1607, 1657, 1608, 1658, 1623};
// Holds the remarks (1618) and reminded invoice fields (1640, 1641), which also have named
// constants below for the line removal.
constexpr int kHeaderFields[] = {1609, 1610, 1612, 1614, 1615, 1616, 1617,
                                 1618, 1673, 1674, 1675, 1676, 1640, 1641};
// Filled once per document line, in this order, each time taking the next occurrence of each list
// placeholder.
constexpr int kListFields[] = {1399, 1356, 1680, 1678, 1685, 1687, 1400, 1683,
                               1684, 1401, 1402, 1664, 1412, 1403, 1404, 1405};
constexpr int kTotalField = 1425;
constexpr int kVatStatementField = 1619;
constexpr int kPaymentTermsField = 1620;
constexpr int kRemindedInvoiceField = 1640;
constexpr int kRemarksField = 1618;
constexpr int kRemindedInvoiceDateField = 1641;

// A placeholder of one language, ready to fill.
struct Field {
    QString spelling;
    PlaceholderKind kind;
    PlaceholderValue value;
};

// Builds a fresh list on each call: for each text number in table order, its placeholder's
// spelling in the given language, kind and value.
template <std::size_t N>
QList<Field> fieldsOf(const int (&texts)[N], PlaceholderLanguage language) {
    QList<Field> fields;
    fields.reserve(qsizetype(N));
    for (const int text : texts) {
        const Placeholder placeholder = PlaceholderByText(text);
        fields.append(
            {PlaceholderSpelling(placeholder, language), placeholder.kind, placeholder.value});
    }
    return fields;
}

// Invoice and delivery values map to the same member because the caller has already chosen the
// address. Any other value gives an empty string.
QString addressValue(const TemplateAddress& address, PlaceholderValue value) {
    using V = PlaceholderValue;
    switch (value) {
        case V::AddressNumber:
        case V::DeliveryAddressNumber:
            return address.KdNr;
        case V::Company:
        case V::DeliveryCompany:
            return address.Firma;
        case V::Salutation:
        case V::DeliverySalutation:
            return address.Anrede;
        case V::FirstLastName:
        case V::DeliveryFirstLastName:
            return address.VornameName;
        case V::Street:
        case V::DeliveryStreet:
            return address.Strasse;
        case V::Street2:
        case V::DeliveryStreet2:
            return address.Strasse2;
        case V::PostcodeTown:
        case V::DeliveryPostcodeTown:
            return address.PLZOrt;
        case V::Country:
        case V::DeliveryCountry:
            return address.Land;
        default:
            return {};
    }
}

// A value this switch does not know gives an empty string, which fill still writes, so the
// placeholder is consumed with an empty or blank-padded value.
QString headerValue(const TemplateValues& values, PlaceholderValue value) {
    using V = PlaceholderValue;
    switch (value) {
        case V::AddressNumber:
        case V::Company:
        case V::Salutation:
        case V::FirstLastName:
        case V::Street:
        case V::Street2:
        case V::PostcodeTown:
        case V::Country:
            return addressValue(values.invoiceAddress, value);
        case V::DeliveryAddressNumber:
        case V::DeliveryCompany:
        case V::DeliverySalutation:
        case V::DeliveryFirstLastName:
        case V::DeliveryStreet:
        case V::DeliveryStreet2:
        case V::DeliveryPostcodeTown:
        case V::DeliveryCountry:
            return addressValue(values.deliveryAddress, value);
        case V::LetterSalutation:
            return values.Briefanrede;
        case V::DocumentNumber:
            return values.DokNr;
        case V::DocumentDate:
            return values.DokDat;
        case V::DeliveryDate:
            return values.LiefDat;
        case V::ShippingMethod:
            return values.Versandart;
        case V::OurReference:
            return values.uZeichen;
        case V::CustomerOrder:
            return values.iBestellung;
        case V::CustomerReference:
            return values.iZeichen;
        case V::Remarks:
            return values.Bemerkung;
        case V::UserDefined1:
            return values.Benutzerdefiniert1;
        case V::UserDefined2:
            return values.Benutzerdefiniert2;
        case V::UserDefined3:
            return values.Benutzerdefiniert3;
        case V::UserDefined4:
            return values.Benutzerdefiniert4;
        case V::PaymentTerms:
            return values.Zahlung;
        case V::RemindedInvoice:
            return values.RechnungNr;
        case V::RemindedInvoiceDate:
            return values.RechnungDat;
        default:
            return {};
    }
}

// Only per-line values are mapped. Any other value gives an empty string.
QString lineValue(const TemplateLine& line, PlaceholderValue value) {
    using V = PlaceholderValue;
    switch (value) {
        case V::ItemNumber:
            return line.ArtNr;
        case V::Description1:
            return line.Bezeichnung1;
        case V::Description2:
            return line.Bezeichnung2;
        case V::Description3:
            return line.Bezeichnung3;
        case V::VendorText:
            return line.vendorText;
        case V::SalesPriceNet:
            return line.VP;
        case V::UnitPriceNet:
            return line.Einzelpreis;
        case V::UnitPriceGross:
            return line.Preis;
        case V::VatRate:
            return line.MwStProzent;
        case V::Quantity:
            return line.Menge;
        case V::Unit:
            return line.Einheit;
        case V::Discount:
            return line.Rabatt;
        case V::LineAmount:
            return line.Betrag;
        default:
            return {};
    }
}

// The returned bool is ignored: a placeholder absent from the template is normal.
void fill(TemplateFiller& filler, const Field& field, const QString& value) {
    switch (field.kind) {
        case PlaceholderKind::Free:
            filler.FillField(field.spelling, value);
            break;
        case PlaceholderKind::FixedText:
            filler.FillFixedField(field.spelling, value);
            break;
        case PlaceholderKind::RightAligned:
            filler.FillNumberField(field.spelling, value);
            break;
        case PlaceholderKind::Amount:
            filler.FillAmountField(field.spelling, value);
            break;
        case PlaceholderKind::Marker:
        // Marker and Literal placeholders are never consumed, so they stay in the text as written.
        case PlaceholderKind::Literal:
            break;
    }
}

void fillPass(TemplateFiller& filler, const TemplateValues& values, PlaceholderLanguage language) {
    for (const Field& field : fieldsOf(kAddressFields, language))
        fill(filler, field, headerValue(values, field.value));
    for (const Field& field : fieldsOf(kHeaderFields, language))
        fill(filler, field, headerValue(values, field.value));

    // Expansion comes before the list fills, so the copies for every line exist when line values
    // are written.
    ExpandListBlock(filler.document(), int(values.lines.size()));
    const QList<Field> listFields = fieldsOf(kListFields, language);
    // If the template holds fewer occurrences than there are lines, the fills for the extra lines
    // find nothing and do nothing.
    for (const TemplateLine& line : values.lines) {
        for (const Field& field : listFields)
            fill(filler, field, lineValue(line, field.value));
    }

    // These three fields are filled once per pass, after all list lines.
    filler.FillTotalField(PlaceholderSpelling(kTotalField, language), values.TotalDok);
    filler.FillField(PlaceholderSpelling(kVatStatementField, language),
                     VatStatement(values.vatSummary));
    filler.FillFixedField(PlaceholderSpelling(kPaymentTermsField, language), values.Zahlung);
}

}  // namespace

// Filtering is by value, not by text number. The result lists the German spellings first, then the
// English ones, in table order.
QStringList AddressLineSpellings() {
    QStringList spellings;
    for (const PlaceholderLanguage language :
         {PlaceholderLanguage::German, PlaceholderLanguage::English})
        for (const Field& field : fieldsOf(kAddressFields, language))
            if (field.value != PlaceholderValue::LetterSalutation &&
                field.value != PlaceholderValue::AddressNumber &&
                field.value != PlaceholderValue::DeliveryAddressNumber)
                spellings << field.spelling;
    return spellings;
}

// Each address line is searched, for each field whose value is blank after trimming, in both
// languages.
void DropEmptyAddressValues(const QList<QTextCursor>& addressLines, const TemplateValues& values) {
    QList<Field> fields;
    for (const PlaceholderLanguage language :
         {PlaceholderLanguage::German, PlaceholderLanguage::English})
        fields << fieldsOf(kAddressFields, language);
    for (const QTextCursor& line : addressLines) {
        const QTextBlock block = line.block();
        QTextDocument& document = *line.document();
        for (const Field& field : std::as_const(fields)) {
            if (!headerValue(values, field.value).trimmed().isEmpty())
                continue;
            // Each search restarts at the start of the block because removal shifts the text. The
            // loop ends when the next occurrence lies beyond the block or none is left.
            for (QTextCursor found = FindTemplateText(document, field.spelling, block.position());
                 !found.isNull() && found.selectionEnd() < block.position() + block.length();
                 found = FindTemplateText(document, field.spelling, block.position())) {
                const int end = found.selectionEnd();
                // The last position of a block is its paragraph separator, so only a blank before
                // it is taken along. For example, "[A] [B]" with A empty becomes "[B]".
                if (end < block.position() + block.length() - 1 &&
                    document.characterAt(end) == QLatin1Char(' '))
                    found.setPosition(end + 1, QTextCursor::KeepAnchor);
                found.removeSelectedText();
            }
        }
    }
}

namespace {

// Lines that go when a value is empty, label and all: the letter salutation with its comma (no
// salutation, no lone ","), the VAT statement with its heading when there is no VAT (an
// export invoice), and the line naming the reminded invoice when a reminder names none. A line
// holding another placeholder stays.
QList<QTextCursor> linesOfEmptyValues(QTextDocument& document, const TemplateValues& values) {
    // Spellings in both languages are collected, because a template may use either language.
    QStringList salutations;
    QStringList vatStatements;
    QStringList remindedInvoice;
    for (const PlaceholderLanguage language :
         {PlaceholderLanguage::German, PlaceholderLanguage::English}) {
        salutations << PlaceholderSpelling(PlaceholderByText(1623), language);
        vatStatements << PlaceholderSpelling(kVatStatementField, language);
        remindedInvoice << PlaceholderSpelling(kRemindedInvoiceField, language)
                        << PlaceholderSpelling(kRemindedInvoiceDateField, language);
    }
    // Values made only of blanks count as empty.
    const bool noSalutation = values.Briefanrede.trimmed().isEmpty();
    const bool noVat = VatStatement(values.vatSummary).trimmed().isEmpty();
    const bool noInvoice = values.RechnungNr.trimmed().isEmpty();
    // A letter salutation line goes only when nothing but blanks and punctuation remains. A
    // placeholder followed by a comma leaves ",", which matches neither a word character nor '['.
    static const QRegularExpression wordOrPlaceholder(QStringLiteral("[\\w\\[]"));
    QList<QTextCursor> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (const QString& spelling : std::as_const(salutations)) {
            if (!noSalutation || !text.contains(spelling, Qt::CaseInsensitive))
                continue;
            QString rest = text;
            rest.remove(spelling, Qt::CaseInsensitive);
            if (!rest.contains(wordOrPlaceholder))
                lines << QTextCursor(block);
        }
        for (const QString& spelling : std::as_const(vatStatements)) {
            if (!noVat || !text.contains(spelling, Qt::CaseInsensitive))
                continue;
            QString rest = text;
            rest.remove(spelling, Qt::CaseInsensitive);
            // Here the remaining text may contain words such as a heading; only another '[' keeps
            // the line.
            if (!rest.contains(QLatin1Char('[')))
                lines << QTextCursor(block);
        }
        if (noInvoice) {
            QString rest = text;
            for (const QString& spelling : std::as_const(remindedInvoice))
                rest.remove(spelling, Qt::CaseInsensitive);
            // The shrink test ensures the line held a reminded-invoice placeholder at all. Both
            // the number and the date spellings are removed first.
            if (rest.size() < text.size() && !rest.contains(QLatin1Char('[')))
                lines << QTextCursor(block);
        }
    }
    return lines;
}

void fillDocument(QTextDocument& document, const TemplateValues& values) {
    // An address line whose values are all empty (no company, no second street) would leave a
    // gap in the envelope window; an empty remark a gap above the closing lines.
    QStringList optionalLines = AddressLineSpellings();
    for (const PlaceholderLanguage language :
         {PlaceholderLanguage::German, PlaceholderLanguage::English})
        optionalLines << PlaceholderSpelling(kRemarksField, language);
    // Recorded before filling, because afterwards the placeholders that identify these paragraphs
    // are gone. The cursors follow the later edits.
    const QList<QTextCursor> optionalParagraphs = ParagraphsOnlyHolding(document, optionalLines);
    const QList<QTextCursor> emptyLines = linesOfEmptyValues(document, values);
    // Runs before any fill, so the address values written later do not leave a leading blank.
    DropEmptyAddressValues(optionalParagraphs, values);
    {
        // The scope ends the filler after the paragraph removals, restoring undo and clearing the
        // filled-value marks only then.
        TemplateFiller filler(document);
        for (const PlaceholderLanguage language :
             {PlaceholderLanguage::German, PlaceholderLanguage::English}) {
            for (int pass = 0; pass < kPassesPerLanguage; ++pass)
                fillPass(filler, values, language);
        }
        RemoveEmptiedParagraphs(optionalParagraphs);  // while undo is still off
        RemoveParagraphs(emptyLines);
    }
}

}  // namespace

// Client fields are filled first, before any pass runs.
void FillTemplate(QTextDocument& document, const TemplateValues& values) {
    FillClientFields(document, values.client);
    fillDocument(document, values);
    // Templates made in word processors often hold the document values in their header.
    for (const RtfPagePart part : kRtfPageParts)
        if (QTextDocument* pagePart = RtfPagePartDocument(document, part))
            fillDocument(*pagePart, values);
}
