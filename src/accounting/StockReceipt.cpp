/*
 * Works out what a stock receipt does to an item's stock and weighted average cost.
 * ComputeStockReceipt works from the item window's texts, and ReceiveStock works on the stored
 * item. Both refuse a missing price first through priceMissing and share receiptOf for the
 * arithmetic. ReceiveStock reads the stored figures, writes stock, EPmix and EPaktuell, and
 * updates the stock need. It commits only after all of these have succeeded, in one transaction.
 */
#include "accounting/StockReceipt.h"

#include "accounting/StockNeedUpdate.h"
#include "core/NumberText.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ItemRecord.h"
#include "masterdata/ItemStock.h"

namespace {

// Text that is not a typed number counts as 0.
double numberOrZero(const QString& text) {
    return ParseTypedNumber(text).value_or(0.0);
}

// An amount typed into a field, read digit by digit where it can be (0.1 stays 0.1).
Amount typedAmount(const QString& text) {
    const QVariant stored = StoredItemAmount(text);
    return stored.isNull() ? Amount() : Amount::fromTicks(stored.toLongLong());
}

// A price of blanks only counts as missing. An item that keeps no stock may be received without a
// price.
bool priceMissing(bool itemKeepsStock, const QString& unitPriceText) {
    return itemKeepsStock && unitPriceText.trimmed().isEmpty();
}

StockReceiptOutcome refusedForPrice() {
    StockReceiptOutcome outcome;
    outcome.status = StockReceiptOutcome::Status::PriceMissing;
    outcome.message = {GetText(Text::UnitPriceMissing), MsgIcon::Critical, GetText(Text::Error)};
    return outcome;
}

StockReceiptOutcome received(const StockReceiptResult& receipt) {
    StockReceiptOutcome outcome;
    outcome.status = StockReceiptOutcome::Status::Received;
    outcome.receipt = receipt;
    return outcome;
}

// The new average weights the old stock at the old average and the received units at their price.
// Example: stock 10 at 4.00 plus 5 units at 7.00 gives 75.00 over 15 units, an average of 5.00.
StockReceiptResult receiptOf(double stock, Amount average, double quantity,
                             const QString& unitPriceText) {
    const Amount price = typedAmount(unitPriceText);
    StockReceiptResult result;
    result.stock = stock + quantity;
    result.averageCost = average;
    if (result.stock != 0) {
        const Amount value = price.times(quantity) + average.times(stock);
        result.averageCost = Amount::fromDouble(value.toDouble() / result.stock);
    }
    result.currentCost = price;
    result.currentCostText = unitPriceText;
    return result;
}

}  // namespace

StockReceiptOutcome ComputeStockReceipt(const QString& stockText, const QString& averageCostText,
                                        const QString& quantityText, const QString& unitPriceText,
                                        bool itemKeepsStock) {
    if (priceMissing(itemKeepsStock, unitPriceText))
        return refusedForPrice();
    return received(receiptOf(numberOrZero(stockText), typedAmount(averageCostText),
                              numberOrZero(quantityText), unitPriceText));
}

StockReceiptOutcome ReceiveStock(Database& clientDb, const QString& artikelNr,
                                 const QString& quantityText, const QString& unitPriceText) {
    // Every early return hands back this default outcome, whose status is Failed, without
    // committing the transaction.
    const StockReceiptOutcome failed;
    Transaction transaction(clientDb);
    if (!transaction.active())
        return failed;
    QSqlQuery q = clientDb.query(QStringLiteral("SELECT Lagerbestand, EPmix, LagerVerbuchung "
                                                "FROM Artikel WHERE ArtikelNr = ? COLLATE UNOCASE"),
                                 {artikelNr});
    if (!q.isActive() || !q.next())
        return failed;
    // The stored values are taken as they are: the item window's texts would round the
    // average to cents.
    const double stock = q.value(0).toDouble();
    const Amount average = Amount::fromTicks(q.value(1).toLongLong());
    const bool keepsStock = ItemKeepsStock(q.value(2).toString());
    // Releases the SELECT's result before the UPDATE runs on the same connection.
    q.finish();

    if (priceMissing(keepsStock, unitPriceText))
        return refusedForPrice();
    const StockReceiptResult receipt =
        receiptOf(stock, average, numberOrZero(quantityText), unitPriceText);
    if (!clientDb.exec(QStringLiteral("UPDATE Artikel SET Lagerbestand = ?, EPmix = ?, "
                                      "EPaktuell = ? WHERE ArtikelNr = ? COLLATE UNOCASE"),
                       {receipt.stock, qlonglong(receipt.averageCost.ticks()),
                        StoredItemAmount(unitPriceText), artikelNr}))
        return failed;
    // The need is derived from the new stock inside the same transaction. A refused need update
    // therefore also keeps the stock change from being committed.
    if (!UpdateLagerBedarf(clientDb, artikelNr, receipt.stock) || !transaction.commit())
        return failed;
    return received(receipt);
}
