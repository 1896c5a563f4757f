// The sales analyses over a year of 100,000 documents with 1,000,000 lines, 10,000 items and
// 5,000 customers: each analysis must take under 2 s and stay within twice the time of one
// hand-written aggregate query over the same rows, with the peak memory under 100 MB.
// Run: build/bench/bench_analyses [DIR | SERVER]. With DIR the generated database is kept there
// (DIR/analyses.mdb) and used again by the next run, so other queries can be timed on it. A
// SERVER "postgresql://[user@]host[:port]/database" gets the rows in its schema
// "bench_analyses", kept the same way.

#include <sys/resource.h>
#include <time.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchData.h"
#include "analyses/SalesPerCustomer.h"
#include "analyses/SalesPerItem.h"
#include "store/BulkStatement.h"
#include "store/Database.h"

namespace {

constexpr int kDocuments = 100000;
constexpr int kLinesPerDocument = 10;
constexpr int kLines = kDocuments * kLinesPerDocument;
constexpr int kItems = 10000;
constexpr int kCustomers = 5000;
constexpr int kRepeats = 3;

const SalesFilter kYear{QDate(2025, 1, 1), QDate(2025, 12, 31), false};

bool generate(Database& db) {
    for (const TableDef& table : {Schema::Artikel(), Schema::HEAD(), Schema::POSI()})
        if (!db.createTable(table))
            return false;
    QRandomGenerator random(16);
    Transaction tx(db);
    if (!tx.active())
        return false;
    BulkStatement item(db, QStringLiteral("INSERT INTO Artikel (ArtikelNr, BezeichnungD1, "
                                          "MengenEinheitD) VALUES (?, ?, 'Stk')"));
    for (int i = 0; i < kItems; ++i) {
        if (!item.run({QStringLiteral("A%1").arg(100000 + i), QStringLiteral("Artikel %1").arg(i)}))
            return false;
    }
    // Invoices and credit notes under every spelling a header may hold, some posted.
    const QStringList types{QStringLiteral("INVOICE"), QStringLiteral("Rechnung"),
                            QStringLiteral("Invoice"), QStringLiteral("CREDNOTE")};
    BulkStatement head(
        db, QStringLiteral(
                "INSERT INTO HEAD (DokNr, Status, DokDat, KdNr, Firma, Name, Vorname, DokTyp) "
                "VALUES (?, ?, ?, ?, ?, 'Muster', 'Max', ?)"));
    GeneratedSalesLines line(db, kItems, true);
    const QDate first(2025, 1, 1);
    for (int d = 0; d < kDocuments; ++d) {
        const int customer = int(random.bounded(kCustomers));
        const QString type = types.at(d % 10 == 9 ? 3 : int(random.bounded(3)));
        if (!head.run({d + 1, random.bounded(2) ? QStringLiteral("verbucht") : QString(),
                       first.addDays(d * 365 / kDocuments).toString(Qt::ISODate),
                       QStringLiteral("K%1").arg(customer),
                       QStringLiteral("Firma %1").arg(customer), type}))
            return false;
        for (int l = 0; l < kLinesPerDocument; ++l) {
            if (!line.add(random, d + 1))
                return false;
        }
    }
    return item.finish() && head.finish() && line.finish() && tx.commit();
}

struct Timing {
    double wall = -1;  // seconds, the median of the runs
    double cpu = -1;   // seconds of processor time, the median of the runs
};

// The processor time is printed besides the wall time: on a machine busy with other work the
// wall time measures the others as well.
Timing median(const std::function<bool()>& step) {
    std::vector<double> walls;
    std::vector<double> cpus;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = ProcessorSeconds();
        if (!step())
            return {};
        cpus.push_back(ProcessorSeconds() - cpu);
        walls.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    return {walls[walls.size() / 2], cpus[cpus.size() / 2]};
}

// The yardstick: one query that sums the figures per item in SQL.
bool aggregate(Database& db) {
    QSqlQuery q = db.query(QStringLiteral(
        "SELECT POSI.ArtNr, SUM(s * POSI.Menge), "
        "SUM(s * ROUND(CASE WHEN POSI.o_anz = 0 THEN POSI.VP ELSE POSI.o_anz END * POSI.Menge * "
        "(100 - POSI.Rabatt) / 100)), "
        "SUM(s * ROUND(CASE WHEN POSI.Marge = 0 THEN POSI.EP ELSE POSI.Marge END * POSI.Menge)) "
        "FROM (SELECT DokNr, CASE WHEN DokTyp IN ('CREDNOTE', 'Gutschrift', 'Credit note') "
        "THEN -1 ELSE 1 END AS s FROM HEAD WHERE DokDat >= '2025-01-01' AND DokDat <= "
        "'2025-12-31' AND DokTyp IN ('INVOICE', 'Rechnung', 'Invoice', 'CREDNOTE', "
        "'Gutschrift', 'Credit note')) AS h JOIN POSI ON POSI.DokNr = h.DokNr "
        "GROUP BY POSI.ArtNr"));
    int groups = 0;
    while (q.next())
        ++groups;
    return q.isActive() && groups > 0;
}

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString argument = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    DatabaseLocation location;
    if (DatabaseLocation::isServerUri(argument)) {
        const auto server = DatabaseLocation::server(argument, QStringLiteral("bench_analyses"));
        if (!server) {
            std::fprintf(stderr, "not a server: %s\n", qPrintable(argument));
            return 1;
        }
        location = *server;
    } else {
        QDir().mkpath(argument);
        location = DatabaseLocation::file(QDir(argument).filePath(QStringLiteral("analyses.mdb")));
    }
    const QString path = location.displayName();
    Database db;
    if (db.open(location)) {
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM POSI")).toInt() != kLines) {
            std::fprintf(stderr, "%s is not a database made by this benchmark\n", qPrintable(path));
            return 1;
        }
    } else {
        QElapsedTimer timer;
        timer.start();
        if (!db.create(location) || !generate(db)) {
            std::fprintf(stderr, "generating failed: %s\n", qPrintable(db.errorText()));
            return 1;
        }
        std::printf("generated %s in %.1f s (peak memory %ld MB)\n", qPrintable(path),
                    timer.nsecsElapsed() / 1e9, peakMegabytes());
    }

    SalesRun itemRun;
    SalesRun customerRun;
    const Timing items = median([&] { return (itemRun = BuildSalesItems(db, kYear)).ok; });
    const Timing customers =
        median([&] { return (customerRun = BuildSalesClients(db, kYear)).ok; });
    // Measured before the yardstick, whose GROUP BY sorts in memory.
    const long analysesPeak = peakMegabytes();
    const Timing yardstick = median([&] { return aggregate(db); });
    if (items.wall < 0 || customers.wall < 0 || yardstick.wall < 0) {
        std::fprintf(stderr, "a run failed: %s\n", qPrintable(db.errorText()));
        return 1;
    }
    std::printf("items: %d rows, customers: %d rows, totals %s and %s\n", itemRun.rows,
                customerRun.rows, qPrintable(itemRun.revenue.exactText()),
                qPrintable(customerRun.revenue.exactText()));
    std::printf("processor time: items %.2f s, customers %.2f s, aggregate %.2f s\n", items.cpu,
                customers.cpu, yardstick.cpu);
    std::printf(
        "ratio to aggregate: items %.2f, customers %.2f; peak memory %ld MB (%ld MB with "
        "the aggregate)\n",
        items.wall / yardstick.wall, customers.wall / yardstick.wall, analysesPeak,
        peakMegabytes());
    std::printf("analyses %d lines: items %.2f s, customers %.2f s, aggregate %.2f s\n", kLines,
                items.wall, customers.wall, yardstick.wall);
    return 0;
}
