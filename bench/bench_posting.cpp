// Posting and the collective invoice in a client database of 100,000 documents with 1,000,000
// lines: posting 1,000 ten-line invoices (marks and transaction file) must take seconds, the
// collective invoice over a year of one delivery address's delivery notes under a second.
// Then the posting window over 150,000 invoices and credit notes, every third one posted:
// selecting the 100,000 unposted ones (between posted ones) must take under a second, and
// posting them stay proportional to the rows.
// Run: build/bench/bench_posting (offscreen unless QT_QPA_PLATFORM says otherwise)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QSqlQuery>
#include <QTableView>
#include <cstdio>
#include <ctime>

#include "accounting/Posting.h"
#include "accounting/ui/frmVerbuchen.h"
#include "app/Startup.h"
#include "core/ProgramState.h"
#include "documents/CollectiveInvoice.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"

namespace {

constexpr int kDocuments = 100000;
constexpr int kLinesPerDocument = 10;
constexpr int kItems = 500;
constexpr int kPosted = 1000;
constexpr int kDeliveryAddresses = 50;
constexpr int kWindowDocuments = 150000;  // every third one posted
constexpr int kWindowLines = 2;

// Every fifth document an invoice, every fifth a delivery note to one of the delivery
// addresses, the rest offers; dates spread over 2025 and 2026.
bool generate(Database& db) {
    db.exec("DELETE FROM HEAD");
    db.exec("DELETE FROM POSI");
    db.exec("INSERT INTO STSATZ (ID, Prozent) VALUES ('B8', 8)");
    db.exec(
        "INSERT INTO Adressen (KundenNr, Firma, \"ABC-Kunde\", VPcode) VALUES "
        "('R1', 'Rechnung AG', 'C', '1'), ('L1', 'Lager AG', 'C', '1')");
    Transaction tx(db);
    if (!tx.active())
        return false;
    QSqlQuery item = db.prepare(
        "INSERT INTO Artikel (ArtikelNr, BezeichnungD1, MwstCode, VP1, ErtragsKonto) "
        "VALUES (?, 'Artikel', 'B8', ?, '3200')");
    for (int i = 0; i < kItems; ++i) {
        item.addBindValue(QStringLiteral("I%1").arg(i));
        item.addBindValue(qlonglong(10000 * (1 + i % 50)));
        item.exec();
    }
    QSqlQuery head = db.prepare(
        "INSERT INTO HEAD (DokNr, DokTyp, DokDat, LiefDat, KdNr, KdNrL, DebiKto, Firma) "
        "VALUES (?, ?, ?, ?, 'R1', ?, '1100', 'Rechnung AG')");
    QSqlQuery line = db.prepare(
        "INSERT INTO POSI (DokNr, ArtNr, ArtBez1, Menge, Mengeneinheit, BetragMitMwSt, "
        "ErtragsKonto) VALUES (?, ?, 'Artikel', ?, 'Stk', ?, '3200')");
    const QDate start(2025, 1, 1);
    for (int d = 0; d < kDocuments; ++d) {
        const QString type = d % 5 == 0 ? "INVOICE" : d % 5 == 1 ? "BILLOFDEL" : "OFFER";
        const QString date = start.addDays(d % 730).toString(Qt::ISODate);
        head.addBindValue(d + 1);
        head.addBindValue(type);
        head.addBindValue(date);
        head.addBindValue(date);
        head.addBindValue(QStringLiteral("L%1").arg(d % kDeliveryAddresses));
        if (!head.exec())
            return false;
        for (int l = 0; l < kLinesPerDocument; ++l) {
            line.addBindValue(d + 1);
            line.addBindValue(QStringLiteral("I%1").arg((d * 7 + l * 13) % kItems));
            line.addBindValue(1 + l % 4);
            line.addBindValue(qlonglong(108000 * (1 + l % 4)));
            if (!line.exec())
                return false;
        }
    }
    return tx.commit();
}

// Invoices (and every fourth a credit note) over 2025 and 2026, every third one posted, so
// that the unposted rows come two by two between posted ones; two lines each.
bool generateForWindow(Database& db) {
    Transaction tx(db);
    if (!tx.active())
        return false;
    db.exec("DELETE FROM HEAD");
    db.exec("DELETE FROM POSI");
    const bool head = db.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO HEAD (DokNr, DokTyp, Status, DokDat, KdNr, DebiKto, Firma, TotalDok) "
        "SELECT i, CASE WHEN i % 4 = 0 THEN 'CREDNOTE' ELSE 'INVOICE' END, "
        "CASE WHEN i % 3 = 0 THEN 'verbucht' ELSE '' END, "
        "date('2025-01-01', '+' || (i % 730) || ' days'), 'R1', '1100', 'Rechnung AG ' || i, "
        "216000 FROM n",
        {kWindowDocuments});
    const bool lines = db.exec(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO POSI (DokNr, ArtNr, ArtBez1, Menge, Mengeneinheit, BetragMitMwSt, "
        "ErtragsKonto) SELECT i / ? + 1, 'I' || (i % 500), 'Artikel', 1 + i % 4, 'Stk', "
        "108000 * (1 + i % 4), '3200' FROM n",
        {kWindowDocuments * kWindowLines - 1, kWindowLines});
    return head && lines && tx.commit();
}

// Wall time, and the processor time of this process (the machine may be shared), since the
// last call.
struct Lap {
    double wallMs;
    double cpuMs;
};

Lap lap(QElapsedTimer& timer) {
    static std::clock_t cpu = std::clock();
    const std::clock_t now = std::clock();
    const Lap value{timer.nsecsElapsed() / 1e6, double(now - cpu) * 1000.0 / CLOCKS_PER_SEC};
    cpu = now;
    timer.restart();
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SampleInstallation sample;
    Database& client = sample.client;
    QElapsedTimer timer;
    timer.start();
    if (!generate(client)) {
        std::printf("generating failed: %s\n", qPrintable(client.errorText()));
        return 1;
    }
    std::printf("generated %d documents, %d lines in %.1f s\n", kDocuments,
                kDocuments * kLinesPerDocument, timer.elapsed() / 1000.0);

    // A delivery address's notes of 2026 (every fifth document to one of fifty addresses).
    timer.start();
    const CollectiveInvoiceOutcome invoice = BuildCollectiveInvoice(
        client, {"R1", "L1", QDate(2026, 1, 1), QDate(2026, 12, 31), "Rechnung"});
    const double collective = timer.nsecsElapsed() / 1e6;
    std::printf("collective invoice over a year: %d lines in %.1f ms\n",
                int(invoice.fill.lines.size()), collective);
    if (invoice.result != CollectiveInvoiceResult::Ready)
        std::printf("  (not ready: %d)\n", int(invoice.result));

    QList<int> numbers;
    for (int d = 0; numbers.size() < kPosted; d += 5)
        numbers.append(d + 1);
    timer.start();
    const PostingOutcome posted = PostDocuments(client, sample.directory, numbers);
    const double posting = timer.nsecsElapsed() / 1e6;
    std::printf("posting %d invoices of %d lines: %.0f ms (result %d, %d posted)\n", kPosted,
                kLinesPerDocument, posting, int(posted.result), int(posted.posted.size()));

    timer.start();
    if (!generateForWindow(client)) {
        std::printf("generating failed: %s\n", qPrintable(client.errorText()));
        return 1;
    }
    std::printf("generated %d invoices and credit notes (every third posted) in %.1f s\n",
                kWindowDocuments, timer.elapsed() / 1000.0);
    timer.start();
    lap(timer);
    frmVerbuchen window;
    window.show();
    QApplication::processEvents();
    const Lap opening = lap(timer);
    std::printf("posting window opened with %d rows: %.0f ms (processor %.0f ms)\n",
                window.rowCount(), opening.wallMs, opening.cpuMs);
    window.selectAllUnposted();
    const Lap selecting = lap(timer);
    QApplication::processEvents();
    const Lap painting = lap(timer);
    const int selected = int(window.selectedRows().size());
    const Lap counting = lap(timer);
    std::printf(
        "selecting all unposted: %d rows in %d ranges: %.0f ms (processor %.0f ms), "
        "repainted in %.0f ms, counted again in %.0f ms\n",
        selected, int(window.grid()->selectionModel()->selection().size()), selecting.wallMs,
        selecting.cpuMs, painting.wallMs, counting.wallMs);
    window.post();
    QApplication::processEvents();
    const Lap postingAll = lap(timer);
    const int postedNow =
        client.scalar("SELECT COUNT(*) FROM HEAD WHERE Status = 'verbucht'").toInt();
    std::printf(
        "posting them from the window: %.0f ms (processor %.0f ms; %d of %d documents "
        "posted)\n",
        postingAll.wallMs, postingAll.cpuMs, postedNow, kWindowDocuments);
    return posted.result == PostingResult::Posted && collective < 1000 && posting < 10000 &&
                   selected == kWindowDocuments - kWindowDocuments / 3 && selecting.wallMs < 1000 &&
                   postedNow == kWindowDocuments
               ? 0
               : 1;
}
