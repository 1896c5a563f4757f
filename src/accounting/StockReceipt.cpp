#include "accounting/StockReceipt.h"

#include "accounting/StockNeedUpdate.h"
#include "core/DialogService.h"
#include "core/NumberText.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ItemRecord.h"
#include "masterdata/ItemStock.h"

namespace {

double numberOrZero(const QString& text) {
    return ParseTypedNumber(text).value_or(0.0);
}

// An amount typed into a field, read digit by digit where it can be (0.1 stays 0.1).
Amount typedAmount(const QString& text) {
    const QVariant stored = StoredItemAmount(text);
    return stored.isNull() ? Amount() : Amount::fromTicks(stored.toLongLong());
}

bool priceMissing(bool itemKeepsStock, const QString& unitPriceText) {
    if (!itemKeepsStock || !unitPriceText.trimmed().isEmpty())
        return false;
    ShowMessage(GetText(Text::UnitPriceMissing), MsgButtons::Ok, MsgIcon::Critical,
                GetText(Text::Error));
    return true;
}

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

std::optional<StockReceiptResult> ComputeStockReceipt(const QString& stockText,
                                                      const QString& averageCostText,
                                                      const QString& quantityText,
                                                      const QString& unitPriceText,
                                                      bool itemKeepsStock) {
    if (priceMissing(itemKeepsStock, unitPriceText))
        return std::nullopt;
    return receiptOf(numberOrZero(stockText), typedAmount(averageCostText),
                     numberOrZero(quantityText), unitPriceText);
}

bool ReceiveStock(Database& clientDb, const QString& artikelNr, const QString& quantityText,
                  const QString& unitPriceText) {
    Transaction transaction(clientDb);
    if (!transaction.active())
        return false;
    QSqlQuery q = clientDb.query(QStringLiteral("SELECT Lagerbestand, EPmix, LagerVerbuchung "
                                                "FROM Artikel WHERE ArtikelNr = ? COLLATE UNOCASE"),
                                 {artikelNr});
    if (!q.isActive() || !q.next())
        return false;
    // The stored values are taken as they are: the item window's texts would round the
    // average to cents.
    const double stock = q.value(0).toDouble();
    const Amount average = Amount::fromTicks(q.value(1).toLongLong());
    const bool keepsStock = ItemKeepsStock(q.value(2).toString());
    q.finish();

    if (priceMissing(keepsStock, unitPriceText))
        return false;
    const StockReceiptResult receipt =
        receiptOf(stock, average, numberOrZero(quantityText), unitPriceText);
    if (!clientDb.exec(QStringLiteral("UPDATE Artikel SET Lagerbestand = ?, EPmix = ?, "
                                      "EPaktuell = ? WHERE ArtikelNr = ? COLLATE UNOCASE"),
                       {receipt.stock, qlonglong(receipt.averageCost.ticks()),
                        StoredItemAmount(unitPriceText), artikelNr}))
        return false;
    if (!UpdateLagerBedarf(clientDb, artikelNr, receipt.stock))
        return false;
    return transaction.commit();
}
