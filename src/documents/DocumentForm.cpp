/*
 * Decisions of the document entry form that need no widgets, backed by queries on the client and
 * directory databases. TemplateTypes is read once per client and then answers typeOf and
 * templatesOfType, which PlanDeliveryNote combines to choose the delivery-note step. The document
 * generator lives in one function-local static that SetDocumentGenerator replaces and
 * InstalledDocumentGenerator hands out.
 */
#include "documents/DocumentForm.h"

#include <QSqlQuery>

#include "clients/TemplateFiles.h"
#include "core/DateText.h"
#include "documents/DocumentNumber.h"
#include "documents/DocumentTypes.h"
#include "masterdata/ListFilter.h"

QStringList DocumentTemplateNames(int client) {
    return TemplateList(client);
}

TemplateTypes TemplateTypes::read(Database& directoryDb, int client) {
    TemplateTypes types;
    QSqlQuery q = directoryDb.query(
        QStringLiteral("SELECT Dateiname, VORLTYP FROM DokVorlagen WHERE MandNr = ? ORDER BY ID"),
        {client});
    // Names and types are appended together, so index i of one belongs to index i of the other;
    // types are trimmed so that padded codes still compare equal.
    while (q.next()) {
        types.names_.append(q.value(0).toString());
        types.types_.append(q.value(1).toString().trimmed());
    }
    return types;
}

QString TemplateTypes::typeOf(const QString& templateName) const {
    // A linear scan; when names differ only in letter case, the first row by ID wins.
    for (int i = 0; i < names_.size(); ++i) {
        if (names_.at(i).compare(templateName, Qt::CaseInsensitive) == 0)
            return types_.at(i);
    }
    return {};
}

QStringList TemplateTypes::templatesOfType(const QString& typeCode) const {
    QStringList names;
    for (int i = 0; i < names_.size(); ++i) {
        // Type codes compare exactly, letter case included, unlike the names.
        if (types_.at(i) == typeCode)
            names.append(names_.at(i));
    }
    return names;
}

QString UndefinedTemplateTypeMessage(const QString& templateName) {
    return TemplateTypeMissingMessage(templateName);
}

// Reads the first column of every row; a query that yields no rows gives an empty list.
static QStringList firstColumn(QSqlQuery q) {
    QStringList values;
    while (q.next())
        values.append(q.value(0).toString());
    return values;
}

QStringList ReadShippingMethods(Database& clientDb) {
    return firstColumn(clientDb.query(
        QStringLiteral("SELECT Bezeichnung FROM Versandart ORDER BY Bezeichnung COLLATE UNOCASE")));
}

QStringList ReadPaymentTerms(Database& clientDb) {
    return firstColumn(
        clientDb.query(QStringLiteral("SELECT Text FROM Zahlbed ORDER BY Text COLLATE UNOCASE")));
}

bool ItemsCanBeAdded(const QString& invoiceAddressNumber, const QString& typeCode) {
    if (invoiceAddressNumber.trimmed().isEmpty())
        return false;
    return typeCode != DocumentType::WithoutItems && typeCode != DocumentType::AddressLabel;
}

bool TypeNeedsLines(const QString& typeCode) {
    // A code without a rule needs no lines.
    const DocumentTypeRule* rule = DocumentTypeRuleFor(typeCode);
    return rule && rule->needsLine;
}

bool DocumentReadyToSave(const QString& templateName, const QString& numberText,
                         const QString& dateText, const QString& invoiceAddressNumber,
                         const QString& typeCode, int lineCount) {
    // A field of blanks counts as empty.
    if (templateName.trimmed().isEmpty() || numberText.trimmed().isEmpty() ||
        dateText.trimmed().isEmpty() || invoiceAddressNumber.trimmed().isEmpty())
        return false;
    return !(TypeNeedsLines(typeCode) && lineCount == 0);
}

int SaveCommandCaptionText(const QString& typeCode) {
    return typeCode == DocumentType::AddressLabel ? 2859 : 1385;
}

QDate DocumentDate(const QString& text, const LocaleSnapshot& locale) {
    return ParseDateText(text.trimmed(), locale);
}

SaveCheck CheckBeforeSave(const QString& numberText, const QString& dateText,
                          const QString& deliveryDateText, const LocaleSnapshot& locale) {
    int number = 0;
    // Checks stop at the first failure, so the number is checked before either date.
    if (!ParseDocumentNumber(numberText, &number))
        return SaveCheck::NumberNotNumeric;
    if (!DocumentDate(dateText, locale).isValid())
        return SaveCheck::BadDocumentDate;
    if (!DocumentDate(deliveryDateText, locale).isValid())
        return SaveCheck::BadDeliveryDate;
    return SaveCheck::Ok;
}

int SaveCheckMessageText(SaveCheck check) {
    switch (check) {
        case SaveCheck::Ok:
            return 0;
        case SaveCheck::NumberNotNumeric:
            return 2102;
        case SaveCheck::BadDocumentDate:
        case SaveCheck::BadDeliveryDate:
            return 96;
    }
    // Reached only by a value outside the enum's named ones.
    return 0;
}

DeliveryNotePlan PlanDeliveryNote(const TemplateTypes& types, const QString& currentTemplate) {
    DeliveryNotePlan plan;
    // An empty type, whether the template has no row or no type code, leaves the default
    // UndefinedType.
    const QString type = types.typeOf(currentTemplate);
    if (type.isEmpty())
        return plan;
    if (type == DocumentType::BillOfDelivery) {
        plan.step = DeliveryNoteStep::PrintChosen;
        plan.deliveryNoteTemplate = currentTemplate;
        return plan;
    }
    // Example: two delivery-note templates give ChooseTemplate, one gives PrintOnly with its name,
    // and none gives NoTemplate.
    const QStringList notes = types.templatesOfType(DocumentType::BillOfDelivery);
    if (notes.isEmpty()) {
        plan.step = DeliveryNoteStep::NoTemplate;
    } else if (notes.size() > 1) {
        plan.step = DeliveryNoteStep::ChooseTemplate;
    } else {
        plan.step = DeliveryNoteStep::PrintOnly;
        plan.deliveryNoteTemplate = notes.first();
    }
    return plan;
}

QString NoDeliveryNoteTemplateMessage() {
    return QStringLiteral("Es wurde kein Dokument des Typs 'Lieferschein' gefunden");
}

static DocumentGenerator& generatorSlot() {
    // Stays an empty std::function until SetDocumentGenerator is called; calling it while empty
    // throws std::bad_function_call.
    static DocumentGenerator generator;
    return generator;
}

void SetDocumentGenerator(DocumentGenerator generator) {
    generatorSlot() = std::move(generator);
}

const DocumentGenerator& InstalledDocumentGenerator() {
    return generatorSlot();
}
