#include <QtTest>

#include <atomic>
#include <functional>
#include <latch>
#include <thread>

#include "accounting/InventoryReport.h"
#include "accounting/StockReceipt.h"
#include "app/Startup.h"
#include "core/ProgramState.h"
#include "masterdata/ItemRecord.h"
#include "masterdata/ItemSave.h"
#include "masterdata/TaxAccounts.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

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
            << Change([](Database& db) { return ReceiveStock(db, "2001", "5", "10"); })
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
                          db.scalar("SELECT count(*) FROM sqlite_master").toString();
               });
        QTest::newRow("tax accounts")
            << Change([](Database& db) { return RefreshTaxAccountList(db, AccountingData{}); })
            << Unchanged([](Database& db) {
                   return db.scalar("SELECT group_concat(Konto) FROM KONTEN");
               });
    }
    void changeWhoseBeginTimedOutWritesNothing() {
        QFETCH(Change, change);
        QFETCH(Unchanged, probe);
        TestEnvironment env;
        env.installProgram();
        ResolveDataAndClient();
        state().LagerBuchhaltung = 1;
        ScriptedDialogs dialogs;
        Database db;
        QVERIFY(db.open(CurrentClientDatabase()));
        QVERIFY(db.exec("INSERT INTO KONTEN (Konto, Bezeichnung) VALUES ('1000', 'Kasse')"));
        const QVariant before = probe(db);

        // The other workstation: holds the lock for a second, then gives it up.
        std::latch locked(2);
        std::thread other([&locked, path = CurrentClientDatabase().path()] {
            Database otherDb;
            otherDb.open(path);
            otherDb.exec("BEGIN IMMEDIATE");
            locked.arrive_and_wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            otherDb.exec("COMMIT");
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
