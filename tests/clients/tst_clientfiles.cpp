#include <QtTest>

#include <QDir>
#include <QFile>

#include "clients/ClientFiles.h"
#include "store/Database.h"
#include "store/FileStore.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/TestLocations.h"

namespace {

bool anyFile(const QString&) {
    return true;
}

QStringList conflictNames(const FileSyncOutcome& outcome) {
    QStringList names;
    for (const FileConflict& conflict : outcome.conflicts)
        names << conflict.name;
    return names;
}

}  // namespace

// Two workstations work on copies of one client's files kept in its database (on the server in
// the "_pg" run): what one changes reaches the other, and what both changed is left alone.
Q_DECLARE_METATYPE(FileConflictChoice)

class TestClientFiles : public QObject {
    Q_OBJECT

    TestEnvironment* env_ = nullptr;
    TestLocations* locations_ = nullptr;
    Database db_;
    QString desk1_;
    QString desk2_;

    FileSyncOutcome sync(const QString& desk) { return SyncFolderWithStore(db_, desk, anyFile); }

    // Both desks know Offerte.rtf; then desk 1 changes it to `first` and sends it, and desk 2
    // changes it to `second`: desk 2's sync that follows finds both changed.
    void changeOnBothDesks(const QByteArray& first, const QByteArray& second) {
        QVERIFY(WriteTestFile(desk1_ + "/Offerte.rtf", "{\\rtf1 alt}"));
        QVERIFY(sync(desk1_).ok);
        QVERIFY(sync(desk2_).ok);
        QTest::qSleep(20);
        QVERIFY(WriteTestFile(desk1_ + "/Offerte.rtf", first));
        QVERIFY(WriteTestFile(desk2_ + "/Offerte.rtf", second));
        QCOMPARE(sync(desk1_).sent, 1);
    }

private slots:
    void init() {
        env_ = new TestEnvironment;
        locations_ = new TestLocations(env_->root());
        QVERIFY(db_.create(locations_->fresh(QStringLiteral("files"))));
        desk1_ = env_->root() + QStringLiteral("/desk1");
        desk2_ = env_->root() + QStringLiteral("/desk2");
    }
    void cleanup() {
        db_.close();
        delete locations_;
        delete env_;
    }

    void changesTravelBothWays() {
        QVERIFY(WriteTestFile(desk1_ + "/Rechnung.rtf", "{\\rtf1 eins}"));
        QVERIFY(WriteTestFile(desk1_ + "/PDF/Rechnung 1000.pdf", QByteArray("%PDF\0\xff", 6)));
        FileSyncOutcome first = sync(desk1_);
        QVERIFY2(first.ok, qPrintable(first.error));
        QCOMPARE(first.sent, 2);

        FileSyncOutcome second = sync(desk2_);
        QCOMPARE(second.received, 2);
        QCOMPARE(ReadTestFile(desk2_ + "/PDF/Rechnung 1000.pdf"), QByteArray("%PDF\0\xff", 6));
        // Nothing changed: nothing moves.
        QCOMPARE(sync(desk1_).sent + sync(desk2_).received, 0);

        // A changed template and a removed archive file reach the first desk.
        QTest::qSleep(20);
        QVERIFY(WriteTestFile(desk2_ + "/Rechnung.rtf", "{\\rtf1 zwei}"));
        QVERIFY(QFile::remove(desk2_ + "/PDF/Rechnung 1000.pdf"));
        QCOMPARE(sync(desk2_).sent, 2);
        const FileSyncOutcome back = sync(desk1_);
        QCOMPARE(back.received, 2);
        QCOMPARE(ReadTestFile(desk1_ + "/Rechnung.rtf"), QByteArray("{\\rtf1 zwei}"));
        QVERIFY(!QFile::exists(desk1_ + "/PDF/Rechnung 1000.pdf"));
        const auto stored = FileStore(db_).list();
        QVERIFY(stored);
        QCOMPARE(stored->size(), 1);
        QCOMPARE(stored->first().version, 2);
    }

    // Both desks changed the same template: neither change is overwritten, both are told.
    void changesOnBothSidesAreKept() {
        changeOnBothDesks("{\\rtf1 von eins}", "{\\rtf1 von zwei}");
        const FileSyncOutcome second = sync(desk2_);
        QVERIFY(second.ok);
        QCOMPARE(conflictNames(second), QStringList({"Offerte.rtf"}));
        QCOMPARE(ReadTestFile(desk2_ + "/Offerte.rtf"), QByteArray("{\\rtf1 von zwei}"));
        QCOMPARE(*FileStore(db_).read("Offerte.rtf"), QByteArray("{\\rtf1 von eins}"));
        QCOMPARE(FileSyncNotices(second).size(), 1);

        // A file new on both desks with the same content is no conflict.
        QVERIFY(WriteTestFile(desk1_ + "/Brief.rtf", "{\\rtf1 gleich}"));
        QVERIFY(WriteTestFile(desk2_ + "/Brief.rtf", "{\\rtf1 gleich}"));
        QCOMPARE(sync(desk1_).sent, 1);
        QCOMPARE(conflictNames(sync(desk2_)), QStringList({"Offerte.rtf"}));
    }

    // The user settles a conflict either way: afterwards the chosen version stands on both
    // sides, the next sync moves nothing and names no conflict.
    void conflictsAreSettledAsChosen_data() {
        QTest::addColumn<FileConflictChoice>("choice");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("keep mine") << FileConflictChoice::KeepMine << QByteArray("{\\rtf1 zwei}");
        QTest::newRow("take theirs")
            << FileConflictChoice::TakeTheirs << QByteArray("{\\rtf1 eins}");
    }
    void conflictsAreSettledAsChosen() {
        QFETCH(FileConflictChoice, choice);
        QFETCH(QByteArray, kept);
        changeOnBothDesks("{\\rtf1 eins}", "{\\rtf1 zwei}");
        const FileSyncOutcome conflicted = sync(desk2_);
        QCOMPARE(conflicted.conflicts.size(), 1);
        // The question can name who wrote the other version.
        QCOMPARE(conflicted.conflicts.first().modifiedBy, FileStore::writer());
        QVERIFY(!conflicted.conflicts.first().modified.isEmpty());

        const FileSyncOutcome settled = SettleFolderConflict(db_, desk2_, "Offerte.rtf", choice);
        QVERIFY2(settled.ok, qPrintable(settled.error));
        QCOMPARE(ReadTestFile(desk2_ + "/Offerte.rtf"), kept);
        QCOMPARE(*FileStore(db_).read("Offerte.rtf"), kept);
        const FileSyncOutcome after = sync(desk2_);
        QVERIFY(after.conflicts.isEmpty());
        QCOMPARE(after.sent + after.received, 0);
        QCOMPARE(sync(desk1_).received, choice == FileConflictChoice::KeepMine ? 1 : 0);
        QCOMPARE(ReadTestFile(desk1_ + "/Offerte.rtf"), kept);
    }

    // A file removed here and changed there: keeping mine removes it there too.
    void removalKeptRemovesThere() {
        QVERIFY(WriteTestFile(desk1_ + "/Brief.rtf", "{\\rtf1 alt}"));
        QVERIFY(sync(desk1_).ok);
        QVERIFY(QFile::remove(desk1_ + "/Brief.rtf"));
        QVERIFY(SettleFolderConflict(db_, desk1_, "Brief.rtf", FileConflictChoice::KeepMine).ok);
        QVERIFY(!FileStore(db_).read("Brief.rtf"));
        QCOMPARE(sync(desk1_).sent, 0);
    }

    // A write that expects another version is refused and changes nothing.
    void staleWritesAreRefused() {
        FileStore store(db_);
        QCOMPARE(store.write("Logo.png", "a", 0).status, FileWriteStatus::Written);
        QCOMPARE(store.write("Logo.png", "b", 0).status, FileWriteStatus::Conflict);
        QCOMPARE(store.write("Logo.png", "c", 1).version, 2);
        QCOMPARE(store.remove("Logo.png", 1), FileWriteStatus::Conflict);
        QCOMPARE(*store.read("Logo.png"), QByteArray("c"));
        QCOMPARE(store.remove("Logo.png", 2), FileWriteStatus::Written);
        QVERIFY(!store.read("Logo.png"));
    }
};

QTEST_GUILESS_MAIN(TestClientFiles)
#include "tst_clientfiles.moc"
