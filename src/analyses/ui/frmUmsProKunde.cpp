/*
 * Builds the per-customer sales list window. customerSetup describes the SalesClients table and
 * its columns, and the constructor passes it to SalesWindow and builds the widgets over the
 * first-to-last-document range. build fills the table through BuildSalesClients, and openDetails
 * opens a frmUmsProKundeDetail for the current row.
 */
#include "analyses/ui/frmUmsProKunde.h"

#include "analyses/SalesPerCustomer.h"
#include "analyses/ui/frmUmsProKundeDetail.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/HelpTopics.h"

namespace {

// These are indices into setup.columns, kept in its order; keyColumn, narrowableColumns and
// currentValue select columns by them.
enum Column { KdNr, Firma, Name, Vorname, VP, EP, HSpanne, Marge };

ReportWindow::Setup customerSetup() {
    ReportWindow::Setup setup;
    setup.table = QStringLiteral("SalesClients");
    setup.columns = {{"KdNr", 1525},          {"Firma", 1526},      {"Name", 1527},
                     {"Vorname", 1528},       {"VP", 1157, true},   {"EP", 1156, true},
                     {"HSpanne", 3304, true}, {"Marge", 3306, true}};
    setup.keyColumn = KdNr;
    setup.orientation = ListOrientation::Portrait;
    setup.narrowableColumns = {Firma, Name};
    setup.exportFileName = QStringLiteral("SalesClients.txt");
    return setup;
}

}  // namespace

frmUmsProKunde::frmUmsProKunde(QWidget* parent)
    : SalesWindow(customerSetup(), {1000, 2000, 1500, 1000, 1300, 1300, 1450, 800}, 3307,
                  "cmdArtikel", HelpTopic::frmUmsProKunde, parent) {
    setObjectName(QStringLiteral("frmUmsProKunde"));
    buildWidgets(firstToLastDocument(), 563);
}

SalesRun frmUmsProKunde::build(Database& db, const SalesFilter& filter) {
    return BuildSalesClients(db, filter);
}

QString frmUmsProKunde::captionBase() const {
    return state().clientName + QStringLiteral(" - ") + GetText(Text::SalesCustomer);
}

// Firma, Name and Vorname go along only to make the detail window's caption, while its rows come
// from the customer number alone.
void frmUmsProKunde::openDetails() {
    openDetailWindow(new frmUmsProKundeDetail(filter(), currentValue(KdNr), currentValue(Firma),
                                              currentValue(Name), currentValue(Vorname), this));
}
