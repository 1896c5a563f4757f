/*
 * Builds and prints mail-merge letters. An address is read from a query row whose columns follow
 * MailMergeAddressFields. The template is copied per address and filled by FillMailMergeLetter
 * through a TemplateFiller. The letter then goes to a MailMergeOutput, either as its own printer
 * job or added to a RichTextPdfBook. RunMailMerge drives the loop, asks the progress callback
 * before each address, counts the results and calls finish once at the end, also after a cancel.
 */
#include "templates/MailMerge.h"

#include <QPrinter>
#include <QSqlQuery>
#include <QTextDocument>

#include "core/DateText.h"
#include "core/ProgramState.h"
#include "masterdata/AddressTakeOver.h"
#include "platform/RtfDocumentCopy.h"
#include "templates/EmptiedParagraphs.h"
#include "templates/Placeholders.h"
#include "templates/TemplateFill.h"
#include "templates/TemplateFillPasses.h"
#include "templates/TemplateValues.h"

namespace {

using V = PlaceholderValue;

// The interface language's spellings of the placeholders that take `value`.
QStringList spellings(PlaceholderValue value) {
    // Sprache 1 selects the English spellings and any other value the German ones. Catalogue
    // entries whose text is 0 give no spelling, and a value with several entries yields each of
    // them.
    const PlaceholderLanguage language =
        state().Sprache == 1 ? PlaceholderLanguage::English : PlaceholderLanguage::German;
    QStringList found;
    for (const Placeholder& placeholder : PlaceholderCatalogue())
        if (placeholder.value == value && placeholder.text != 0)
            found.append(PlaceholderSpelling(placeholder, language));
    return found;
}

void fill(TemplateFiller& filler, PlaceholderValue value, const QString& text) {
    for (const QString& spelling : spellings(value))
        filler.FillField(spelling, text);
}

void fillFixed(TemplateFiller& filler, PlaceholderValue value, const QString& text) {
    for (const QString& spelling : spellings(value))
        filler.FillFixedField(spelling, text);
}

// Every address field is read as text, so a numeric column gives its string form.
QString text(const QSqlQuery& q, int field) {
    return q.value(field).toString();
}

}  // namespace

// The position in this list is the column index MailMergeAddressFromRow reads: KundenNr is 0,
// Anrede 12 and Konditionen 15, so both must change together.
QStringList MailMergeAddressFields() {
    return {QStringLiteral("KundenNr"),
            QStringLiteral("Firma"),
            QStringLiteral("Vorname"),
            QStringLiteral("Name"),
            QStringLiteral("Strasse"),
            QStringLiteral("PLZ"),
            QStringLiteral("Ort"),
            QStringLiteral("Land"),
            QStringLiteral("Benutzerdefiniert1"),
            QStringLiteral("Benutzerdefiniert2"),
            QStringLiteral("Benutzerdefiniert3"),
            QStringLiteral("Benutzerdefiniert4"),
            QStringLiteral("Anrede"),
            QStringLiteral("Strasse2"),
            QStringLiteral("Briefanrede"),
            QStringLiteral("Konditionen")};
}

MailMergeAddress MailMergeAddressFromRow(const QSqlQuery& q) {
    MailMergeAddress a;
    a.KundenNr = text(q, 0);
    a.Firma = text(q, 1);
    const QString first = text(q, 2).trimmed();
    // A blank first name leaves the last name alone; "Anna" and "Muster" give "Anna Muster".
    a.VornameName = first.isEmpty() ? text(q, 3) : first + QLatin1Char(' ') + text(q, 3);
    a.Strasse = text(q, 4);
    const QString postcode = text(q, 5).trimmed();
    // Postal code and town are joined the same way: "8000" and "Zürich" give "8000 Zürich", and an
    // empty code gives "Zürich".
    a.PLZOrt = postcode.isEmpty() ? text(q, 6) : postcode + QLatin1Char(' ') + text(q, 6);
    a.Land = text(q, 7);
    for (int i = 0; i < 4; ++i)
        a.Benutzerdefiniert[i] = text(q, 8 + i);
    a.Anrede = PrintedSalutation(text(q, 12));
    a.Strasse2 = text(q, 13);
    a.Briefanrede = text(q, 14);
    a.Konditionen = text(q, 15);
    return a;
}

RichTextMargins MailMergeMargins() {
    RichTextMargins margins;
    // Twips are 1/1440 inch, so 850 twips are about 15 mm, 567 about 10 mm and 1120 about 19.8 mm.
    margins.left = 850;
    margins.top = 567;
    margins.right = 567;
    // As documents have it: a footer in a narrower margin would print at the sheet's edge.
    margins.bottom = 1120;
    return margins;
}

void FillMailMergeLetter(QTextDocument& letter, const MailMergeAddress& a) {
    // Both address sets take the one address: a letter has no delivery address of its own.
    QTextCharFormat emphasis;
    emphasis.setFontWeight(QFont::Bold);
    emphasis.setFontUnderline(true);
    // Address paragraphs are gathered before any filling, while they still hold their placeholder
    // spellings; these are the paragraphs RemoveEmptiedParagraphs checks at the end.
    const QList<QTextCursor> addressLines = ParagraphsOnlyHolding(letter, AddressLineSpellings());
    TemplateAddress both{a.KundenNr, a.Firma,    a.Anrede, a.VornameName,
                         a.Strasse,  a.Strasse2, a.PLZOrt, a.Land};
    TemplateValues values;
    values.invoiceAddress = both;
    values.deliveryAddress = both;
    DropEmptyAddressValues(addressLines, values);
    TemplateFiller filler(letter);
    // A letter is dated the day it is printed.
    fillFixed(filler, V::DocumentDate, TodayText(QDate::currentDate(), state().locale));
    // The document date was filled once above; the address set is then filled three times, each
    // pass calling the filler for every spelling again.
    for (int pass = 0; pass < 3; ++pass) {
        // Each tuple ties an invoice placeholder and its delivery counterpart to one address
        // field, held by pointer so one list covers them all.
        for (const auto& [invoice, delivery, value] :
             {std::tuple{V::AddressNumber, V::DeliveryAddressNumber, &a.KundenNr},
              std::tuple{V::Company, V::DeliveryCompany, &a.Firma},
              std::tuple{V::Salutation, V::DeliverySalutation, &a.Anrede},
              std::tuple{V::FirstLastName, V::DeliveryFirstLastName, &a.VornameName},
              std::tuple{V::Street, V::DeliveryStreet, &a.Strasse},
              std::tuple{V::Street2, V::DeliveryStreet2, &a.Strasse2}}) {
            fill(filler, invoice, *value);
            fill(filler, delivery, *value);
        }
        // Postcode and town of both sets go through FillField with the bold, underlined format
        // instead of the plain fill helper.
        for (PlaceholderValue town : {V::PostcodeTown, V::DeliveryPostcodeTown})
            for (const QString& spelling : spellings(town))
                filler.FillField(spelling, a.PLZOrt, emphasis);
        fill(filler, V::Country, a.Land);
        fill(filler, V::DeliveryCountry, a.Land);
        fill(filler, V::LetterSalutation, a.Briefanrede);
        const PlaceholderValue userDefined[] = {V::UserDefined1, V::UserDefined2, V::UserDefined3,
                                                V::UserDefined4};
        // Index i pairs UserDefined1 to UserDefined4 with Benutzerdefiniert[0] to [3].
        for (int i = 0; i < 4; ++i)
            fillFixed(filler, userDefined[i], a.Benutzerdefiniert[i]);
        fillFixed(filler, V::PaymentTerms, a.Konditionen);
    }
    // As in documents: no gap in the address for a missing company or second street.
    RemoveEmptiedParagraphs(addressLines);
}

PrinterMailMergeOutput::PrinterMailMergeOutput(QPrinter& printer) : printer_(printer) {
    // Margins count from the sheet's edge; each letter is one job of one copy.
    printer_.setFullPage(true);
    printer_.setCopyCount(1);
}

bool PrinterMailMergeOutput::printLetter(const QTextDocument& letter, QString* error) {
    return PrintRichText(letter, printer_, MailMergeMargins(), error);
}

bool PdfMailMergeOutput::printLetter(const QTextDocument& letter, QString* error) {
    return book_.add(letter, MailMergeMargins(), error);
}

MailMergeOutcome RunMailMerge(const QTextDocument& templateDocument,
                              const QList<MailMergeAddress>& addresses, MailMergeOutput& output,
                              const MailMergeProgress& progress) {
    MailMergeOutcome outcome;
    outcome.addresses = int(addresses.size());
    // Only the first failure's reason is kept; later failures just raise the count.
    const auto failed = [&outcome](const QString& reason) {
        ++outcome.failed;
        if (outcome.firstError.isEmpty())
            outcome.firstError = reason;
    };
    for (int i = 0; i < addresses.size(); ++i) {
        // Progress gets the number of addresses already handled, so with 3 addresses it sees
        // (0,3), (1,3) and (2,3). A false answer breaks the loop, but finish still runs below.
        if (progress && !progress(i, int(addresses.size()))) {
            outcome.cancelled = true;
            break;
        }
        // A fresh copy per address keeps the template's placeholders intact for the next letter.
        const std::unique_ptr<QTextDocument> letter = CopyRtfDocument(templateDocument);
        FillMailMergeLetter(*letter, addresses[i]);
        QString error;
        // A failed letter's reason is prefixed with its address number, as in "1042: " followed by
        // the output's text.
        if (output.printLetter(*letter, &error))
            ++outcome.printed;
        else
            failed(addresses[i].KundenNr + QStringLiteral(": ") + error);
    }
    QString error;
    // When finish fails, every letter counted as printed moves to failed, so 5 printed and 1
    // failed become 0 and 6. A letter error already recorded stays the first error.
    if (!output.finish(&error)) {
        outcome.failed += outcome.printed;
        outcome.printed = 0;
        if (outcome.firstError.isEmpty())
            outcome.firstError = error;
    }
    return outcome;
}
