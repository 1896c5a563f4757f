// Lists with real data volumes: 100,000 addresses and 100,000 items. Measures, for each list,
// opening to the first screen, jumping to the row in the middle, applying a "contains" filter
// and sorting by a column.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_lists [SERVER]
// With SERVER "postgresql://[user@]host[:port]/database", a database without data of ours, the
// sample data directory is copied there and the lists work on the server.

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <cstdio>

#include "BenchData.h"
#include "app/Startup.h"
#include "core/ProgramState.h"
#include "masterdata/ui/FilterFrame.h"
#include "masterdata/ui/ListWindow.h"
#include "masterdata/ui/frmArtikelliste.h"
#include "masterdata/ui/frmKunden.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int kRows = 100000;

double ms(QElapsedTimer& t) {
    const double v = t.nsecsElapsed() / 1e6;
    t.restart();
    return v;
}

template <typename List>
void run(const char* name, const QString& middleKey, int filterColumn, const QString& value,
         int sortColumn) {
    QElapsedTimer t;
    t.start();
    List list;
    list.show();
    QApplication::processEvents();
    const double open = ms(t);
    list.selectKey(middleKey);
    QApplication::processEvents();
    const double middle = ms(t);
    list.filterFrame()->columnChoice(0)->setCurrentIndex(filterColumn + 1);
    emit list.filterFrame()->columnChoice(0)->activated(filterColumn + 1);
    list.filterFrame()->operatorChoice(0)->setCurrentIndex(2);  // contains / <>
    list.filterFrame()->valueField(0)->setText(value);
    t.restart();
    list.applyFilter();
    QApplication::processEvents();
    const double filter = ms(t);
    const int filtered = list.recordCount();
    list.sortByColumn(sortColumn);
    QApplication::processEvents();
    const double sort = ms(t);
    list.removeFilter();
    list.sortByColumn(sortColumn);
    QApplication::processEvents();
    const double sortAll = ms(t);
    std::printf(
        "%s: open %.0f ms, middle row %.0f ms, filter (%d rows) %.0f ms, sort filtered %.0f ms, "
        "sort all %.0f ms\n",
        name, open, middle, filtered, filter, sort, sortAll);
    list.close();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    TestEnvironment env;
    env.installProgram();
    QString error;
    if (argc > 1 &&
        !UseSampleDataOnServer(QString::fromLocal8Bit(argv[1]), env.dataDirectory(), &error)) {
        std::fprintf(stderr, "copying the sample data failed: %s\n", qPrintable(error));
        return 1;
    }
    ResolveDataAndClient();
    dialogs.clear();
    {
        Database db;
        if (!db.open(CurrentClientDatabase())) {
            std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
            return 1;
        }
        QElapsedTimer t;
        t.start();
        GenerateAddresses(db, kRows);
        GenerateItems(db, kRows);
        std::printf("generated %d addresses and %d items in %.0f ms\n", kRows, kRows,
                    t.nsecsElapsed() / 1e6);
    }
    run<frmKunden>("addresses", "150000", 6, "ürich", 1);     // town contains; sort by company
    run<frmArtikelliste>("items", "A150000", 1, "Meier", 7);  // description contains; by stock
    return 0;
}
