// Lists with real data volumes: 100,000 addresses and 100,000 items. Measures, for each list,
// opening to the first screen, applying a "contains" filter and sorting by a column.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_lists

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <cstdio>

#include "BenchData.h"
#include "app/ProgramState.h"
#include "masterdata/ui/FilterFrame.h"
#include "masterdata/ui/ListWindow.h"
#include "store/Database.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int kRows = 100000;

ListDefinition addresses() {
    ListDefinition d;
    d.kind = "bench-addresses";
    d.table = "Adressen";
    d.keyField = "KundenNr";
    d.columns = {{"KundenNr", 1083},
                 {"Firma", 1087},
                 {"Name", 1086},
                 {"Vorname", 1085},
                 {"Strasse", 1089},
                 {"PLZ", 1116},
                 {"Ort", 1117},
                 {"Land", 1093},
                 {"Telefon1", 1099},
                 {"eMail", 1095},
                 {"Bearbeitung", 1128, FilterType::Date}};
    d.titleText = 1082;
    d.layoutFile = "Kunden.grd";
    return d;
}

ListDefinition items() {
    ListDefinition d;
    d.kind = "bench-items";
    d.table = "Artikel";
    d.keyField = "ArtikelNr";
    d.columns = {{"ArtikelNr", 1146},
                 {"BezeichnungD1", 1147},
                 {"BezeichnungD2", 1186},
                 {"Lagerbestand", 1188, FilterType::Number, false, true},
                 {"VP1", 1190, FilterType::Number, true},
                 {"VP2", 1191, FilterType::Number, true}};
    d.titleText = 1180;
    d.layoutFile = "Artikel.grd";
    return d;
}

class BenchList : public ListWindow {
public:
    explicit BenchList(const ListDefinition& d) : ListWindow(d) { finishOpening(); }
};

double ms(QElapsedTimer& t) {
    const double v = t.nsecsElapsed() / 1e6;
    t.restart();
    return v;
}

void run(const char* name, const ListDefinition& definition, int filterColumn, const QString& value,
         int sortColumn) {
    QElapsedTimer t;
    t.start();
    BenchList list(definition);
    list.show();
    QApplication::processEvents();
    const double open = ms(t);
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
        "%s: open %.0f ms, filter (%d rows) %.0f ms, sort filtered %.0f ms, "
        "sort all %.0f ms\n",
        name, open, filtered, filter, sort, sortAll);
    list.close();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    TestEnvironment env;
    env.installProgram();
    state().DBName = "Mand_1.mdb";
    {
        Database db;
        db.open(env.dataDirectory() + "/Mand_1.mdb");
        QElapsedTimer t;
        t.start();
        GenerateAddresses(db, kRows);
        GenerateItems(db, kRows);
        std::printf("generated %d addresses and %d items in %.0f ms\n", kRows, kRows,
                    t.nsecsElapsed() / 1e6);
    }
    run("addresses", addresses(), 6, "ürich", 1);
    run("items", items(), 1, "Meier", 4);
    return 0;
}
