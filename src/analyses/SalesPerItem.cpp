/*
 * Builds the per-item summary and detail on the shared fill functions. ItemRows sums signed
 * quantity, revenue and cost under the exact bytes of each item number while the lines stream,
 * noting the stream position and unit of its first line; write folds the spellings, then walks the
 * item table in number order and writes one row per item, taking each item's sums out of the
 * folded map.
 */
#include "analyses/SalesPerItem.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <string>
#include <unordered_map>

#include "analyses/SalesLines.h"

namespace {

struct ItemSums {
    double quantity = 0;
    Amount revenue;
    Amount cost;
    qint64 firstLine = -1;  // position of the first counted line in the stream, -1 for none
    QString unit;           // the unit of that line

    // The merged unit is that of whichever spelling appeared first in the stream; an entry without
    // lines (-1) never replaces it.
    void add(const ItemSums& other) {
        quantity += other.quantity;
        revenue += other.revenue;
        cost += other.cost;
        if (other.firstLine >= 0 && (firstLine < 0 || other.firstLine < firstLine)) {
            firstLine = other.firstLine;
            unit = other.unit;
        }
    }
};

class ItemRows : public SalesSummaryRows {
public:
    void gather(const SalesLines& lines, const LineFigures& f) override {
        const QByteArrayView number = lines.row().utf8(SalesLines::ArtNr);
        // added is true only for the first line of this exact spelling, which is when its position
        // and unit are recorded.
        auto [entry, added] = bySpelling_.try_emplace(std::string(number.data(), number.size()));
        ItemSums& sums = entry->second;
        sums.quantity += f.quantity;
        sums.revenue += f.revenue;
        sums.cost += f.cost;
        if (added) {
            sums.firstLine = position_;
            sums.unit = lines.row().text(SalesLines::Einheit);
        }
        // Counted across all items, so positions from different spellings compare.
        ++position_;
    }

    // Every item of the item table, read once in the order of the numbers.
    bool write(Database& clientDb, SalesRowWriter& writer) override {
        QHash<QString, ItemSums> byItem = FoldSpellings<ItemSums>(bySpelling_);
        QSqlQuery items = clientDb.query(
            QStringLiteral("SELECT ArtikelNr, BezeichnungD1, BezeichnungD2, BezeichnungD3, "
                           "MengenEinheitD FROM Artikel ORDER BY ArtikelNr COLLATE UNOCASE"));
        if (!items.isActive())
            return false;
        while (items.next()) {
            const QString number = items.value(0).toString();
            // An item number stored twice in different letter case takes the lines only once.
            const ItemSums sums = byItem.take(SalesGroupKey(number));
            const QString unit = sums.firstLine >= 0 ? sums.unit : items.value(4).toString();
            const QString description = items.value(1).toString();
            if (!writer.write(
                    {number, BlankWhenEmpty(description), BlankWhenEmpty(items.value(2).toString()),
                     BlankWhenEmpty(items.value(3).toString()), sums.quantity,
                     BlankWhenEmpty(unit)},
                    {number, description.trimmed(), sums.revenue, sums.cost}))
                return false;
        }
        // An error while stepping through the items ends the loop early; lastError then makes the
        // write fail.
        return !items.lastError().isValid();
    }

    QVariantList totalLeading() const override {
        const QString blank = QStringLiteral(" ");
        // Six leading columns matching each item row; the quantity column of the total is 0.
        return {kSalesTotalKey, blank, blank, blank, 0.0, blank};
    }

private:
    std::unordered_map<std::string, ItemSums> bySpelling_;
    qint64 position_ = 0;  // of the next line in the stream
};

}  // namespace

SalesRun BuildSalesItems(Database& clientDb, const SalesFilter& filter) {
    ItemRows rows;
    return FillSalesSummary(clientDb, Schema::SalesItems(), filter, rows);
}

SalesRun BuildSalesItemsDetails(Database& clientDb, const SalesFilter& filter,
                                const QString& artNr) {
    return FillSalesDetails(
        clientDb, Schema::SalesItemsDetails(), filter,
        QStringLiteral("POSI.ArtNr = ? COLLATE UNOCASE"), artNr,
        QStringLiteral("HEAD.KdNr COLLATE UNOCASE, HEAD.DokDat, HEAD.DokNr"),
        [](const SalesLines& lines) -> QVariantList {
            const RowReader& row = lines.row();
            return {BlankWhenEmpty(row.text(SalesLines::KdNr)),
                    BlankWhenEmpty(row.text(SalesLines::Firma)),
                    BlankWhenEmpty(row.text(SalesLines::VornameName)),
                    row.text(SalesLines::DokDat),
                    row.integer(SalesLines::DokNr),
                    lines.figures().quantity,
                    BlankWhenEmpty(row.text(SalesLines::Einheit)),
                    Amount::fromTicks(row.integer(SalesLines::BetragMitMwSt)).toDouble()};
        });
}
