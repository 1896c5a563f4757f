/*
 * Works out the stock warnings for a document about to be saved, line by line, from the stock and
 * minimum each line carries. Nothing is checked unless the client's switch asks for warnings and
 * the document type's rule enables them. The rest left after each line's quantity chooses between
 * the minimum-reached, below-minimum and insufficient-stock messages. Any insufficient line also
 * adds the question whether to correct the document.
 */
#include "accounting/StockWarnings.h"

#include <cmath>

#include "accounting/StockSwitch.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/CellText.h"
#include "documents/DocumentTypes.h"
#include "masterdata/ItemStock.h"

namespace {

// A stock less a quantity, freed of the noise binary fractions leave (0.3 - 0.1 must equal a
// minimum of 0.2, or the "reached" message would never show for such quantities).
double rest(double stock, double quantity) {
    return std::round((stock - quantity) * 1e9) / 1e9;
}

}  // namespace

StockWarnings StockWarningsBeforeSaving(const LineList& lines, const QString& typeCode) {
    using namespace LineColumn;
    StockWarnings result;
    const DocumentTypeRule* rule = DocumentTypeRuleFor(typeCode);
    if (state().LagerBuchhaltung != StockSwitch::WithWarnings || !rule || !rule->stockWarnings)
        return result;
    const auto warn = [&result](const QString& text, const QString& title) {
        result.warnings.append({text, MsgIcon::Exclamation, title});
    };

    bool shortOfStock = false;
    QString lastItem;
    for (int row = 0; row < lines.rows(); ++row) {
        // A line whose item keeps no stock gets no warning and does not become the last item for
        // the shortage title.
        if (!ItemKeepsStock(lines.cell(row, LagerVerbuchung)))
            continue;
        const double quantity = CellNumber(lines.cell(row, Menge));
        const double stock = CellNumber(lines.cell(row, Lagerbestand));
        const double minimum = CellNumber(lines.cell(row, Reserviert));
        const QString unit = lines.cell(row, Einheit);
        const double r = rest(stock, quantity);
        const QString item =
            lines.cell(row, ArtNr) + QLatin1Char(' ') + lines.cell(row, Bezeichnung1);
        const QString title = GetText(Text::ItemService) + QLatin1Char(' ') + item;
        lastItem = item;

        const auto withUnit = [&unit](double value) {
            return SignBlank(QuantityText(value)) + QLatin1Char(' ') + unit;
        };
        // Examples with minimum 2: stock 5 less 3 leaves 2, reported as the minimum reached. Stock
        // 5 less 4 leaves 1, below the minimum. Stock 2 less 5 leaves -3, reported as 3 missing
        // with 2 deliverable. A rest above the minimum gives nothing.
        if (r == minimum) {
            warn(GetText(Text::MinimumStockLevelHasBeen) + withUnit(minimum), title);
        } else if (r >= 0 && r <= minimum - 1) {
            warn(GetText(Text::StockHasFallenBelowMinimum) + "\n\n" + GetText(Text::Stock1162) +
                     withUnit(r) + "\n\n" + GetText(Text::MinimumStock) + withUnit(minimum),
                 title);
        } else if (r < 0) {
            // A stock that is already negative offers nothing deliverable.
            const double deliverable = stock < 0 ? 0.0 : stock;
            warn(GetText(Text::StockInsufficient) + "\n\n" + GetText(Text::Missing3014) +
                     withUnit(-r) + "\n\n" + GetText(Text::DeliverableQuantity) +
                     QStringLiteral(": ") + withUnit(deliverable),
                 title);
            shortOfStock = true;
        }
    }

    if (shortOfStock) {
        result.shortageQuestion = GetText(Text::DoYouWantCorrectDocument);
        result.shortageTitle = QStringLiteral("Artikel ") + lastItem;
    }
    return result;
}
