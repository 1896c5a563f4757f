/*
 * Reads each shipped .grd layout from the source tree's data/shipped folder and compares it with
 * its table's definition from Schema. The layout must list every field of the table in the table's
 * order. Every column must be visible and at least 40 wide.
 */
#include <QtTest>

#include "platform/GridLayoutFile.h"
#include "store/Schema.h"

// The address and item lists' shipped layouts against the tables they show.
class TestShippedGridLayouts : public QObject {
    Q_OBJECT
private slots:
    void shippedLayoutsListEveryFieldInTableOrder_data();
    void shippedLayoutsListEveryFieldInTableOrder();
};

void TestShippedGridLayouts::shippedLayoutsListEveryFieldInTableOrder_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::newRow("address list") << "Kunden.grd"
                                  << "Adressen";
    QTest::newRow("item list") << "Artikel.grd"
                               << "Artikel";
}

void TestShippedGridLayouts::shippedLayoutsListEveryFieldInTableOrder() {
    QFETCH(QString, file);
    QFETCH(QString, table);
    QString error;
    // TEST_SOURCE_DIR is a string literal, so it joins the folder literal at compile time; on a
    // failed read the error text becomes the failure message.
    const std::optional<GridLayout> layout =
        ReadGridLayout(QStringLiteral(TEST_SOURCE_DIR "/data/shipped/") + file, &error);
    QVERIFY2(layout.has_value(), qPrintable(error));
    const TableDef* def = Schema::find(table);
    QVERIFY(def);
    QStringList expected;
    for (const FieldDef& field : def->fields)
        expected << field.name;
    QStringList listed;
    // A hidden or narrow column fails with its field name as the message.
    for (const GridColumnLayout& column : layout->columns) {
        listed << column.field;
        QVERIFY(column.visible);
        QVERIFY2(column.width >= 40, qPrintable(column.field));
    }
    // The whole lists are compared, so a missing, extra or reordered field fails alike.
    QCOMPARE(listed, expected);
}

QTEST_GUILESS_MAIN(TestShippedGridLayouts)
#include "tst_shippedgridlayouts.moc"
