// Document arithmetic on a 500-line document: the totals, one edited cell (its line and the
// totals), and re-pricing every line for a new address. Each must stay well under 100 ms.
// Run: build/bench/bench_documents

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

#include "app/Startup.h"
#include "core/ProgramState.h"
#include "documents/DocumentTotals.h"
#include "documents/ItemLine.h"
#include "documents/LineCalculation.h"
#include "documents/LineList.h"
#include "documents/Repricing.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"

namespace {

constexpr int kLines = 500;
constexpr int kItems = 100;
constexpr int kRepeats = 20;

void addItems(Database& db) {
    // Four VAT codes with their rates. The items cycle through them by i % 4.
    const char* codes[] = {"B81", "B26", "B38", "B0"};
    const double rates[] = {8.1, 2.6, 3.8, 0};
    for (int k = 0; k < 4; ++k)
        db.exec("INSERT INTO STSATZ (ID, Prozent) VALUES (?, ?)",
                {QString::fromLatin1(codes[k]), rates[k]});
    // Only the item inserts share a transaction. The STSATZ rows are written before it.
    Transaction tx(db);
    for (int i = 0; i < kItems; ++i)
        db.exec(
            "INSERT INTO Artikel (ArtikelNr, BezeichnungD1, MwstCode, VP1, VP2, EPaktuell, "
            "ErtragsKonto, \"Rabattgewähren\") VALUES (?, ?, ?, ?, ?, ?, '3200', -1)",
            {QStringLiteral("B-%1").arg(i, 4, 10, QChar('0')), QStringLiteral("Item %1").arg(i),
             QString::fromLatin1(codes[i % 4]), qlonglong(100000 + 1234 * i),
             qlonglong(90000 + 1111 * i), qlonglong(60000 + 777 * i)});
    tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SampleInstallation sample;
    Database& db = sample.client;
    addItems(db);

    LineContext context;
    context.salesArea = QStringLiteral("C");
    context.discount = QStringLiteral("3");
    LineList lines;
    // Each line takes item i % kItems, so each of the 100 items appears five times. Row 137 uses
    // B-0037 (code B26) with quantity 1 + 137 % 7 = 5.
    for (int i = 0; i < kLines; ++i) {
        QSqlQuery q = db.query("SELECT * FROM Artikel WHERE ArtikelNr = ?",
                               {QStringLiteral("B-%1").arg(i % kItems, 4, 10, QChar('0'))});
        q.next();
        const int row = lines.appendRow(NewItemLine(q.record(), context, db));
        lines.setCell(row, LineColumn::Menge, QString::number(1 + i % 7));
        // Runs after the quantity is set, so the line is computed with it.
        CalcSteuer(lines, row, context, db);
    }

    QElapsedTimer timer;
    timer.start();
    DocumentTotals totals;
    // Averaged over kRepeats runs, a mean rather than a median.
    for (int k = 0; k < kRepeats; ++k)
        totals = CalcTotals(lines);
    const double totalsMs = timer.nsecsElapsed() / 1e6 / kRepeats;

    timer.restart();
    for (int k = 0; k < kRepeats; ++k) {
        // The quantity 2 + k differs on every repeat, so each pass recomputes the middle row, 250,
        // with a new value.
        lines.setCell(kLines / 2, LineColumn::Menge, QString::number(2 + k));
        CalcSteuer(lines, kLines / 2, context, db);
        totals = CalcTotals(lines);
    }
    const double editMs = timer.nsecsElapsed() / 1e6 / kRepeats;

    // Price level 2 is set before AdjustVP. The repricing runs once and is not averaged.
    context.priceLevel = QStringLiteral("2");
    timer.restart();
    totals = AdjustVP(lines, context, QStringLiteral("NONE"), db);
    const double repriceMs = timer.nsecsElapsed() / 1e6;

    std::printf("%d lines, %lld groups, total %s\n", kLines, qlonglong(totals.groups.size()),
                qPrintable(totals.total.display('.', '\'')));
    std::printf("CalcTotals:                   %8.3f ms\n", totalsMs);
    std::printf("one cell: CalcSteuer + totals: %8.3f ms\n", editMs);
    std::printf("AdjustVP of every line:        %8.3f ms\n", repriceMs);
    return 0;
}
