#include <QtTest>

#include "store/Database.h"
#include "store/SchemaSetup.h"
#include "support/TestEnvironment.h"

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void unicodeLikeIgnoresCase();
};

void TestDatabase::unicodeLikeIgnoresCase() {
    TestEnvironment env;
    Database db;
    QVERIFY(db.create(env.root() + "/x.mdb"));
    QVERIFY(CreateClientSchema(db));
    QVERIFY(
        db.exec("INSERT INTO Post (Ort, PLZ, Land) VALUES (?, ?, ?)", {"Zürich", "CH-8000", "CH"}));
    QCOMPARE(db.scalar("SELECT count(*) FROM Post WHERE Ort LIKE ?", {"zü%"}).toInt(), 1);
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
