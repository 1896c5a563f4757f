/*
 * Copies the client's default-input texts between the Mandat row and DefaultInputs through a table
 * of member-pointer pairs, so that reading, comparing and writing handle every text field in one
 * loop. OLEVerbindung, a bool, is handled beside that loop. Writing sends only the fields whose
 * edited value differs from what was read. The rest fetches drop-down choices and turns a typed
 * account or cost-centre number into its leading integer for name lookups.
 */
#include "masterdata/DefaultInputs.h"

#include "clients/AccountingData.h"
#include "clients/ClientRow.h"
#include "clients/TemplateFiles.h"
#include "store/Schema.h"

namespace {

// Pairs a ClientRow field with the matching DefaultInputs member; isNumber decides whether
// storedText trims blanks.
struct TextField {
    QString ClientRow::*column;
    QString DefaultInputs::*member;
    bool isNumber;  // an account or cost-centre number
};

// DefaultInputTextFields returns the fields in this order.
const TextField kTextFields[] = {
    {&ClientRow::DokTypDefault, &DefaultInputs::DokTypDefault, false},
    {&ClientRow::VersandartDefault, &DefaultInputs::VersandartDefault, false},
    {&ClientRow::UnserZeichDefault, &DefaultInputs::UnserZeichDefault, false},
    {&ClientRow::MwStCodeDefault, &DefaultInputs::MwStCodeDefault, false},
    {&ClientRow::ErtragsKontoDefault, &DefaultInputs::ErtragsKontoDefault, true},
    {&ClientRow::Branche, &DefaultInputs::Branche, true},
    {&ClientRow::MWStNr, &DefaultInputs::MWStNr, true},
    {&ClientRow::LagerortDefault, &DefaultInputs::LagerortDefault, false},
    {&ClientRow::MengenEinhDefault, &DefaultInputs::MengenEinhDefault, false},
    {&ClientRow::KstProjDefault, &DefaultInputs::KstProjDefault, true},
    {&ClientRow::DebitorenkontoDefault, &DefaultInputs::DebitorenkontoDefault, true},
    {&ClientRow::ZahlungsbedDefault, &DefaultInputs::ZahlungsbedDefault, false},
};

// The text as it is stored.
QString storedText(const TextField& field, const QString& text) {
    QString stored = field.isNumber ? text.trimmed() : text;
    // The limit is looked up by Mandat column name, and a field unknown to the schema gets 0, so
    // it is not cut. Example: with length 8, "ABCDEFGHIJ" is stored as "ABCDEFGH".
    const int length = DefaultInputLength(ClientColumnName(field.column));
    if (length > 0 && stored.size() > length)
        stored.truncate(length);
    return stored;
}

}  // namespace

QStringList DefaultInputTextFields() {
    QStringList names;
    for (const TextField& field : kTextFields)
        names << ClientColumnName(field.column);
    return names;
}

int DefaultInputLength(const QString& field) {
    const FieldDef* def = Schema::Mandat().field(field);
    return def ? def->size : 0;
}

std::optional<DefaultInputs> ReadDefaultInputs(Database& directoryDb, int clientNumber) {
    const std::optional<ClientRow> row = ReadClientRow(directoryDb, clientNumber);
    if (!row)
        return std::nullopt;
    DefaultInputs inputs;
    for (const TextField& field : kTextFields)
        inputs.*field.member = (*row).*field.column;
    inputs.OLEVerbindung = row->OLEVerbindung;
    return inputs;
}

bool WriteDefaultInputs(Database& directoryDb, int clientNumber, const DefaultInputs& read,
                        const DefaultInputs& edited) {
    // The row holds only the changed values, and `changed` tells WriteClientColumns which columns
    // those are.
    ClientRow row;
    row.Nr = clientNumber;
    QList<ClientColumn> changed;
    for (const TextField& field : kTextFields) {
        // The comparison comes before storedText, so a number that differs only in surrounding
        // blanks still counts as changed and is written trimmed.
        if (edited.*field.member == read.*field.member)
            continue;
        row.*field.column = storedText(field, edited.*field.member);
        changed << field.column;
    }
    if (edited.OLEVerbindung != read.OLEVerbindung) {
        row.OLEVerbindung = edited.OLEVerbindung;
        changed << &ClientRow::OLEVerbindung;
    }
    return WriteClientColumns(directoryDb, row, changed);
}

QStringList DocumentTypeNames(const QString& templateFolder) {
    return TemplateNamesIn(templateFolder);
}

QList<VatCodeChoice> VatCodeChoices(Database& clientDb) {
    QList<VatCodeChoice> choices;
    QSqlQuery query = clientDb.query(QStringLiteral(
        "SELECT ID, Prozent, Saldosteuersatz FROM STSATZ ORDER BY ID COLLATE UNOCASE"));
    while (query.isActive() && query.next())
        choices << VatCodeChoice{query.value(0).toString(), query.value(1).toDouble(),
                                 query.value(2).toInt() != 0};
    return choices;
}

int LeadingNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() &&
        (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    // Only ASCII digits count, because isDigit also accepts digits of other scripts. Example: "
    // -42abc" trims to "-42abc", end stops at 3, and the result is -42. "abc", a lone "+" and a
    // number too large for int all fail toInt and give 0.
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    bool ok = false;
    const int number = trimmed.left(end).toInt(&ok);
    return ok ? number : 0;
}

QString AccountNameBeside(const QString& fieldText, const QString& shownName) {
    // An empty field keeps the shown text instead of looking up account 0.
    if (fieldText.trimmed().isEmpty())
        return shownName;
    return AccountName(LeadingNumber(fieldText));
}

QString CostCentreNameBeside(const QString& fieldText) {
    return CostCentreName(LeadingNumber(fieldText));
}
