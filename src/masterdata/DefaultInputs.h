#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "masterdata/AuxiliaryChoices.h"
#include "store/Database.h"

// The values a client gives new documents, items and addresses when they are created, and
// the client's 0.05 rounding switch. They live in the client's own row of Mandat in the
// directory database; the member names are the field names.
struct DefaultInputs {
    // New documents.
    QString DokTypDefault;  // template name
    QString VersandartDefault;
    QString UnserZeichDefault;
    // Not a connection at all: when true, documents round each item total to 0.05 units.
    bool OLEVerbindung = false;

    // New items.
    QString MwStCodeDefault;
    QString ErtragsKontoDefault;  // revenue account, deliveries within the country
    QString Branche;              // revenue account, tax-free deliveries into another EU state
    QString MWStNr;               // revenue account, tax-free exports
    QString LagerortDefault;
    QString MengenEinhDefault;
    QString KstProjDefault;  // cost centre or project

    // New addresses.
    QString DebitorenkontoDefault;
    QString ZahlungsbedDefault;

    bool operator==(const DefaultInputs&) const = default;
};

// The Mandat fields that hold texts of DefaultInputs, in a fixed order.
QStringList DefaultInputTextFields();

// The most characters a text field of DefaultInputs takes (its size in Mandat).
int DefaultInputLength(const QString& field);

// The client's row; nothing when the client has no row or the directory database cannot be
// read. Null fields read as empty texts, a Null switch as off.
std::optional<DefaultInputs> ReadDefaultInputs(Database& directoryDb, int clientNumber);

// Writes the fields in which `edited` differs from `read` (what the window showed when it
// opened) to the client's row, so that fields changed meanwhile from another workstation and
// not touched here are kept. Account and cost-centre numbers are stored without surrounding
// blanks (the cost-centre list's blank entry means "none"); every text is cut to the length
// of its field. False when the statement fails; nothing to write is success.
bool WriteDefaultInputs(Database& directoryDb, int clientNumber, const DefaultInputs& read,
                        const DefaultInputs& edited);

// The template names a document type can be chosen from: the "*.rtf" files (letter case
// ignored) in the template folder, each without its extension, sorted alphabetically.
QStringList DocumentTypeNames(const QString& templateFolder);

struct VatCodeChoice {
    QString code;
    double rate = 0;      // percent
    bool netTax = false;  // kept with the net-tax-rate method
};
QList<VatCodeChoice> VatCodeChoices(Database& clientDb);

// The number at the start of a typed account or cost-centre number, as the user means it
// ("3000" and " 3000 " are 3000); 0 when the text does not start with one.
int LeadingNumber(const QString& text);

// The text shown beside an account field holding `fieldText`: the account's name ("Not found"
// for an unknown number); an empty field leaves `shownName` as it is.
QString AccountNameBeside(const QString& fieldText, const QString& shownName);

// The text shown beside the cost-centre field: the cost centre's name, "Not found" for an
// unknown number and for no number at all (the list's blank entry).
QString CostCentreNameBeside(const QString& fieldText);
