/*
 * Prepares an item record before the window shows it, setting flags, weighted cost, defaults,
 * number and stock need in a fixed order and returning the number proposal's message.
 */
#include "masterdata/ItemOpening.h"

#include "core/NumberText.h"
#include "masterdata/ItemStock.h"

QString ShownWeightedCost(const QString& weighted, const QString& current) {
    // A weighted cost whose text reads as zero, such as "0.00", is replaced by the current cost
    // too.
    if (weighted.trimmed().isEmpty() || ToNumber(weighted) == 0.0)
        return current;
    return weighted;
}

UserMessage PrepareItemForWindow(ItemRecord& r, ItemMode mode, const ItemDefaults& defaults,
                                 bool clientKeepsStock) {
    if (r.LagerVerbuchung.trimmed().isEmpty())
        r.LagerVerbuchung = QStringLiteral("0");
    // The client setting overrides the stored flag and the empty-flag default above: "0" for a
    // client without stock, "-1" for a new item of one with stock.
    if (!clientKeepsStock)
        r.LagerVerbuchung = QStringLiteral("0");
    else if (mode == ItemMode::New)
        r.LagerVerbuchung = QStringLiteral("-1");

    if (r.Rabattgewaehren.isEmpty())
        r.Rabattgewaehren = QStringLiteral("-1");

    r.EPmix = ShownWeightedCost(r.EPmix, r.EPaktuell);
    ApplyItemDefaults(r, defaults);

    NumberProposal proposal;
    if (mode == ItemMode::New && !defaults.LetzteArtikelNr.isEmpty()) {
        proposal = ProposedItemNumber(defaults);
        r.ArtikelNr = proposal.number;
    }

    // Recomputed last, from the loaded or copied stock and target, so a cloned item's cleared need
    // is filled again.
    r.BonusProzent = StockNeedText(r.Lagerbestand, r.Verkauft);
    return proposal.tooLong;
}
