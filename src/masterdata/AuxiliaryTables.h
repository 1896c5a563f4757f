#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include "store/Database.h"

// The small code lists of a client database that the auxiliary-tables window maintains: which
// table each tab edits, its columns with headings and length limits, and the country boxes of
// the postal-code tab.

enum AuxTab {
    TabAnrede = 0,
    TabVersandart = 1,
    TabMgEinheit = 2,
    TabLagerort = 3,
    TabZahlbed = 4,
    TabSTSATZ = 5,
    TabPost = 6,
    AuxTabCount = 7,
    AuxGridTabCount = 6,  // tabs 0 to 5 show a grid
};

enum class AuxColumnKind {
    Text,
    Number,  // a real, typed in the user's locale format
    YesNo,   // stored 0 / -1, shown as a check box
};

struct AuxColumn {
    QString field;
    int heading = 0;  // text number of the column heading
    AuxColumnKind kind = AuxColumnKind::Text;
    int maxLength = 0;      // characters a text may hold; 0 for no limit
    bool computed = false;  // derived from other columns, never typed
};

struct AuxTableDef {
    QString table;
    QList<AuxColumn> columns;                // in grid order; the first one sorts the rows
    int column(const QString& field) const;  // -1 when absent
};

// The text number of each tab's caption, tab 0 to 6.
int AuxTabCaption(int tab);

// The table of grid tab 0 to 5. Table and field names for SQL come only from here.
const AuxTableDef& AuxGridTable(int tab);

// Column positions of the VAT grid.
namespace VatColumn {
constexpr int ID = 0;
constexpr int Prozent = 1;
constexpr int Konto = 2;
constexpr int Saldosteuersatz = 3;
constexpr int SdoStProzent = 4;
}  // namespace VatColumn

// A box of the postal-code tab: the country code and the caption's text number (0: the
// caption is the fixed text, which the text table has no entry for).
struct PostalCountryBox {
    QString code;
    int caption = 0;
    QString fixedCaption;
};
const QList<PostalCountryBox>& PostalCountryBoxes();

// The listed country codes (see PostalCountryCodes) for which Post holds at least one row.
QSet<QString> PostalCountriesPresent(Database& clientDb);
