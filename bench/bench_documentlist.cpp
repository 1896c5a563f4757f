// The document list with real data volumes: 100,000 documents with 1,000,000 lines. Measures
// opening to the first screen, filtering by date (the date index), by company ("beginnt mit"),
// sorting by date and by company, and reading every row of a filtered list as printing does.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_documentlist

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "documents/DocumentList.h"
#include "documents/ui/frmDokListe.h"
#include "masterdata/ui/FilterFrame.h"
#include "platform/LocaleValues.h"
#include "store/Database.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kDocuments = 100000;
constexpr int kLinesPerDocument = 10;

// Returns the milliseconds since the last start or restart and then restarts, so consecutive calls
// time consecutive steps.
double ms(QElapsedTimer& t) {
    const double v = t.nsecsElapsed() / 1e6;
    t.restart();
    return v;
}

// Documents 1..n over about three years, companies from a short list with a serial number,
// ten lines each.
void generate(Database& db) {
    Transaction tx(db);
    // Both tables are emptied inside the same transaction as the inserts, so the counts below hold
    // whatever the client database held before.
    db.exec("DELETE FROM HEAD");
    db.exec("DELETE FROM POSI");
    // The recursive CTE counts i from 1 to kDocuments. Dates are 2024-01-01 plus i % 1000 days,
    // which runs up to 2026-09-26, and every seventh document is posted. i = 1005 gives
    // 2024-01-06, KdNr 11005 and Firma "Müller AG 1005".
    db.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO HEAD (DokNr, Status, DokBezeichnung, DokTyp, DokDat, LiefDat, KdNr, Firma, "
        "Name, Vorname, TotalDok) "
        "SELECT i, CASE WHEN i % 7 = 0 THEN 'verbucht' ELSE '' END, 'Rechnung', 'INVOICE', "
        "date('2024-01-01', '+' || (i % 1000) || ' days'), "
        "date('2024-01-01', '+' || (i % 1000) || ' days'), 10000 + i % 5000, "
        "CASE i % 5 WHEN 0 THEN 'Müller' WHEN 1 THEN 'Meier' WHEN 2 THEN 'Huber' "
        "WHEN 3 THEN 'Zürcher' ELSE 'Schmid' END || ' AG ' || i, 'Name ' || i, 'Vorname', "
        "i * 1000 FROM n",
        {kDocuments});
    // i runs from 0 to 999999 and DokNr is i / 10 + 1, so each document gets ten lines: i = 25
    // goes to document 3 with ArtNr A25, Menge 1 and BetragMitMwSt 100000.
    db.exec(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO POSI (DokNr, ArtNr, ArtBez1, Menge, VP, BetragMitMwSt, Buchungstyp) "
        "SELECT i / ? + 1, 'A' || (i % 997), 'Artikel ' || (i % 997), 1 + i % 5, 100000, "
        "100000 * (1 + i % 5), 'INVOICE' FROM n",
        {kDocuments * kLinesPerDocument - 1, kLinesPerDocument});
    tx.commit();
}

void filter(frmDokListe& list, const char* field, int op, const QString& value) {
    FilterFrame* frame = list.filterFrame();
    const int column = DocumentListColumn(QString::fromLatin1(field)) + 1;
    frame->columnChoice(0)->setCurrentIndex(column);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the
    // signal is emitted by hand for the frame to take up the column.
    emit frame->columnChoice(0)->activated(column);
    frame->operatorChoice(0)->setCurrentIndex(op);
    frame->valueField(0)->setText(value);
    list.applyFilter();
    // Lets the list handle pending updates before the caller reads the timer.
    QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    TestEnvironment env;
    env.installProgram();
    state().DBName = "Mand_1.mdb";
    state().locale = ReadLocaleValues(QLocale(QLocale::German, QLocale::Switzerland));
    {
        // This connection goes out of scope before the list is built.
        Database db;
        db.open(env.dataDirectory() + "/Mand_1.mdb");
        QElapsedTimer t;
        t.start();
        generate(db);
        std::printf("generated %d documents with %d lines in %.0f ms\n", kDocuments,
                    kDocuments * kLinesPerDocument, t.nsecsElapsed() / 1e6);
    }
    QElapsedTimer t;
    t.start();
    frmDokListe list(nullptr);
    list.show();
    QApplication::processEvents();
    const double open = ms(t);
    // Day offsets 882 to 999 fall on or after 1 June 2026. Each offset occurs 100 times among the
    // 100,000 documents, so 11,800 rows match.
    filter(list, "DokDat", 4, QStringLiteral("1.6.2026"));  // >=
    const double byDate = ms(t);
    const int dated = list.recordCount();
    list.sortByColumn(DocumentListColumn(QStringLiteral("Firma")));
    QApplication::processEvents();
    const double sortFiltered = ms(t);
    int read = 0;
    QSqlQuery all = list.allRows();
    while (all.next())
        ++read;
    const double allRows = ms(t);
    list.removeFilter();
    QApplication::processEvents();
    // Restarted so that removing the previous filter is not counted in the company filter time.
    t.restart();
    // Only i % 5 == 0 gives a Firma beginning with "Mü", so 20,000 rows match.
    filter(list, "Firma", 1, QStringLiteral("Mü"));  // beginnt mit
    const double byCompany = ms(t);
    const int companies = list.recordCount();
    list.removeFilter();
    QApplication::processEvents();
    t.restart();
    list.sortByColumn(DocumentListColumn(QStringLiteral("DokDat")));
    QApplication::processEvents();
    const double sortByDate = ms(t);
    list.sortByColumn(DocumentListColumn(QStringLiteral("Firma")));
    QApplication::processEvents();
    const double sortByCompany = ms(t);
    std::printf(
        "documents: open %.0f ms, filter by date (%d rows) %.0f ms, sort them by company %.0f "
        "ms, read all %d rows %.0f ms, filter by company (%d rows) %.0f ms, sort all by date "
        "%.0f ms, sort all by company %.0f ms\n",
        open, dated, byDate, sortFiltered, read, allRows, companies, byCompany, sortByDate,
        sortByCompany);
    list.close();
    return 0;
}
