/*
 * Describes the item grid (table, key, columns with text ids and filter types, title, layout, help
 * topic) and turns a row's stored stock flag and figures into the texts and mark the grid shows.
 * It also decides whether the list serves a purchase order, builds the caption naming that order's
 * template and vendor, and checks an order against an item's preferred vendor.
 */
#include "masterdata/ItemList.h"

#include "clients/TemplateFiles.h"
#include "core/NumberFormat.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ItemStock.h"
#include "platform/HelpTopics.h"

namespace {
constexpr int kHelpTopic = HelpTopic::frmArtikelliste;
}  // namespace

ListDefinition ItemListDefinition() {
    ListDefinition d;
    d.kind = QStringLiteral("Artikel");
    d.table = QStringLiteral("Artikel");
    d.keyField = QStringLiteral("ArtikelNr");
    const FilterType text = FilterType::Text;
    const FilterType number = FilterType::Number;
    // The column order must match the ItemListColumn positions: LagerVerbuchung at 5, and
    // Lagerbestand through BonusProzent at 7 to 10.
    d.columns = {
        {QStringLiteral("ArtikelNr"), 1146, text},
        {QStringLiteral("BezeichnungD1"), 1147, text},
        {QStringLiteral("BezeichnungD2"), 1186, text},
        {QStringLiteral("BezeichnungD3"), 1187, text},
        {QStringLiteral("Lagerort"), 1198, text},
        {QStringLiteral("LagerVerbuchung"), 2894, number},
        {QStringLiteral("MengenEinheitD"), 1189, text},
        {QStringLiteral("Lagerbestand"), 1188, number, false, true},
        {QStringLiteral("Reserviert"), 2891, number, false, true},    // minimum stock
        {QStringLiteral("Verkauft"), 2892, number, false, true},      // target stock
        {QStringLiteral("BonusProzent"), 2893, number, false, true},  // stock need
        {QStringLiteral("VP1"), 1190, number, true},
        {QStringLiteral("VP2"), 1191, number, true},
        {QStringLiteral("ErtragsKonto"), 1192, text},
        {QStringLiteral("Kostenstelle"), 1193, number, false, true},
        {QStringLiteral("MwstCode"), 1194, text},
        {QStringLiteral("BezeichnungF1"), 2889, text},  // the preferred vendor's address number
        {QStringLiteral("BezeichnungF2"), 2890, text},  // the vendor's order text
    };
    d.titleText = 1180;
    d.layoutFile = QStringLiteral("Artikel.grd");
    d.helpTopic = kHelpTopic;
    return d;
}

ItemRowView ItemRowDisplay(const QVariant& lagerVerbuchung, double stock, double minimum,
                           double target, bool clientKeepsStock) {
    ItemRowView view;
    view.stockKeeping = StockKeepingText(lagerVerbuchung, clientKeepsStock);
    // A Null flag becomes the empty text, so ItemKeepsStock always gets text.
    const QString flag = lagerVerbuchung.isNull() ? QString() : lagerVerbuchung.toString();
    // Need and mark are set only when both the client and the item keep stock; otherwise they stay
    // unset and false, and the grid shows the stored values.
    if (clientKeepsStock && ItemKeepsStock(flag)) {
        view.need = QuantityText(ShownStockNeed(target, stock));
        view.highlighted = StockRowHighlighted(stock, minimum, target);
    }
    return view;
}

std::optional<QString> StockKeepingText(const QVariant& lagerVerbuchung, bool clientKeepsStock) {
    const QString flag = lagerVerbuchung.isNull() ? QString() : lagerVerbuchung.toString();
    // The flag 0 reads no even for a client that keeps stock; a kept-stock flag reads yes only for
    // a client that keeps stock.
    if (flag == QLatin1String("0"))
        return GetText(Text::No98);
    if (ItemKeepsStock(flag))
        return GetText(clientKeepsStock ? Text::Yes : Text::No98);
    // Any other flag text yields nothing, so the grid shows the stored value.
    return std::nullopt;
}

bool IsPurchaseOrderTemplate(Database& directoryDb, int clientNr, const QString& templateName) {
    // The template type is compared ignoring case, so "order", "Order" and "ORDER" all count as a
    // purchase order.
    return TemplateType(directoryDb, clientNr, templateName)
               .compare(QLatin1String("ORDER"), Qt::CaseInsensitive) == 0;
}

QString ItemListCaption(const ItemListDocument* purchaseOrder) {
    QString caption = GetText(Text::ListItemsServices);
    // A null document gives the plain caption; for template Bestellung, address 1001 and addressee
    // Muster AG the result is the list title, " - Bestellung, ", the address-number text, " 1001,
    // Muster AG".
    if (purchaseOrder) {
        caption += QStringLiteral(" - ") + purchaseOrder->templateName + QStringLiteral(", ") +
                   GetText(Text::AddrNo) + QLatin1Char(' ') + purchaseOrder->billingAddressNumber +
                   QStringLiteral(", ") + purchaseOrder->addressee;
    }
    return caption;
}

bool OrderFromOtherVendor(const QString& preferredVendor, const QString& billingAddressNumber) {
    // Both numbers are trimmed and compared ignoring case, so " a12" and "A12 " are the same
    // vendor; a preferred vendor of blanks only, the single blank meaning none, never makes an
    // order go past it.
    const QString vendor = preferredVendor.trimmed();
    return !vendor.isEmpty() &&
           vendor.compare(billingAddressNumber.trimmed(), Qt::CaseInsensitive) != 0;
}
