/*
 * Tests how ReportRowsQuery and ReportOrderClause order a work table named Report, and how
 * ClearWorkTable empties it. Rows get rowids 1–5 in insert order. The row whose rowid is passed as
 * totalRowId stays last whatever the order, and -1 means there is no total row. The slots run in
 * declaration order, so the clearing tests come after the order tests.
 */
#include <QtTest>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "accounting/ReportTable.h"
#include "support/TestLocations.h"

// The order a report shows after a click on a heading, its total row kept last.
class ReportTableTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    TestLocations locations_{dir_.path()};
    Database db_;
    // Only VP is created as a Real column; KdNr is the key used to break ties.
    const QList<ReportColumn> columns_{{"KdNr", 1525}, {"Firma", 1526}, {"VP", 1157, true}};

    QStringList keysIn(const QString& orderBy, qint64 totalRowId) {
        const ReportQuery q =
            ReportRowsQuery(QStringLiteral("Report"), columns_, orderBy, totalRowId);
        QSqlQuery rows = db_.query(q.sql, q.values);
        QStringList keys;
        while (rows.next())
            keys.append(rows.value(0).toString());
        return keys;
    }

private slots:
    void initTestCase() {
        QVERIFY(db_.create(locations_.fresh(QStringLiteral("report"))));
        QVERIFY(db_.createTable(TableDef{QStringLiteral("Report"),
                                         {{QStringLiteral("KdNr")},
                                          {QStringLiteral("Firma")},
                                          {QStringLiteral("VP"), FieldKind::Real}},
                                         {}}));
        // The first row is the total row; "Total" in the last is an ordinary key.
        const QList<QVariantList> rows{{"Total", "zzzz", 0.0},
                                       {"K2", "alpha", 10.0},
                                       {"K1", "Beta", 50.0},
                                       {"K3", "beta", -5.0},
                                       {"Total", "Alpha", 20.0}};
        for (const QVariantList& row : rows)
            QVERIFY(db_.exec(
                QStringLiteral("INSERT INTO Report (KdNr, Firma, VP) VALUES (?, ?, ?)"), row));
    }

    void order_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<qint64>("totalRowId");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("text, ties by key")
            << 1 << qint64(1) << QStringList{"K2", "Total", "K1", "K3", "Total"};
        QTest::newRow("number") << 2 << qint64(1)
                                << QStringList{"K3", "K2", "Total", "K1", "Total"};
        QTest::newRow("key") << 0 << qint64(1) << QStringList{"K1", "K2", "K3", "Total", "Total"};
        QTest::newRow("without total row")
            << 2 << qint64(-1) << QStringList{"K3", "Total", "K2", "Total", "K1"};
        QTest::newRow("without total row, text")
            << 0 << qint64(-1) << QStringList{"K1", "K2", "K3", "Total", "Total"};
    }
    void order() {
        QFETCH(int, column);
        QFETCH(qint64, totalRowId);
        QTEST(keysIn(ReportOrderClause(columns_[column], columns_[0]), totalRowId), "keys");
    }

    // An item numbered "Total" keeps its place by its value; the total row is told by rowid.
    void keyReadingTotal() {
        const ReportQuery q = ReportRowsQuery(QStringLiteral("Report"), columns_,
                                              ReportOrderClause(columns_[2], columns_[0]), 1);
        QSqlQuery rows = db_.query(q.sql, q.values);
        QList<qint64> ids;
        // The column after the report columns holds the rowid.
        while (rows.next())
            ids.append(rows.value(int(columns_.size())).toLongLong());
        QCOMPARE(ids, (QList<qint64>{4, 2, 5, 3, 1}));
    }

    void clearing() {
        QVERIFY(ClearWorkTable(db_, QStringLiteral("Report")));
        QCOMPARE(keysIn(QStringLiteral("KdNr"), -1), QStringList());
        // A table that does not exist also counts as cleared.
        QVERIFY(ClearWorkTable(db_, QStringLiteral("NoSuchTable")));
    }

    // A run's own temporary table goes with its window; the stored one of the name stays.
    void clearingTemporary() {
        const TableDef table{QStringLiteral("Report"), {{QStringLiteral("KdNr")}}, {}};
        // A temporary table of the same name hides the stored one. ClearWorkTable drops the
        // temporary table and leaves the stored one in place.
        QVERIFY(db_.recreateTemporaryTable(table));
        QVERIFY(db_.exec(QStringLiteral("INSERT INTO Report (KdNr) VALUES ('T1')")));
        QVERIFY(ClearWorkTable(db_, QStringLiteral("Report")));
        QVERIFY(!db_.temporaryTableExists(QStringLiteral("Report")));
        QVERIFY(db_.tableExists(QStringLiteral("Report")));
    }
};

QTEST_MAIN(ReportTableTest)
#include "tst_reporttable.moc"
