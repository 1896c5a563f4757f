/*
 * Builds the window that lists one item's sales lines. The constructor stores the item number and
 * descriptions and builds the widgets with the filter it was given. Each run of build asks
 * BuildSalesItemsDetails for that stored item under the current filter, so a changed filter keeps
 * the same item.
 */
#include "analyses/ui/frmUmsProArtikelDetail.h"

#include "analyses/SalesPerItem.h"
#include "core/ProgramState.h"
#include "platform/HelpTopics.h"

namespace {

// These are indices into setup.columns in the same order; keyColumn and narrowableColumns select
// columns by them.
enum Column { KdNr, Firma, VornameName, DokDat, DokNr, Menge, Einheit, BetragMitMwSt };

ReportWindow::Setup itemDetailSetup() {
    ReportWindow::Setup setup;
    setup.table = QStringLiteral("SalesItemsDetails");
    setup.columns = {{"KdNr", 1083},        {"Firma", 1087},
                     {"VornameName", 1369}, {"DokDat", 1364, false, false, true},
                     {"DokNr", 1444},       {"Menge", 1392, true},
                     {"Einheit", 2305},     {"BetragMitMwSt", 1428, true}};
    // Equal values follow the date; the list opens by customer and date.
    setup.keyColumn = DokDat;
    setup.firstOrder = QStringLiteral("KdNr COLLATE UNOCASE, DokDat");
    setup.orientation = ListOrientation::Portrait;
    setup.narrowableColumns = {Firma, VornameName};
    setup.exportFileName = QStringLiteral("SalesItemsDetails.txt");
    return setup;
}

}  // namespace

frmUmsProArtikelDetail::frmUmsProArtikelDetail(const SalesFilter& filter, const QString& artNr,
                                               const QStringList& descriptions, QWidget* parent)
    : SalesWindow(itemDetailSetup(), {1000, 2500, 2300, 1300, 1000, 1000, 500, 1300}, 0, nullptr,
                  HelpTopic::frmUmsProArtikel, parent),
      artNr_(artNr),
      descriptions_(descriptions) {
    setObjectName(QStringLiteral("frmUmsProArtikelDetail"));
    buildWidgets(filter);
}

SalesRun frmUmsProArtikelDetail::build(Database& db, const SalesFilter& filter) {
    return BuildSalesItemsDetails(db, filter, artNr_);
}

QString frmUmsProArtikelDetail::captionBase() const {
    // Each description is trimmed and the joined text is trimmed again, so an empty last
    // description leaves no trailing space: {"Screw ", " M4", ""} gives "Screw M4" after the item
    // number.
    QStringList named;
    for (const QString& line : descriptions_)
        named.append(line.trimmed());
    return state().clientName + QStringLiteral(" - ") + artNr_ + QStringLiteral(": ") +
           named.join(QLatin1Char(' ')).trimmed();
}
