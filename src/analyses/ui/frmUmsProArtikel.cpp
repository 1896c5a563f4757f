/*
 * Builds the per-item sales list window. itemSetup describes the SalesItems table and its columns.
 * The constructor hands that setup to SalesWindow and builds the widgets over the
 * first-to-last-document range. build fills the table through BuildSalesItems. detailsAllowed
 * refuses rows whose quantity is zero, and openDetails opens a frmUmsProArtikelDetail for the
 * current row's item with the same filter.
 */
#include "analyses/ui/frmUmsProArtikel.h"

#include "analyses/SalesPerItem.h"
#include "analyses/ui/frmUmsProArtikelDetail.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/HelpTopics.h"

namespace {

// The enumerators are indices into setup.columns and must keep its order, because keyColumn,
// narrowableColumns and currentValue all pick columns by these numbers.
enum Column { ArtNr, ArtBez1, ArtBez2, ArtBez3, Menge, Einheit, VP, EP, HSpanne, Marge };

ReportWindow::Setup itemSetup() {
    ReportWindow::Setup setup;
    setup.table = QStringLiteral("SalesItems");
    setup.columns = {{"ArtNr", 1386},         {"ArtBez1", 1147},
                     {"ArtBez2", 1186},       {"ArtBez3", 1187},
                     {"Menge", 1392, true},   {"Einheit", 1395},
                     {"VP", 1157, true},      {"EP", 1156, true},
                     {"HSpanne", 3304, true}, {"Marge", 3306, true, false, false, true}};
    setup.keyColumn = ArtNr;
    setup.orientation = ListOrientation::Landscape;
    setup.narrowableColumns = {ArtBez1, ArtBez2, ArtBez3};
    setup.exportFileName = QStringLiteral("SalesItems.txt");
    return setup;
}

}  // namespace

frmUmsProArtikel::frmUmsProArtikel(QWidget* parent)
    : SalesWindow(itemSetup(), {1000, 2500, 2000, 2000, 800, 700, 1400, 1400, 1450, 1000}, 3309,
                  "cmdVerkaeufe", HelpTopic::frmUmsProArtikel, parent) {
    setObjectName(QStringLiteral("frmUmsProArtikel"));
    buildWidgets(firstToLastDocument(), 562);
}

SalesRun frmUmsProArtikel::build(Database& db, const SalesFilter& filter) {
    return BuildSalesItems(db, filter);
}

QString frmUmsProArtikel::captionBase() const {
    return state().clientName + QStringLiteral(" - ") + GetText(Text::SalesItemService);
}

// An item that sold nothing in the period has no lines to show.
bool frmUmsProArtikel::detailsAllowed() const {
    return currentValue(Menge).toDouble() != 0;
}

void frmUmsProArtikel::openDetails() {
    // The three description cells travel as one list, and the detail window joins them into its
    // caption.
    openDetailWindow(new frmUmsProArtikelDetail(
        filter(), currentValue(ArtNr),
        {currentValue(ArtBez1), currentValue(ArtBez2), currentValue(ArtBez3)}, this));
}
