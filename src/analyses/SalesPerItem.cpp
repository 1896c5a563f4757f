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

// Sums per item key. The stream is gathered under each number's exact stored bytes, which
// costs no text conversion per line; the few distinct spellings are folded afterwards.
bool gatherItemSums(Database& db, const SalesFilter& filter, QHash<QString, ItemSums>& byItem) {
    std::unordered_map<std::string, ItemSums> bySpelling;
    SalesLines lines(db, filter);
    qint64 position = 0;
    while (lines.next()) {
        const QByteArrayView number = lines.row().utf8(SalesLines::ArtNr);
        auto [entry, added] = bySpelling.try_emplace(std::string(number.data(), number.size()));
        ItemSums& sums = entry->second;
        const LineFigures f = lines.figures();
        sums.quantity += f.quantity;
        sums.revenue += f.revenue;
        sums.cost += f.cost;
        if (added) {
            sums.firstLine = position;
            sums.unit = lines.row().text(SalesLines::Einheit);
        }
        ++position;
    }
    if (lines.failed())
        return false;
    for (const auto& [spelling, sums] : bySpelling)
        byItem[SalesGroupKey(QString::fromStdString(spelling))].add(sums);
    return true;
}

}  // namespace

SalesRun BuildSalesItems(Database& clientDb, const SalesFilter& filter) {
    SalesRun run;
    Transaction transaction(clientDb);
    if (!transaction.active() || !clientDb.recreateTemporaryTable(Schema::SalesItems()))
        return run;
    QHash<QString, ItemSums> byItem;
    if (!gatherItemSums(clientDb, filter, byItem))
        return run;

    QSqlQuery insert = PrepareWorkTableInsert(clientDb, Schema::SalesItems());
    QSqlQuery items = clientDb.query(
        QStringLiteral("SELECT ArtikelNr, BezeichnungD1, BezeichnungD2, BezeichnungD3, "
                       "MengenEinheitD FROM Artikel ORDER BY ArtikelNr COLLATE UNOCASE"));
    if (!items.isActive())
        return run;
    while (items.next()) {
        const QString number = items.value(0).toString();
        // An item number stored twice in different letter case takes the lines only once.
        const ItemSums sums = byItem.take(SalesGroupKey(number));
        const QString unit = sums.firstLine >= 0 ? sums.unit : items.value(4).toString();
        if (!InsertSummaryRow(
                clientDb, insert,
                {number, BlankWhenEmpty(items.value(1).toString()),
                 BlankWhenEmpty(items.value(2).toString()),
                 BlankWhenEmpty(items.value(3).toString()), sums.quantity, BlankWhenEmpty(unit)},
                sums.revenue, sums.cost, run))
            return run;
    }
    if (items.lastError().isValid())
        return run;
    const QString blank = QStringLiteral(" ");
    if (!InsertTotalRow(clientDb, insert, Schema::SalesItems(),
                        {kSalesTotalKey, blank, blank, blank, 0.0, blank}, run))
        return run;
    run.ok = transaction.commit();
    return run;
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
