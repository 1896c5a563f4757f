#pragma once

#include <QString>

// The 21 columns of a document's line list, by position. Every cell holds a text.
namespace LineColumn {
enum : int {
    ArtNr = 0,        // "Art.-Nr."          item number
    Bezeichnung1,     // "Bezeichnung 1"
    Bezeichnung2,     // "Bezeichnung 2"
    Bezeichnung3,     // "Bezeichnung 3"     (hidden)
    MwStProzent,      // "MwSt. %"           VAT rate in percent
    VP,               // "VP"                unit price before the discount (amount)
    Einzelpreis,      // "Einzelpreis"       unit price after the discount, net (amount)
    Menge,            // "Menge"             quantity
    Einheit,          // "Einheit"           unit
    UStCode,          // "UStCode"           VAT code (hidden)
    Preis,            // "Preis"             unit price after the discount, gross (amount)
    Rabatt,           // "Rabatt"            discount in percent
    Betrag,           // "Betrag"            line amount including VAT (amount)
    Steuer,           // "Steuer"            VAT contained in the line amount (hidden)
    Saldosteuersatz,  // "Saldosteuersatz"   spare (hidden)
    EPohneMwSt,       // "EPohneMwSt"        the item's current purchase price (hidden)
    Ertragskonto,     // "Ertragskonto"      revenue account (hidden)
    Kostenstelle,     // "Kostenstelle"      cost centre or project (hidden)
    LagerVerbuchung,  // "LagerVerbuchung"   the item's stock-keeping flag (hidden)
    Lagerbestand,     // "Lagerbestand"      the item's stock on hand (hidden)
    Reserviert,       // "Reserviert"        the item's minimum stock (hidden)
    Count
};
}  // namespace LineColumn

// The fixed name of a column ("Art.-Nr.", "MwSt. %", ...), by which other parts address it.
QString LineColumnName(int column);
// The column of a name; -1 when there is none.
int LineColumnByName(const QString& name);
// Whether the entry form shows the column.
bool IsShownLineColumn(int column);
// Whether the column holds an amount (shown with two decimals, held with four).
bool IsAmountLineColumn(int column);
// The caption's text number for a document type (purchase captions for an ORDER); 0 for
// the columns that have none.
int LineColumnCaptionText(int column, const QString& typeCode);
