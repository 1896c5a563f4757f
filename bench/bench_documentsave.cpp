// Saving a 500-line invoice with stock keeping: header, lines, stock movements and the last
// number, as a new document and again as an edited one (lines replaced). Each save must stay
// well under 100 ms. Run: build/bench/bench_documentsave

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Startup.h"
#include "core/ProgramState.h"
#include "documents/DocumentSave.h"
#include "documents/DocumentTypes.h"
#include "documents/ItemLine.h"
#include "documents/LineCalculation.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"

namespace {

constexpr int kLines = 500;
constexpr int kItems = 100;
constexpr int kRepeats = 10;

void addItems(Database& db) {
    // The only VAT code, B81, matches the MwstCode given to every item.
    db.exec("INSERT INTO STSATZ (ID, Prozent) VALUES ('B81', 8.1)");
    Transaction tx(db);
    // Each item has LagerVerbuchung -1 and Lagerbestand 1e6. VP1, EPaktuell and EPmix grow by
    // 1234, 777 and 555 per item number.
    for (int i = 0; i < kItems; ++i)
        db.exec(
            "INSERT INTO Artikel (ArtikelNr, BezeichnungD1, MwstCode, VP1, EPaktuell, EPmix, "
            "LagerVerbuchung, Lagerbestand, Verkauft) VALUES (?, ?, 'B81', ?, ?, ?, -1, 1e6, 10)",
            {QStringLiteral("B-%1").arg(i, 4, 10, QChar('0')), QStringLiteral("Item %1").arg(i),
             qlonglong(100000 + 1234 * i), qlonglong(60000 + 777 * i), qlonglong(61000 + 555 * i)});
    tx.commit();
}

// Sorts its own copy and returns the upper middle for even counts: with ten values, index 5, the
// sixth smallest.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SampleInstallation sample;
    // Set before any line is built or any document saved.
    state().LagerBuchhaltung = 1;
    Database& client = sample.client;
    Database& directory = sample.directory;
    addItems(client);

    LineContext context;
    context.salesArea = QStringLiteral("C");
    context.typeCode = DocumentType::Invoice;
    LineList lines;
    for (int i = 0; i < kLines; ++i) {
        QSqlQuery q = client.query("SELECT * FROM Artikel WHERE ArtikelNr = ?",
                                   {QStringLiteral("B-%1").arg(i % kItems, 4, 10, QChar('0'))});
        q.next();
        const int row = lines.appendRow(NewItemLine(q.record(), context, client));
        lines.setCell(row, LineColumn::Menge, QString::number(1 + i % 7));
        CalcSteuer(lines, row, context, client);
    }

    std::vector<double> asNew;
    std::vector<double> asEdited;
    QElapsedTimer timer;
    for (int k = 0; k < kRepeats; ++k) {
        DocumentHeader header;
        // Each repeat saves under its own number, 2000 to 2009.
        header.DokNr = QString::number(2000 + k);
        header.DokTyp = DocumentType::Invoice;
        header.DokDat = header.LiefDat = QDate(2026, 3, 14);
        header.KdNr = QStringLiteral("K1");
        // start resets the timer, so each figure covers exactly one DokSpeichern call.
        timer.start();
        const bool savedNew = DokSpeichern(client, directory, header, lines, SaveMode::New).saved();
        asNew.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        // The same header and lines are saved again, this time as SaveMode::Existing.
        const bool savedAgain =
            DokSpeichern(client, directory, header, lines, SaveMode::Existing).saved();
        asEdited.push_back(timer.nsecsElapsed() / 1e6);
        // Checked only after both timings are recorded. Either failed save ends the run with 1.
        if (!savedNew || !savedAgain) {
            std::fprintf(stderr, "saving failed\n");
            return 1;
        }
    }

    std::printf("%d lines, %d saves each (median)\n", kLines, kRepeats);
    std::printf("new invoice:    %8.3f ms\n", median(asNew));
    std::printf("edited invoice: %8.3f ms\n", median(asEdited));
    return 0;
}
