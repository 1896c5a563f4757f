/*
 * Builds the table definitions of the directory, client and work databases from small field
 * helpers. Each table is made once, on its first request, and kept in a function-local static. The
 * group functions return fresh lists holding copies of those statics. find() searches its own
 * combined list of every group, so a pointer it returns stays valid for the whole run. TableDef's
 * lookups ignore letter case and give the first match.
 */
#include "store/Schema.h"

namespace {

// Only Text fields carry a size, the character count; every other helper gives 0, as FieldDef's
// size rule expects. Names are read as UTF-8, which keeps the non-ASCII letter of Artikel's
// Rabattgewähren when the source literal is UTF-8.
FieldDef text(const char* name, int size) {
    return {QString::fromUtf8(name), FieldKind::Text, size};
}

FieldDef int16(const char* name) {
    return {QString::fromUtf8(name), FieldKind::Int16, 0};
}
FieldDef int32(const char* name) {
    return {QString::fromUtf8(name), FieldKind::Int32, 0};
}
// Counter is the kind whose value the database gives on insert; DokVorlagen's ID is its only use
// here.
FieldDef counter(const char* name) {
    return {QString::fromUtf8(name), FieldKind::Counter, 0};
}
FieldDef amount(const char* name) {
    return {QString::fromUtf8(name), FieldKind::Amount, 0};
}
FieldDef real(const char* name) {
    return {QString::fromUtf8(name), FieldKind::Real, 0};
}
FieldDef date(const char* name) {
    return {QString::fromUtf8(name), FieldKind::Date, 0};
}
FieldDef yesNo(const char* name) {
    return {QString::fromUtf8(name), FieldKind::Bool, 0};
}

// Fields whose position is read by position elsewhere keep the order given here: Mandat
// (1 Nr, 2 Name, 10 Pfad, 14 OLEVerbindung, 15 DBName, 27 LagerBuchhaltung), Adressen
// (1 KundenNr ... 17 Briefanrede) and HEAD (0..8 and 13 LiefDat).

TableDef makeMandat() {
    // Nr carries the table's one unique index. Because fields are read by position, inserting a
    // field before LagerBuchhaltung would shift the positions read elsewhere.
    return {"Mandat",
            {text("LetzteDokumentNr", 10),
             int32("Nr"),
             text("Name", 40),
             text("Anschrift", 255),
             text("PLZ", 20),
             text("Ort", 40),
             text("Land", 40),
             text("Kontaktperson", 60),
             text("Telefon", 30),
             text("Fax", 30),
             text("Pfad", 240),
             text("Email", 80),
             text("Branche", 20),
             text("MWStNr", 20),
             yesNo("OLEVerbindung"),
             text("DBName", 40),
             text("UnserZeichDefault", 40),
             text("DokTypDefault", 80),
             text("VersandartDefault", 30),
             text("ZahlungsbedDefault", 31),
             text("DebitorenkontoDefault", 20),
             text("MengenEinhDefault", 8),
             text("ErtragsKontoDefault", 20),
             text("KstProjDefault", 20),
             text("MwStCodeDefault", 5),
             text("LagerortDefault", 30),
             text("LetzteAdressNr", 20),
             int16("LagerBuchhaltung"),
             text("LetzteArtikelNr", 20),
             text("PaymentIban", 42),
             text("PaymentHolder", 70),
             text("PaymentBank", 70),
             text("PaymentCurrency", 3),
             int16("PaymentCode"),
             text("VatId", 30),
             yesNo("EInvoice")},
            {{"Mandat_Nr", {"Nr"}, true}}};
}

TableDef makeBilanzoFiles() {
    // A plain index on Mandant_ID lets several rows share one Mandant_ID.
    return {"BilanzoFiles",
            {int32("Mandant_ID"), text("BilanzoFile", 255), date("Von_Datum"), date("Bis_Datum")},
            {{"BilanzoFiles_Mandant", {"Mandant_ID"}, false}}};
}

TableDef makeDokVorlagen() {
    // ID is a Counter, so new rows get it from the database; the MandNr index is not unique, so
    // several rows may carry one MandNr.
    return {"DokVorlagen",
            {counter("ID"), int32("MandNr"), text("Dateiname", 255), text("Buchungstyp", 50),
             text("VORLTYP", 20), int16("TYP")},
            {{"DokVorlagen_MandNr", {"MandNr"}, false}}};
}

TableDef makeAdressen() {
    // The KundenNr index is not unique, so the index does not refuse two rows with the same
    // KundenNr.
    return {"Adressen",
            {text("SperrCode", 10),
             text("KundenNr", 20),
             text("Anrede", 40),
             text("Vorname", 20),
             text("Name", 20),
             text("Firma", 40),
             int32("DebiKto"),
             text("Strasse", 40),
             text("Strasse2", 40),
             text("PLZ", 20),
             text("Ort", 40),
             text("ABC-Kunde", 1),
             text("Land", 40),
             text("Telefon1", 20),
             text("Telefon2", 20),
             text("Telefax", 20),
             text("eMail", 40),
             text("Briefanrede", 60),
             text("VPcode", 1),
             real("PositionenRabatt"),
             text("Konditionen", 31),
             text("Memo", 255),
             text("Benutzerdefiniert1", 50),
             text("Benutzerdefiniert2", 50),
             text("Benutzerdefiniert3", 50),
             text("Benutzerdefiniert4", 50),
             text("Bearbeitung", 10),
             text("Mutation", 10)},
            {{"Adressen_KundenNr", {"KundenNr"}, false}}};
}

TableDef makeArtikel() {
    // VP1, VP2, EPaktuell and EPmix are Amounts, so 12.50 is stored as 125000 ten-thousandths,
    // while Lagerbestand, Reserviert and Verkauft are Reals.
    return {"Artikel",
            {text("ArtikelNr", 20),
             text("BezeichnungD1", 30),
             text("BezeichnungD2", 30),
             text("BezeichnungD3", 40),
             text("Lagerort", 30),
             int16("LagerVerbuchung"),
             text("MengenEinheitD", 8),
             real("Lagerbestand"),
             real("Reserviert"),
             real("Verkauft"),
             real("BonusProzent"),
             amount("VP1"),
             amount("VP2"),
             text("ErtragsKonto", 20),
             int32("Kostenstelle"),
             text("MwstCode", 5),
             amount("EPaktuell"),
             amount("EPmix"),
             text("BezeichnungF1", 50),
             text("BezeichnungF2", 30),
             text("BezeichnungF3", 20),
             text("MengenEinheitF", 20),
             yesNo("Rabattgewähren")},
            {{"Artikel_ArtikelNr", {"ArtikelNr"}, false}}};
}

TableDef makeHEAD() {
    // With the first nine fields and LiefDat at 13 read by position, new fields go after them, as
    // RechnungNr does. DokDat carries a second, non-unique index.
    return {"HEAD",
            {int32("DokNr"), text("Status", 20), text("DokBezeichnung", 255), date("DokDat"),
             text("KdNr", 20), text("Firma", 40), text("Name", 20), text("Vorname", 20),
             amount("TotalDok"), text("Zahlung", 31), text("iBestellung", 17), text("iZeichen", 40),
             text("uZeichen", 40), date("LiefDat"), text("Versandart", 30), text("KdNrL", 20),
             text("FirmaL", 40), text("NameL", 20), text("VornameL", 20), text("Bemerkung", 50),
             text("DokTyp", 20), text("Anrede", 40), text("VornameName", 41), text("Strasse", 40),
             text("Strasse2", 40), text("PLZOrt", 61), text("Land", 40), text("AnredeL", 40),
             text("VornameNameL", 41), text("StrasseL", 40), text("Strasse2L", 40),
             text("PLZOrtL", 61), text("LandL", 40), text("EZRefNummer", 40),
             text("Benutzerdefiniert1", 50), text("Benutzerdefiniert2", 50),
             text("Benutzerdefiniert3", 50), text("Benutzerdefiniert4", 50), text("DebiKto", 20),
             // Added later: the invoice a payment reminder reminds of (empty for others).
             int32("RechnungNr")},
            // Document numbers stay unique even when two workstations save at once.
            {{"HEAD_DokNr", {"DokNr"}, true}, {"HEAD_DokDat", {"DokDat"}, false}}};
}

TableDef makePOSI() {
    // The DokNr index is not unique, so many rows may carry one DokNr. Menge is a Real and Preis
    // an Amount: a Menge of 2.5 stays 2.5, a Preis of 2.5 is stored as 25000.
    return {"POSI",
            {int32("DokNr"),
             text("ArtNr", 20),
             text("ArtBez1", 30),
             text("ArtBez2", 30),
             text("ArtBez3", 40),
             real("MwSTProzent"),
             amount("o_anz"),
             amount("VP"),
             real("Menge"),
             text("Mengeneinheit", 8),
             text("MwStCode", 5),
             amount("Preis"),
             real("Rabatt"),
             amount("BetragMitMwSt"),
             amount("MWStBtrg"),
             amount("EP"),
             amount("Marge"),
             text("ErtragsKonto", 20),
             text("Kostenstelle", 20),
             text("Buchungstyp", 20)},
            {{"POSI_DokNr", {"DokNr"}, false}, {"POSI_ArtNr", {"ArtNr"}, false}}};
}

TableDef makeSTSATZ() {
    // An empty index list: STSATZ gets no index at all.
    return {"STSATZ",
            {text("ID", 5), real("Prozent"), text("Konto", 20), yesNo("Saldosteuersatz"),
             real("SdoStProzent")},
            {}};
}

QList<TableDef> makeSmallTables() {
    // Eight small tables, with Post the only one that has indexes; they have no static of their
    // own.
    return {
        {"Anrede", {text("Anrede", 40), text("Briefanrede", 60)}, {}},
        {"Versandart", {text("Bezeichnung", 30)}, {}},
        {"Zahlbed", {text("Text", 31)}, {}},
        {"MgEinheit", {text("BezeichnungD", 8), text("UnitCode", 3)}, {}},
        {"Lagerort", {text("Bezeichnung", 30)}, {}},
        {"Post",
         {text("Ort", 60), text("PLZ", 20), text("Land", 5)},
         {{"Post_PLZ", {"PLZ"}, false}, {"Post_Land", {"Land"}, false}}},
        {"Countries", {text("Code", 5), text("Landname", 40)}, {}},
        {"KONTEN", {text("Konto", 20), text("Bezeichnung", 60)}, {}},
    };
}

TableDef makeInventory() {
    // Every work table has only non-unique indexes, so a report may write repeated keys into them.
    return {"Inventory",
            {text("ArtikelNr", 20), text("ArtBez", 50), text("Lagerort", 30), text("Einheit", 8),
             real("Lagerbestand"), real("MinBestand"), real("Sollbestand"), real("Bedarf"),
             text("Lagerbuchh", 8), text("Lieferant", 50), text("AdrNo", 10)},
            {{"ArtikelNr", {"ArtikelNr"}, false}}};
}

TableDef makeSalesItems() {
    // VP, EP, HSpanne and Marge are Reals here, not Amounts as the same names are in POSI, so they
    // are kept as floating values rather than ten-thousandths.
    return {
        "SalesItems",
        {text("ArtNr", 20), text("ArtBez1", 50), text("ArtBez2", 50), text("ArtBez3", 50),
         real("Menge"), text("Einheit", 8), real("VP"), real("EP"), real("HSpanne"), real("Marge")},
        {{"ArtNr", {"ArtNr"}, false}}};
}

// Index names share one namespace per database file, so the two DokDat indexes carry
// their table's name.
TableDef makeSalesItemsDetails() {
    return {"SalesItemsDetails",
            {text("KdNr", 10), text("Firma", 40), text("VornameName", 40), date("DokDat"),
             int32("DokNr"), real("Menge"), text("Einheit", 8), real("BetragMitMwSt")},
            {{"SalesItemsDetails_DokDat", {"DokDat"}, false}}};
}

// KdNr is 50 characters here, wider than HEAD's 20, so any KdNr from HEAD fits.
TableDef makeSalesClients() {
    return {"SalesClients",
            {text("KdNr", 50), text("Firma", 50), text("Name", 50), text("Vorname", 50), real("VP"),
             real("EP"), real("HSpanne"), real("Marge")},
            {{"KdNr", {"KdNr"}, false}}};
}

TableDef makeSalesClientsDetails() {
    return {"SalesClientsDetails",
            {date("DokDat"), real("Menge"), text("Einheit", 8), text("ArtNr", 20),
             text("ArtBez", 20), real("VP"), real("EP"), real("HSpanne"), real("Marge")},
            {{"SalesClientsDetails_DokDat", {"DokDat"}, false}}};
}

}  // namespace

// A pointer into this TableDef's own fields list, good while the TableDef lives and its list is
// unchanged; nullptr when position() finds nothing.
const FieldDef* TableDef::field(const QString& fieldName) const {
    const int i = position(fieldName);
    return i < 0 ? nullptr : &fields.at(i);
}

// A linear search that needs the whole name to match, ignoring case. On Mandat, position("NR") is
// 1, because LetzteDokumentNr at 0 only ends with Nr.
int TableDef::position(const QString& fieldName) const {
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i).name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

namespace Schema {

const TableDef& Mandat() {
    // Built on the first call and kept for the rest of the run; C++ makes this first
    // initialisation thread-safe. The other accessors below follow the same pattern.
    static const TableDef t = makeMandat();
    return t;
}
const TableDef& BilanzoFiles() {
    static const TableDef t = makeBilanzoFiles();
    return t;
}
const TableDef& DokVorlagen() {
    static const TableDef t = makeDokVorlagen();
    return t;
}
QList<TableDef> directoryTables() {
    // A new list of copies of the three definitions, in this order.
    return {Mandat(), BilanzoFiles(), DokVorlagen()};
}

const TableDef& Adressen() {
    static const TableDef t = makeAdressen();
    return t;
}
const TableDef& Artikel() {
    static const TableDef t = makeArtikel();
    return t;
}
const TableDef& HEAD() {
    static const TableDef t = makeHEAD();
    return t;
}
const TableDef& POSI() {
    static const TableDef t = makePOSI();
    return t;
}
const TableDef& STSATZ() {
    static const TableDef t = makeSTSATZ();
    return t;
}

QList<TableDef> clientTables() {
    // The five main tables come first, then the eight small ones, 13 in all. The small ones are
    // built anew on every call.
    QList<TableDef> tables{Adressen(), Artikel(), HEAD(), POSI(), STSATZ()};
    tables.append(makeSmallTables());
    return tables;
}

const TableDef& Inventory() {
    static const TableDef t = makeInventory();
    return t;
}
const TableDef& SalesItems() {
    static const TableDef t = makeSalesItems();
    return t;
}
const TableDef& SalesItemsDetails() {
    static const TableDef t = makeSalesItemsDetails();
    return t;
}
const TableDef& SalesClients() {
    static const TableDef t = makeSalesClients();
    return t;
}
const TableDef& SalesClientsDetails() {
    static const TableDef t = makeSalesClientsDetails();
    return t;
}

QList<TableDef> workTables() {
    return {Inventory(), SalesItems(), SalesItemsDetails(), SalesClients(), SalesClientsDetails()};
}

const TableDef* find(const QString& tableName) {
    // Built once, holding 21 definitions: the directory, client and work tables, in that order.
    // Returned pointers point into this list, not at the accessors' statics.
    static const QList<TableDef> all = [] {
        QList<TableDef> tables = directoryTables();
        tables.append(clientTables());
        tables.append(workTables());
        return tables;
    }();
    // The first match wins, and case is ignored, so find("head") and find("HEAD") both give HEAD.
    for (const TableDef& t : all) {
        if (t.name.compare(tableName, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

}  // namespace Schema
