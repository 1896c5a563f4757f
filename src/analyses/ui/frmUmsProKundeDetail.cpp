/*
 * Builds the window that lists one customer's sales lines. The constructor keeps the customer
 * number, composes a display name and runs buildWidgets with the filter passed in. build asks
 * BuildSalesClientsDetails for the stored customer under the current filter.
 */
#include "analyses/ui/frmUmsProKundeDetail.h"

#include "analyses/SalesPerCustomer.h"
#include "core/ProgramState.h"
#include "platform/HelpTopics.h"

namespace {

// These are indices into setup.columns, in its order, for keyColumn and narrowableColumns.
enum Column { DokDat, Menge, Einheit, ArtNr, ArtBez, VP, EP, HSpanne, Marge };

ReportWindow::Setup customerDetailSetup() {
    ReportWindow::Setup setup;
    setup.table = QStringLiteral("SalesClientsDetails");
    setup.columns = {{"DokDat", 1364, false, false, true},
                     {"Menge", 1392, true},
                     {"Einheit", 1395},
                     {"ArtNr", 1386},
                     {"ArtBez", 1201},
                     {"VP", 1157, true},
                     {"EP", 1156, true},
                     {"HSpanne", 3304, true},
                     {"Marge", 3306, true}};
    setup.keyColumn = DokDat;
    // The lines as written: by date and document.
    setup.firstOrder = QStringLiteral("rowid");
    setup.orientation = ListOrientation::Portrait;
    setup.narrowableColumns = {ArtBez};
    setup.exportFileName = QStringLiteral("SalesClientsDetails.txt");
    return setup;
}

}  // namespace

frmUmsProKundeDetail::frmUmsProKundeDetail(const SalesFilter& filter, const QString& kdNr,
                                           const QString& firma, const QString& name,
                                           const QString& vorname, QWidget* parent)
    : SalesWindow(customerDetailSetup(), {1300, 700, 700, 1000, 2000, 1200, 1200, 1300, 800}, 0,
                  nullptr, HelpTopic::frmUmsProKunde, parent),
      kdNr_(kdNr) {
    setObjectName(QStringLiteral("frmUmsProKundeDetail"));
    // named_ starts with the trimmed company, and a non-empty name adds ", Name Vorname", so "Acme
    // ", "Meier", "Anna" gives "Acme, Meier Anna".
    named_ = firma.trimmed();
    if (!name.trimmed().isEmpty())
        named_ += QStringLiteral(", ") + name.trimmed() + QLatin1Char(' ') + vorname.trimmed();
    buildWidgets(filter);
}

SalesRun frmUmsProKundeDetail::build(Database& db, const SalesFilter& filter) {
    return BuildSalesClientsDetails(db, filter, kdNr_);
}

// named_ is trimmed again because an empty first name leaves a trailing space: "Acme", "Meier", ""
// is stored as "Acme, Meier " and shows as "Acme, Meier".
QString frmUmsProKundeDetail::captionBase() const {
    return state().clientName + QStringLiteral(" - ") + kdNr_ + QStringLiteral(": ") +
           named_.trimmed();
}
