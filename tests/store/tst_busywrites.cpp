#include <QtTest>

#include <atomic>
#include <functional>
#include <latch>
#include <thread>

#include "accounting/InventoryReport.h"
#include "accounting/StockReceipt.h"
#include "core/ProgramState.h"
#include "masterdata/ItemRecord.h"
#include "masterdata/ItemSave.h"
#include "masterdata/TaxAccounts.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"

// Another workstation holds the client database's write lock longer than our busy timeout,
// and lets it go while our change would still be running. A change whose BEGIN timed out must
// run none of its statements (they would go through one by one in autocommit once the lock
// is free) and must report the failure.

namespace {

using Change = std::function<bool(Database&)>;
using Unchanged = std::function<QVariant(Database&)>;

}  // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Unchanged)

class BusyWritesTest : public QObject {
    Q_OBJECT

private slots:
    void changeWhoseBeginTimedOutWritesNothing_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Unchanged>("probe");
        const Unchanged stockOf2001 = [](Database& db) {
            return db.scalar("SELECT Lagerbestand FROM Artikel WHERE ArtikelNr = '2001'");
        };
        QTest::newRow("stock receipt")
            << Change([](Database& db) { return ReceiveStock(db, "2001", "5", "10").ok(); })
            << stockOf2001;
        QTest::newRow("item save") << Change([](Database& db) {
            ItemRecord item;
            item.ArtikelNr = QStringLiteral("BUSY1");
            item.BezeichnungD1 = QStringLiteral("Busy");
            return WriteItem(db, item, -1, QString()) == ItemWriteResult::Written;
        }) << Unchanged([](Database& db) {
            return db.scalar("SELECT count(*) FROM Artikel WHERE ArtikelNr = 'BUSY1'");
        });
        QTest::newRow("inventory build")
            << Change([](Database& db) { return BuildInventory(db) >= 0; })
            << Unchanged([](Database& db) {
                   return db.scalar("SELECT count(*) FROM Inventory").toString() + "/" +
                          QString::number(db.tableExists("Inventory")) + "/" +
                          QString::number(db.temporaryTableExists("Inventory"));
               });
        QTest::newRow("tax accounts")
            << Change([](Database& db) { return RefreshTaxAccountList(db, AccountingData{}); })
            << Unchanged([](Database& db) {
                   QSqlQuery accounts = db.query("SELECT Konto FROM KONTEN ORDER BY rowid");
                   QStringList list;
                   while (accounts.next())
                       list << accounts.value(0).toString();
                   return list;
               });
    }
    void changeWhoseBeginTimedOutWritesNothing() {
        QFETCH(Change, change);
        QFETCH(Unchanged, probe);
        SampleInstallation in;
        state().LagerBuchhaltung = 1;
        Database db;
        QVERIFY(db.open(CurrentClientDatabase()));
        QVERIFY(db.exec("INSERT INTO KONTEN (Konto, Bezeichnung) VALUES ('1000', 'Kasse')"));
        const QVariant before = probe(db);

        // The other workstation: holds the lock for a second, then gives it up.
        std::latch locked(2);
        std::thread other([&locked, location = CurrentClientDatabase()] {
            Database otherDb;
            otherDb.open(location);
            otherDb.transaction();
            locked.arrive_and_wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            otherDb.commit();
        });
        locked.arrive_and_wait();
        QVERIFY(db.setBusyTimeout(600));
        const bool done = change(db);
        other.join();
        QVERIFY(!done);
        QCOMPARE(probe(db), before);
    }
};

QTEST_GUILESS_MAIN(BusyWritesTest)
#include "tst_busywrites.moc"
