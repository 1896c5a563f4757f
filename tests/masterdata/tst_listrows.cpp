#include <QtTest>

#include <QApplication>
#include <QBrush>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSqlQuery>
#include <QTableView>

#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ItemList.h"
#include "masterdata/ListRowsModel.h"
#include "masterdata/ui/FilterFrame.h"
#include "masterdata/ui/ListWindow.h"
#include "masterdata/ui/frmArtikelliste.h"
#include "masterdata/ui/frmKunden.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/SqlNames.h"
#include "support/NumberedItems.h"
#include "support/SampleInstallation.h"
#include "support/TestFiles.h"

namespace {

constexpr int kItems = 100000;
const char* const kSaveArgument = "--save";

// Item numbers A100001 ... A200000: sorted by number, row r holds A(100001 + r).
QString itemNumber(int row) {
    return QStringLiteral("A%1").arg(100001 + row);
}

// One save as the document code does it into client 1 of the data directory `dataPath`: a write
// transaction, a change and a new row, commit. The short busy timeout makes a lock held by a
// reader show at once instead of after 10 s.
bool saveOnce(const QString& dataPath, const QString& newNumber, QString* error) {
    Database db;
    if (!db.open(ClientDatabaseLocation(dataPath, QStringLiteral("Mand_1.mdb"))) ||
        !db.setBusyTimeout(200)) {
        *error = db.errorText();
        return false;
    }
    Transaction tx(db);
    const bool saved =
        tx.active() &&
        db.exec("UPDATE Artikel SET BezeichnungD1 = ? WHERE ArtikelNr = ?",
                {QStringLiteral("saved %1").arg(newNumber), itemNumber(kItems / 2)}) &&
        db.exec("INSERT INTO Artikel (ArtikelNr, BezeichnungD1) VALUES (?, ?)",
                {newNumber, QStringLiteral("new")}) &&
        tx.commit();
    if (!saved)
        *error = db.errorText();
    return saved;
}

// The item list with several rows selectable, row 1 not selectable and odd rows coloured.
class MultiList : public ListWindow {
public:
    MultiList() : ListWindow(definition()) { finishOpening(); }
    static ListDefinition definition() {
        ListDefinition d = ItemListDefinition();
        d.kind = QStringLiteral("multi-test");
        d.multiSelection = true;
        return d;
    }
    bool rowSelectable(int row) const override { return row != 1; }
    QColor rowColour(int row) const override { return row % 2 ? QColor(Qt::red) : QColor(); }
};

}  // namespace

class TestListRows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void rowsInSelectionOrder_data();
    void rowsInSelectionOrder();
    void multiSelectionAndAllRows();
    void openListLetsOthersSave_data();
    void openListLetsOthersSave();
    void columnsHiddenAndLayoutKeptOnClose();
    void shippedLayoutsShowWholeHeadings();

private:
    SampleInstallation* sample_ = nullptr;
};

void TestListRows::initTestCase() {
    sample_ = new SampleInstallation;
    QVERIFY(ReplaceItemsWithNumbered(kItems));
}

void TestListRows::cleanupTestCase() {
    delete sample_;
}

void TestListRows::rowsInSelectionOrder_data() {
    QTest::addColumn<QString>("sortField");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("number");
    QTest::newRow("by number, first row") << "ArtikelNr" << 0 << itemNumber(0);
    QTest::newRow("by number, end of a page") << "ArtikelNr" << 255 << itemNumber(255);
    QTest::newRow("by number, next page") << "ArtikelNr" << 256 << itemNumber(256);
    QTest::newRow("by number, last row") << "ArtikelNr" << kItems - 1 << itemNumber(kItems - 1);
    // Stock is the item's serial number modulo 50: 2000 items per stock value.
    QTest::newRow("by stock, next page") << "Lagerbestand" << 256 << itemNumber(50 * 257 - 1);
    QTest::newRow("by stock, next stock") << "Lagerbestand" << 2000 << itemNumber(0);
}

void TestListRows::rowsInSelectionOrder() {
    QFETCH(QString, sortField);
    QFETCH(int, row);
    QFETCH(QString, number);
    Database db;
    QVERIFY(db.open(CurrentClientDatabase()));
    ListRowsModel model(db, ItemListDefinition());
    FilterCondition generated;
    generated.where = SqlName(QStringLiteral("ArtikelNr")) + QStringLiteral(" LIKE ?");
    generated.values = {QStringLiteral("A%")};
    QVERIFY(model.select(&generated, sortField));
    QCOMPARE(model.rowCount(), kItems);
    QCOMPARE(model.index(row, 0).data().toString(), number);
    QCOMPARE(model.rowOf(model.rowId(row)), row);
    QCOMPARE(db.scalar("SELECT ArtikelNr FROM Artikel WHERE rowid = ?", {model.rowId(row)}),
             QVariant(number));
}

// Selections and the all-rows query reach beyond the pages the grid has read.
void TestListRows::multiSelectionAndAllRows() {
    MultiList list;
    const int rows = list.recordCount();
    QVERIFY(rows >= kItems);
    list.selectRows({rows - 1, 300, 0, 1, 2, 3});
    QCOMPARE(list.selectedRows(), QList<int>({0, 2, 3, 300, rows - 1}));
    const QList<qint64> ids = list.selectedRowIds();
    QCOMPARE(ids.size(), 5);
    QCOMPARE(ids.at(3), list.model()->rowId(300));
    list.selectRows({});
    list.selectRowIds({ids.at(4), ids.at(0)});
    QCOMPARE(list.selectedRows(), QList<int>({0, rows - 1}));
    QVERIFY(!(list.model()->flags(list.model()->index(1, 0)) & Qt::ItemIsSelectable));
    QCOMPARE(list.model()->index(3, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
             QColor(Qt::red));
    QVERIFY(!list.model()->index(2, 0).data(Qt::BackgroundRole).isValid());

    // Every row, in the list's order, with the grid's fields or with chosen ones.
    QSqlQuery all = list.allRows();
    int count = 0;
    bool inOrder = true;
    while (all.next()) {
        inOrder = inOrder && all.value(list.definition().columns.size()).toLongLong() ==
                                 list.model()->rowId(count);
        ++count;
    }
    QCOMPARE(count, rows);
    QVERIFY(inOrder);
    QSqlQuery chosen = list.allRows({QStringLiteral("BezeichnungD1")});
    QVERIFY(chosen.next());
    QCOMPARE(chosen.value(0).toString(), QStringLiteral("Artikel 1"));
}

void TestListRows::openListLetsOthersSave_data() {
    QTest::addColumn<bool>("middle");        // the grid scrolled to the middle of the list
    QTest::addColumn<bool>("otherProcess");  // the save comes from another workstation
    QTest::newRow("first rows, other window") << false << false;
    QTest::newRow("middle, other window") << true << false;
    QTest::newRow("first rows, other workstation") << false << true;
    QTest::newRow("middle, other workstation") << true << true;
}

void TestListRows::openListLetsOthersSave() {
    QFETCH(bool, middle);
    QFETCH(bool, otherProcess);
    frmArtikelliste list;
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    const int before = list.recordCount();
    QVERIFY(before >= kItems);
    if (middle)
        QVERIFY(list.selectKey(itemNumber(kItems / 2)));
    QApplication::processEvents();  // the grid paints its rows

    const QString newNumber = QStringLiteral("B %1").arg(QTest::currentDataTag());
    QString error;
    if (otherProcess) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(),
                     {kSaveArgument, state().DataPath, newNumber});
        QVERIFY(writer.waitForFinished(30000));
        error = QString::fromUtf8(writer.readAllStandardError());
        QVERIFY2(writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0,
                 qPrintable(error));
    } else {
        QVERIFY2(saveOnce(state().DataPath, newNumber, &error), qPrintable(error));
    }

    // Refreshed, the list shows the saved row and the changed one.
    list.refresh();
    QCOMPARE(list.recordCount(), before + 1);
    QVERIFY(list.selectKey(newNumber));
    QVERIFY(list.selectKey(itemNumber(kItems / 2)));
    const QModelIndex current = list.grid()->currentIndex();
    QCOMPARE(list.model()->index(current.row(), 1).data().toString(),
             QStringLiteral("saved %1").arg(newNumber));
}

// Started with "--save <data directory> <item number>", the program is the other workstation: it
// saves once and exits with 0 when the save went through.
int main(int argc, char** argv) {
    if (argc == 4 && qstrcmp(argv[1], kSaveArgument) == 0) {
        QCoreApplication app(argc, argv);
        QString error;
        if (saveOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), &error))
            return 0;
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QApplication app(argc, argv);
    TestListRows test;
    return QTest::qExec(&test, argc, argv);
}

// Columns are hidden and shown from the headings' menu (never the last one); closing a list whose
// layout changed asks, and Yes keeps the layout for the next opening, No lets it go, Cancel stays.
void TestListRows::columnsHiddenAndLayoutKeptOnClose() {
    ScriptedDialogs& dialogs = sample_->dialogs;
    const QString layoutFile = ResolveFileName(CurrentDataFolder(), QStringLiteral("Artikel.grd"));
    const auto actionNamed = [](QMenu* menu, const QString& caption) -> QAction* {
        for (QAction* action : menu->actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    };
    QString caption;
    {
        frmArtikelliste list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(!list.layoutChanged());
        // Ctrl+F goes to the filter's first value.
        list.grid()->setFocus();
        QTest::keyClick(&list, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(list.filterFrame()->valueField(0)->hasFocus());
        QMenu* menu = list.columnMenu();
        QCOMPARE(menu->actions().size(), list.definition().columns.size());
        caption = list.model()->headerData(2, Qt::Horizontal).toString().trimmed();
        QAction* third = actionNamed(menu, caption);
        QVERIFY(third && third->isChecked());
        third->setChecked(false);
        QVERIFY(list.grid()->isColumnHidden(2));
        QVERIFY(list.layoutChanged());

        dialogs.clear();
        dialogs.answer(MsgResult::Cancel);
        list.close();
        QVERIFY(list.isVisible());
        QVERIFY(dialogs.shown(GetText(Text::ColumnLayoutListChangedOrder)));
        dialogs.answer(MsgResult::Yes);
        list.close();
        QVERIFY(!list.isVisible());
    }
    const QByteArray kept = ReadTestFile(layoutFile);
    {
        frmArtikelliste list;
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(list.grid()->isColumnHidden(2));
        QVERIFY(!list.layoutChanged());
        // All but one hidden: the one left cannot be hidden.
        QMenu* menu = list.columnMenu();
        QAction* last = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isChecked() && last)
                action->setChecked(false);
            else if (action->isChecked())
                last = action;
        }
        QMenu* again = list.columnMenu();
        const QList<QAction*> shown = [again] {
            QList<QAction*> checked;
            for (QAction* action : again->actions())
                if (action->isChecked())
                    checked << action;
            return checked;
        }();
        QCOMPARE(shown.size(), 1);
        QVERIFY(!shown.first()->isEnabled());
        actionNamed(again, caption)->setChecked(true);
        QVERIFY(!list.grid()->isColumnHidden(2));
        QVERIFY(list.grid()->columnWidth(2) > 0);

        dialogs.clear();
        dialogs.answer(MsgResult::No);
        list.close();
        QVERIFY(!list.isVisible());
        QVERIFY(dialogs.shown(GetText(Text::ColumnLayoutListChangedOrder)));
    }
    QCOMPARE(ReadTestFile(layoutFile), kept);
}

// The layouts a new installation ships leave room for every column's heading.
void TestListRows::shippedLayoutsShowWholeHeadings() {
    const auto check = [](ListWindow& list) {
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QHeaderView* header = list.grid()->horizontalHeader();
        const QFontMetrics metrics(header->font());
        for (int column = 0; column < list.definition().columns.size(); ++column) {
            if (header->isSectionHidden(column))
                continue;  // hidden by an earlier case
            const QString caption = list.model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(header->sectionSize(column) >= metrics.horizontalAdvance(caption) + 12,
                     qPrintable(caption));
        }
    };
    frmArtikelliste items;
    check(items);
    frmKunden addresses;
    check(addresses);
}

#include "tst_listrows.moc"
