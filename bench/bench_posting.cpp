// Posting and the collective invoice in a client database of 100,000 documents with 1,000,000
// lines: posting 1,000 three-line invoices (marks and transaction file) must take seconds, the
// collective invoice over a year of one delivery address's delivery notes under a second.
// Run: build/bench/bench_posting

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <cstdio>

#include "accounting/Posting.h"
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
    QSqlQuery item(db.connection());
    item.prepare(
        "INSERT INTO Artikel (ArtikelNr, BezeichnungD1, MwstCode, VP1, ErtragsKonto) "
        "VALUES (?, 'Artikel', 'B8', ?, '3200')");
    for (int i = 0; i < kItems; ++i) {
        item.addBindValue(QStringLiteral("I%1").arg(i));
        item.addBindValue(qlonglong(10000 * (1 + i % 50)));
        item.exec();
    }
    QSqlQuery head(db.connection());
    head.prepare(
        "INSERT INTO HEAD (DokNr, DokTyp, DokDat, LiefDat, KdNr, KdNrL, DebiKto, Firma) "
        "VALUES (?, ?, ?, ?, 'R1', ?, '1100', 'Rechnung AG')");
    QSqlQuery line(db.connection());
    line.prepare(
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
    return posted.result == PostingResult::Posted && collective < 1000 && posting < 10000 ? 0 : 1;
}
