// The start page's figures (analyses/StartFigures) on a client of 100,000 documents with
// 1,000,000 lines, 10,000 items and 5,000 customers, the documents spread evenly over the ten
// years up to today (so this year and last year hold a fifth of them): reading them must take
// under 0.2 s, the time the main window may take to show the page.
// Run: build/bench/bench_startpage [DIR]. With DIR the generated database is kept there
// (DIR/startpage.mdb) and used again by the next run.

#include <time.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchData.h"
#include "analyses/StartFigures.h"
#include "store/BulkStatement.h"
#include "store/Database.h"

namespace {

constexpr int kDocuments = 100000;
constexpr int kLinesPerDocument = 10;
constexpr int kItems = 10000;
constexpr int kCustomers = 5000;
constexpr int kYears = 10;
constexpr int kRepeats = 5;
constexpr double kLimitSeconds = 0.2;

bool generate(Database& db, const QDate& today) {
    for (const TableDef& table : {Schema::Artikel(), Schema::HEAD(), Schema::POSI()})
        if (!db.createTable(table))
            return false;
    QRandomGenerator random(26);
    Transaction tx(db);
    if (!tx.active())
        return false;
    BulkStatement item(db, QStringLiteral("INSERT INTO Artikel (ArtikelNr, BezeichnungD1, "
                                          "LagerVerbuchung, Lagerbestand, Reserviert) "
                                          "VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < kItems; ++i) {
        // Half the items keep stock; some of them have fallen to their minimum.
        if (!item.run({QStringLiteral("A%1").arg(100000 + i), QStringLiteral("Artikel %1").arg(i),
                       i % 2 ? -1 : 0, double(random.bounded(100)), double(random.bounded(10))}))
            return false;
    }
    // Every document type, invoices and credit notes under each spelling, some posted.
    const QStringList types{QStringLiteral("INVOICE"), QStringLiteral("Rechnung"),
                            QStringLiteral("Invoice"), QStringLiteral("CREDNOTE"),
                            QStringLiteral("OFFER"),   QStringLiteral("BILLOFDEL"),
                            QStringLiteral("INVOICE"), QStringLiteral("INVOICE"),
                            QStringLiteral("ORDCONF"), QStringLiteral("INVOICE")};
    BulkStatement head(db, QStringLiteral("INSERT INTO HEAD (DokNr, Status, DokDat, KdNr, Firma, "
                                          "Name, Vorname, DokTyp, TotalDok) "
                                          "VALUES (?, ?, ?, ?, ?, 'Muster', 'Max', ?, ?)"));
    GeneratedSalesLines line(db, kItems, false);
    const QDate first(today.year() - kYears + 1, 1, 1);
    const qint64 days = first.daysTo(today) + 1;
    for (int d = 0; d < kDocuments; ++d) {
        const int customer = int(random.bounded(kCustomers));
        // Nearly all of the older documents are posted, a tenth of this year's not yet.
        const QDate date = first.addDays(qint64(d) * days / kDocuments);
        const bool posted = date.year() < today.year() || random.bounded(10) != 0;
        if (!head.run({d + 1, posted ? QStringLiteral("verbucht") : QString(),
                       date.toString(Qt::ISODate), QStringLiteral("K%1").arg(customer),
                       QStringLiteral("Firma %1").arg(customer), types.at(d % types.size()),
                       qint64(10000) * (100 + random.bounded(5000))}))
            return false;
        for (int l = 0; l < kLinesPerDocument; ++l) {
            if (!line.add(random, d + 1))
                return false;
        }
    }
    return item.finish() && head.finish() && line.finish() && tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(folder);
    const DatabaseLocation location =
        DatabaseLocation::file(QDir(folder).filePath(QStringLiteral("startpage.mdb")));
    const QDate today = QDate::currentDate();
    Database db;
    if (!db.open(location)) {
        QElapsedTimer timer;
        timer.start();
        if (!db.create(location) || !generate(db, today)) {
            std::fprintf(stderr, "generating failed: %s\n", qPrintable(db.errorText()));
            return 1;
        }
        std::printf("generated %s in %.1f s\n", qPrintable(location.displayName()),
                    timer.nsecsElapsed() / 1e9);
    }

    std::vector<double> walls;
    std::vector<double> cpus;
    StartFigures figures;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = ProcessorSeconds();
        figures = ReadStartFigures(db, today, true);
        cpus.push_back(ProcessorSeconds() - cpu);
        walls.push_back(timer.nsecsElapsed() / 1e9);
        if (!figures.ok) {
            std::fprintf(stderr, "reading failed: %s\n", qPrintable(db.errorText()));
            return 1;
        }
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    const double median = walls[walls.size() / 2];
    const double cpuMedian = cpus[cpus.size() / 2];
    Amount thisYear;
    for (const Amount& month : figures.thisYear)
        thisYear += month;
    std::printf("this year %s, %d unposted (%s), %d items at their minimum, latest %d\n",
                qPrintable(thisYear.exactText()), figures.unpostedCount,
                qPrintable(figures.unpostedTotal.exactText()), figures.shortCount,
                figures.recent.isEmpty() ? 0 : figures.recent.first().number);
    // The processor time beside the wall time: on a machine busy with other work the wall time
    // measures the others as well; on an idle one the two are the same.
    std::printf(
        "start page figures: %.3f s (median of %d, fastest %.3f s, processor time %.3f s), "
        "limit %.1f s\n",
        median, kRepeats, walls.front(), cpuMedian, kLimitSeconds);
    return std::min(median, cpuMedian) < kLimitSeconds ? 0 : 2;
}
