#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "masterdata/ListDefinition.h"
#include "store/Database.h"

// What the item list shows and how it serves the document entry form.

// The grid's 18 columns with their filter types (NUMBER for the stock figures, prices, the
// stock flag and the cost centre; TEXT for the others), title, layout file "Artikel.grd".
ListDefinition ItemListDefinition();

// Grid positions the row display works with.
enum ItemListColumn {
    ItemColLagerVerbuchung = 5,
    ItemColLagerbestand = 7,
    ItemColReserviert = 8,
    ItemColVerkauft = 9,
    ItemColBonusProzent = 10,
};

// How a row's stock columns are shown.
struct ItemRowView {
    std::optional<QString> stockKeeping;  // "ja"/"nein" instead of the stored flag
    std::optional<QString> need;          // the need instead of the stored BonusProzent
    bool highlighted = false;             // stock, minimum and need cells marked
};
// The stock flag -1 or 1 shows "ja" when the client keeps stock (with the need, never below 0,
// and the mark when the stock has fallen to the minimum of an item with a target), else
// "nein"; 0 shows "nein"; any other value is shown as stored.
ItemRowView ItemRowDisplay(const QVariant& lagerVerbuchung, double stock, double minimum,
                           double target, bool clientKeepsStock);
// The stock flag's text alone, as the list shows it (a printed item report too); nothing for a
// value shown as stored.
std::optional<QString> StockKeepingText(const QVariant& lagerVerbuchung, bool clientKeepsStock);

// The document entry form that asked for an item: its chosen document type (a template name)
// and its billing address.
struct ItemListDocument {
    QString templateName;
    QString billingAddressNumber;
    QString addressee;  // the company, or when that is blank the name line
};

// Whether the client's template of this name (DokVorlagen.Dateiname, letter case ignored) is
// a purchase order (VORLTYP "ORDER"): the list then offers purchase costs to the vendor.
bool IsPurchaseOrderTemplate(Database& directoryDb, int clientNr, const QString& templateName);

// The window caption: text 1180, and for a purchase order " - ", the template name, ", ",
// text 1083, the vendor's address number, ", " and the addressee.
QString ItemListCaption(const ItemListDocument* purchaseOrder);

// Whether ordering an item from `billingAddressNumber` goes past the item's preferred vendor
// (an item without one can be ordered from anybody).
bool OrderFromOtherVendor(const QString& preferredVendor, const QString& billingAddressNumber);
