/*
 * Fills a template document's own-company placeholders with the client's details. TemplateClientOf
 * trims and combines a ClientRow into a TemplateClient; FillClientFields runs fillPart on the
 * document and on each RTF page part it has. fillPart first notes the paragraphs that will be left
 * with only a label, then replaces the German and English spelling of each client placeholder, and
 * finally removes the noted paragraphs.
 */
#include "templates/ClientFields.h"

#include <QTextBlock>
#include <QTextDocument>

#include "clients/ClientLogo.h"
#include "clients/ClientRow.h"
#include "clients/CurrentClient.h"
#include "core/Iban.h"
#include "core/ProgramState.h"
#include "platform/RtfPageParts.h"
#include "templates/EmptiedParagraphs.h"
#include "templates/Placeholders.h"
#include "templates/TemplateFill.h"

namespace {

using V = PlaceholderValue;

// Trims every part and drops the empty ones, so no doubled separators appear: {"x", " ", "y"} with
// ", " gives "x, y".
QString joined(const QStringList& parts, const QString& separator) {
    QStringList present;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            present << part.trimmed();
    return present.join(separator);
}

bool isClientValue(PlaceholderValue value) {
    // Relies on the enum listing every client value between OwnCompany and OwnLogo.
    return value >= V::OwnCompany && value <= V::OwnLogo;
}

QString clientValue(const TemplateClient& client, PlaceholderValue value) {
    // The logo and every non-client value give an empty text; the account holder appears only with
    // an IBAN.
    switch (value) {
        case V::OwnCompany:
            return client.Name;
        case V::OwnStreet:
            return client.Anschrift;
        case V::OwnPostcodeTown:
            return client.PLZOrt;
        case V::OwnCountry:
            return client.Land;
        case V::OwnContactPerson:
            return client.Kontaktperson;
        case V::OwnPhone:
            return client.Telefon;
        case V::OwnFax:
            return client.Fax;
        case V::OwnEmail:
            return client.Email;
        case V::OwnVatNumber:
            return client.VatId;
        case V::OwnIban:
            return client.Iban;
        case V::OwnAccountHolder:
            return client.Iban.isEmpty() ? QString() : client.Holder;
        case V::OwnBank:
            return client.Bank;
        case V::OwnSenderLine:
            return OwnSenderLine(client);
        case V::OwnFooterLine:
            return OwnFooterLine(client);
        case V::OwnBankDetails:
            return OwnBankDetails(client);
        default:
            return {};
    }
}

// A client placeholder of one language with the value it takes.
struct ClientField {
    // The placeholder as written in the template in one language.
    QString spelling;
    PlaceholderValue value;
    // Decided once from the client, before anything is filled.
    bool empty;
};

QList<ClientField> clientFields(const TemplateClient& client) {
    QList<ClientField> fields;
    for (const Placeholder& placeholder : PlaceholderCatalogue()) {
        if (!isClientValue(placeholder.value))
            continue;
        // The logo is empty without an image; any other field when its text trims to nothing.
        const bool empty = placeholder.value == V::OwnLogo
                               ? client.logo.isNull()
                               : clientValue(client, placeholder.value).trimmed().isEmpty();
        // Each placeholder is listed once per language, both with the same value and emptiness.
        for (const auto language : {PlaceholderLanguage::German, PlaceholderLanguage::English})
            fields.append({PlaceholderSpelling(placeholder, language), placeholder.value, empty});
    }
    return fields;
}

// The paragraphs whose client placeholders all take empty values and which hold no other
// placeholder: what is left of them is a label ("Bankverbindung: ") or blanks.
QList<QTextCursor> linesLeftEmpty(QTextDocument& document, const QList<ClientField>& fields) {
    QList<QTextCursor> paragraphs;
    // Strips each client spelling found in the paragraph, ignoring case, while noting whether all
    // of them are empty.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString rest = block.text();
        bool found = false;
        bool allEmpty = true;
        for (const ClientField& field : fields) {
            if (!rest.contains(field.spelling, Qt::CaseInsensitive))
                continue;
            found = true;
            allEmpty = allEmpty && field.empty;
            rest.remove(field.spelling, Qt::CaseInsensitive);
        }
        // A "[" left over is taken as another placeholder, so such a paragraph stays even when all
        // its client fields are empty.
        if (found && allEmpty && !rest.contains(QLatin1Char('[')))
            paragraphs.append(QTextCursor(block));
    }
    return paragraphs;
}

void fillPart(QTextDocument& document, const TemplateClient& client) {
    const QList<ClientField> fields = clientFields(client);
    // Found before filling, since filling replaces the spellings that identify these paragraphs;
    // the cursors follow their blocks through the edits.
    const QList<QTextCursor> emptyLines = linesLeftEmpty(document, fields);
    TemplateFiller filler(document);
    for (const ClientField& field : fields) {
        if (field.value == V::OwnLogo) {
            // Every occurrence of the logo spelling is replaced by the image in the logo box size.
            while (filler.FillImageField(field.spelling, client.logo,
                                         QSizeF(kLogoBoxWidth, kLogoBoxHeight))) {
            }
            continue;
        }
        const QString value = clientValue(client, field.value);
        // Filled values are never searched again, so this ends.
        while (filler.FillField(field.spelling, value)) {
        }
    }
    RemoveParagraphs(emptyLines);  // while undo is still off
}

}  // namespace

// Every text is trimmed; PLZ and Ort join with one blank, and either may be missing.
TemplateClient TemplateClientOf(const ClientRow& row, const QImage& logo) {
    TemplateClient client;
    client.Name = row.Name.trimmed();
    client.Anschrift = row.Anschrift.trimmed();
    client.PLZOrt = joined({row.PLZ, row.Ort}, QStringLiteral(" "));
    client.Land = row.Land.trimmed();
    client.Kontaktperson = row.Kontaktperson.trimmed();
    client.Telefon = row.Telefon.trimmed();
    client.Fax = row.Fax.trimmed();
    client.Email = row.Email.trimmed();
    client.VatId = row.VatId.trimmed();
    // Without an IBAN the field is empty, which also empties the account holder and the bank
    // details line.
    client.Iban = row.PaymentIban.trimmed().isEmpty() ? QString() : GroupedIban(row.PaymentIban);
    // Without an account holder the client's name stands in.
    client.Holder =
        row.PaymentHolder.trimmed().isEmpty() ? client.Name : row.PaymentHolder.trimmed();
    client.Bank = row.PaymentBank.trimmed();
    client.logo = logo;
    return client;
}

TemplateClient CurrentTemplateClient() {
    const std::optional<ClientRow> row = ReadCurrentClientRow();
    // Without a current client row every field is empty, so lines holding only client placeholders
    // are removed.
    return row ? TemplateClientOf(*row, ReadClientLogo(state().MandNr)) : TemplateClient();
}

QString OwnSenderLine(const TemplateClient& client) {
    return joined({client.Name, client.Anschrift, client.PLZOrt}, QStringLiteral(", "));
}

QString OwnFooterLine(const TemplateClient& client) {
    // Parts are separated by a middle dot with blanks.
    return joined(
        {client.Name, client.Anschrift, client.PLZOrt, client.Telefon, client.Email, client.VatId},
        QStringLiteral(" \u00b7 "));
}

QString OwnBankDetails(const TemplateClient& client) {
    if (client.Iban.isEmpty())
        return {};
    return joined({QStringLiteral("IBAN ") + client.Iban, client.Holder, client.Bank},
                  QStringLiteral(" \u00b7 "));
}

void FillClientFields(QTextDocument& document, const TemplateClient& client) {
    fillPart(document, client);
    // Each page part is filled with the same client; a null page part document is skipped.
    for (const RtfPagePart part : kRtfPageParts)
        if (QTextDocument* pagePart = RtfPagePartDocument(document, part))
            fillPart(*pagePart, client);
}
