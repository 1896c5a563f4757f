#include <QtTest>

#include <QSqlQuery>
#include <QTemporaryDir>

#include "accounting/ReportTable.h"

// The order a report shows after a click on a heading, its total row kept last.
class ReportTableTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    Database db_;
    const QList<ReportColumn> columns_{{"KdNr", 1525}, {"Firma", 1526}, {"VP", 1157, true}};

    QStringList keysIn(const QString& orderBy, const QString& totalKey) {
        const ReportQuery q = ReportRowsQuery(QStringLiteral("Report"), columns_, orderBy,
                                              QStringLiteral("KdNr"), totalKey);
        QSqlQuery rows = db_.query(q.sql, q.values);
        QStringList keys;
        while (rows.next())
            keys.append(rows.value(0).toString());
        return keys;
    }

private slots:
    void initTestCase() {
        QVERIFY(db_.create(dir_.filePath(QStringLiteral("report.db"))));
        QVERIFY(db_.exec(QStringLiteral("CREATE TABLE Report (KdNr TEXT, Firma TEXT, VP REAL)")));
        const QList<QVariantList> rows{{"Total", "zzzz", 0.0},
                                       {"K2", "alpha", 10.0},
                                       {"K1", "Beta", 50.0},
                                       {"K3", "beta", -5.0}};
        for (const QVariantList& row : rows)
            QVERIFY(db_.exec(QStringLiteral("INSERT INTO Report VALUES (?, ?, ?)"), row));
    }

    void order_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("totalKey");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("text, ties by key")
            << 1 << "Total" << QStringList{"K2", "K1", "K3", "Total"};
        QTest::newRow("number") << 2 << "Total" << QStringList{"K3", "K2", "K1", "Total"};
        QTest::newRow("key") << 0 << "Total" << QStringList{"K1", "K2", "K3", "Total"};
        QTest::newRow("without total row") << 2 << "" << QStringList{"K3", "Total", "K2", "K1"};
        QTest::newRow("without total row, text")
            << 0 << "" << QStringList{"K1", "K2", "K3", "Total"};
    }
    void order() {
        QFETCH(int, column);
        QFETCH(QString, totalKey);
        QTEST(keysIn(ReportOrderClause(columns_[column], columns_[0]), totalKey), "keys");
    }

    void clearing() {
        QVERIFY(ClearWorkTable(db_, QStringLiteral("Report")));
        QCOMPARE(keysIn(QStringLiteral("KdNr"), QString()), QStringList());
        QVERIFY(ClearWorkTable(db_, QStringLiteral("NoSuchTable")));
    }
};

QTEST_MAIN(ReportTableTest)
#include "tst_reporttable.moc"
