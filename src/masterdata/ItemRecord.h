#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "store/Database.h"

// One item or service of table Artikel as the item window holds it: every field as the text
// the user sees and types. Amounts are shown in the plain format with two decimals and the
// locale's decimal separator, quantities without trailing zeros; an empty text stands for an
// empty (Null) field.
//
// Several stored names mean something else (they come from an older layout of the table):
// Reserviert is the minimum stock, Verkauft the target stock, BonusProzent the stock need,
// BezeichnungF1 the preferred vendor's address number, BezeichnungF3 and MengenEinheitF the
// revenue accounts for tax-free deliveries into the EU and for export.
struct ItemRecord {
    QString ArtikelNr;
    QString BezeichnungD1;
    QString BezeichnungD2;
    QString BezeichnungD3;
    QString MengenEinheitD;   // unit
    QString Lagerort;         // storage location; " " when none
    QString BezeichnungF1;    // preferred vendor's address number; " " when none
    QString BezeichnungF2;    // the vendor's order number or description
    QString LagerVerbuchung;  // "0" no stock kept for the item, "-1" (also "1") kept
    QString Lagerbestand;     // stock on hand
    QString Reserviert;       // minimum stock
    QString Verkauft;         // target stock
    QString BonusProzent;     // stock need: target less stock
    QString EPaktuell;        // current purchase cost (amount)
    QString EPmix;            // weighted average purchase cost (amount)
    QString VP1;              // sales price 1 (amount)
    QString VP2;              // sales price 2 (amount)
    QString Rabattgewaehren;  // "-1" a discount may be given, "0" not; empty counts as yes
    QString MwstCode;         // an STSATZ.ID; "-" when none
    QString ErtragsKonto;     // revenue account, domestic
    QString BezeichnungF3;    // revenue account, tax-free delivery into another EU country
    QString MengenEinheitF;   // revenue account, tax-free export
    QString Kostenstelle;     // cost centre or project; "0" when none

    bool operator==(const ItemRecord&) const = default;
};

// Revenue accounts and cost centres are numbers of digits (core/NumberText.h, IsDigitCode):
// an account at most 20 (its stored text), a cost centre at most 9, so that every one fits the
// stored 32-bit whole number.
namespace ItemLimits {
constexpr int Konto = 20;
constexpr int Kostenstelle = 9;
}  // namespace ItemLimits

// The stored fields of Artikel in table order, for statements built from fixed names.
const QStringList& ItemFieldNames();

// Stored value -> shown text, and back. Empty texts are stored as Null; texts are read by the
// rule of typed numbers (core/NumberText.h), and one it refuses is stored as Null too.
QString ItemAmountText(const QVariant& stored);  // "1234.50" in the locale's separator
QString ItemQuantityText(const QVariant& stored);
QVariant StoredItemAmount(const QString& text);  // INTEGER ten-thousandths
QVariant StoredItemQuantity(const QString& text);

// The item with this number (compared without regard to case), and the rowid of its row.
std::optional<ItemRecord> LoadItemRecord(Database& clientDb, const QString& artikelNr,
                                         qint64* rowId = nullptr);

// The item in row `rowId` of Artikel.
std::optional<ItemRecord> LoadItemRecordAt(Database& clientDb, qint64 rowId);

// The values of all fields of the record as they are stored (same order as ItemFieldNames()).
QVariantList StoredItemValues(const ItemRecord& record);
