#include <QtTest>

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>

#include "analyses/SalesPerCustomer.h"
#include "analyses/SalesPerItem.h"
#include "analyses/ui/frmUmsProArtikel.h"
#include "analyses/ui/frmUmsProArtikelDetail.h"
#include "analyses/ui/frmUmsProKunde.h"
#include "analyses/ui/frmUmsProKundeDetail.h"
#include "clients/ClientLocale.h"
#include "core/DateText.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "store/DataLocations.h"
#include "support/SampleInstallation.h"

namespace {

const QString kLongDescription = QStringLiteral("Beschreibung, die vierzig Zeichen lang ist");

struct Line {
    int dokNr;
    QString artNr;
    double menge;
    QString oAnz, vp;
    double rabatt;
    QString ep, marge, betrag;
};

qint64 ticks(const QString& amount) {
    return Amount::parse(amount).ticks();
}

}  // namespace

// The sales analyses per item and per customer over documents of 2031, apart from the
// sample client's own documents.
class SalesAnalysesTest : public QObject {
    Q_OBJECT
    SampleInstallation* sample_ = nullptr;
    Database db_;
    const SalesFilter year_{QDate(2031, 1, 1), QDate(2031, 12, 31), false};

    void addItem(const QString& number, const QString& description3 = QString()) {
        QVERIFY(db_.exec(QStringLiteral("INSERT INTO Artikel (ArtikelNr, BezeichnungD1, "
                                        "BezeichnungD3, MengenEinheitD) VALUES (?, ?, ?, 'Stk')"),
                         {number, QStringLiteral("Artikel ") + number, description3}));
    }
    void addHead(int dokNr, const QString& typ, const QString& date, const QString& kdNr,
                 const QString& firma, const QString& status) {
        QVERIFY(db_.exec(QStringLiteral("INSERT INTO HEAD (DokNr, DokTyp, DokDat, KdNr, Firma, "
                                        "Name, Vorname, VornameName, Status) "
                                        "VALUES (?, ?, ?, ?, ?, 'Muster', 'Max', 'Max Muster', ?)"),
                         {dokNr, typ, date, kdNr, firma, status}));
    }
    void addLine(const Line& l) {
        QVERIFY(
            db_.exec(QStringLiteral("INSERT INTO POSI (DokNr, ArtNr, ArtBez1, Menge, "
                                    "Mengeneinheit, o_anz, VP, Rabatt, EP, Marge, "
                                    "BetragMitMwSt) VALUES (?, ?, ?, ?, 'Stk', ?, ?, ?, ?, ?, ?)"),
                     {l.dokNr, l.artNr, kLongDescription.left(30), l.menge, ticks(l.oAnz),
                      ticks(l.vp), l.rabatt, ticks(l.ep), ticks(l.marge), ticks(l.betrag)}));
    }

    // Rows of a work table as "key: values" by rowid.
    QMap<QString, QVariantList> rowsOf(const QString& table, const QString& key,
                                       const QString& fields) {
        QMap<QString, QVariantList> rows;
        QSqlQuery q =
            db_.query(QStringLiteral("SELECT ") + key + QStringLiteral(", ") + fields +
                      QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY rowid"));
        while (q.next()) {
            QVariantList values;
            for (int i = 1; i < q.record().count(); ++i)
                values.append(q.value(i));
            rows.insert(q.value(0).toString(), values);
        }
        return rows;
    }

private slots:
    void initTestCase() {
        sample_ = new SampleInstallation;
        LoadClientLocaleValues();
        SetLanguage(0);
        QVERIFY(db_.open(CurrentClientDatabase()));
        addItem(QStringLiteral("T-1"), kLongDescription);
        for (const char* number : {"T-2", "T-3", "T-4", "Total", "T-5"})
            addItem(QString::fromLatin1(number));
        addHead(900001, QStringLiteral("INVOICE"), QStringLiteral("2031-03-01"),
                QStringLiteral("K-9"), QStringLiteral("Alpha AG"), QStringLiteral("verbucht"));
        addHead(900002, QStringLiteral("Gutschrift"), QStringLiteral("2031-03-05"),
                QStringLiteral("K-9"), QStringLiteral("Alpha AG"), QString());
        addHead(900003, QStringLiteral("Invoice"), QStringLiteral("2031-04-01"),
                QStringLiteral("k-10"), QStringLiteral("Beta GmbH"), QString());
        addHead(900004, QStringLiteral("Rechnung"), QStringLiteral("2031-05-01"),
                QStringLiteral("K-10"), QStringLiteral("Beta GmbH neu"), QStringLiteral("posted"));
        addHead(900005, QStringLiteral("OFFER"), QStringLiteral("2031-05-02"),
                QStringLiteral("K-9"), QStringLiteral("Alpha AG"), QString());
        addHead(900006, QStringLiteral("INVOICE"), QStringLiteral("2030-12-31"),
                QStringLiteral("K-9"), QStringLiteral("Alpha AG"), QString());
        // Invoice 10 x 20 at 10 % and credit note 2 x 20, weighted cost 12.
        addLine({900001, "T-1", 10, "20", "18", 10, "15", "12", "193.86"});
        addLine({900002, "T-1", 2, "20", "20", 0, "15", "12", "43.08"});
        // 2 x 25 at 20 % adds 40; no weighted cost uses EP; revenue 0 gives margin 0.
        addLine({900003, "T-2", 2, "25", "20", 20, "0", "0", "43.08"});
        addLine({900003, "T-3", 4, "10", "10", 0, "6", "0", "43.08"});
        addLine({900003, "Total", 1, "5", "5", 0, "0", "0", "5.39"});
        addLine({900004, "t-4", 3, "0", "0", 0, "2", "0", "0"});
        addLine({900005, "T-1", 100, "20", "20", 0, "15", "12", "2154"});
        addLine({900006, "T-1", 100, "20", "20", 0, "15", "12", "2154"});
    }
    void cleanupTestCase() {
        db_.close();
        delete sample_;
    }

    void itemSummary() {
        const SalesRun run = BuildSalesItems(db_, year_);
        QVERIFY(run.ok);
        const auto rows =
            rowsOf(QStringLiteral("SalesItems"), QStringLiteral("ArtNr"),
                   QStringLiteral("Menge, Einheit, VP, EP, HSpanne, round(Marge * 100) / 100"));
        QCOMPARE(rows.value("T-1"), (QVariantList{8.0, "Stk", 140.0, 96.0, 44.0, 31.43}));
        QCOMPARE(rows.value("T-2"), (QVariantList{2.0, "Stk", 40.0, 0.0, 40.0, 100.0}));
        QCOMPARE(rows.value("T-3"), (QVariantList{4.0, "Stk", 40.0, 24.0, 16.0, 40.0}));
        QCOMPARE(rows.value("T-4"), (QVariantList{3.0, "Stk", 0.0, 6.0, -6.0, 0.0}));
        QCOMPARE(rows.value("T-5"), (QVariantList{0.0, "Stk", 0.0, 0.0, 0.0, 0.0}));
        // Every item has a row, the total row comes last, and the item numbered "Total" is
        // an item like the others.
        QCOMPARE(db_.scalar("SELECT COUNT(*) FROM SalesItems").toInt(),
                 db_.scalar("SELECT COUNT(*) FROM Artikel").toInt() + 1);
        QCOMPARE(db_.scalar("SELECT MAX(rowid) FROM SalesItems").toLongLong(), run.totalRowId);
        QCOMPARE(
            db_.scalar("SELECT VP FROM SalesItems WHERE rowid = ?", {run.totalRowId}).toDouble(),
            225.0);
        QCOMPARE(db_.scalar("SELECT VP FROM SalesItems WHERE ArtNr = 'Total' AND rowid <> ?",
                            {run.totalRowId})
                     .toDouble(),
                 5.0);
        QCOMPARE(run.revenue, Amount::parse("225"));
        QCOMPARE(run.cost, Amount::parse("126"));
        // Descriptions are kept whole.
        QCOMPARE(db_.scalar("SELECT ArtBez3 FROM SalesItems WHERE ArtNr = 'T-1'").toString(),
                 kLongDescription);
    }

    void customerSummary() {
        const SalesRun run = BuildSalesClients(db_, year_);
        QVERIFY(run.ok);
        const auto rows =
            rowsOf(QStringLiteral("SalesClients"), QStringLiteral("KdNr"),
                   QStringLiteral("Firma, VP, EP, HSpanne, round(Marge * 100) / 100"));
        // Numbers differing in letter case are one customer, named as on its latest document.
        QCOMPARE(rows.keys(), (QStringList{"K-10", "K-9", "Total"}));
        QCOMPARE(rows.value("K-9"), (QVariantList{"Alpha AG", 140.0, 96.0, 44.0, 31.43}));
        QCOMPARE(rows.value("K-10"), (QVariantList{"Beta GmbH neu", 85.0, 30.0, 55.0, 64.71}));
        QCOMPARE(db_.scalar("SELECT KdNr FROM SalesClients WHERE rowid = ?", {run.totalRowId})
                     .toString(),
                 QStringLiteral("Total"));
    }

    // Over one period whose lines all name existing items, both analyses add up alike.
    void totalsAgree() {
        for (const SalesFilter& filter :
             {year_, SalesFilter{QDate(2000, 1, 1), QDate(2099, 12, 31), false},
              SalesFilter{QDate(2031, 3, 2), QDate(2031, 12, 31), true}}) {
            const SalesRun items = BuildSalesItems(db_, filter);
            const SalesRun customers = BuildSalesClients(db_, filter);
            QVERIFY(items.ok && customers.ok);
            QCOMPARE(items.revenue, customers.revenue);
            QCOMPARE(items.cost, customers.cost);
            const QString total = QStringLiteral("SELECT VP, EP FROM %1 WHERE rowid = ?");
            QSqlQuery a = db_.query(total.arg("SalesItems"), {items.totalRowId});
            QSqlQuery b = db_.query(total.arg("SalesClients"), {customers.totalRowId});
            QVERIFY(a.next() && b.next());
            QCOMPARE(a.value(0).toDouble(), b.value(0).toDouble());
            QCOMPARE(a.value(1).toDouble(), b.value(1).toDouble());
        }
    }

    void postedOnly_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("German") << 0;
        QTest::newRow("English") << 1;
    }
    // "verbucht" and "posted" both count, whatever the interface language.
    void postedOnly() {
        QFETCH(int, language);
        SetLanguage(language);
        SalesFilter posted = year_;
        posted.postedOnly = true;
        QVERIFY(BuildSalesItems(db_, posted).ok);
        const auto items = rowsOf(QStringLiteral("SalesItems"), QStringLiteral("ArtNr"),
                                  QStringLiteral("Menge, VP, EP"));
        QCOMPARE(items.value("T-1"), (QVariantList{10.0, 180.0, 120.0}));
        QCOMPARE(items.value("T-4"), (QVariantList{3.0, 0.0, 6.0}));
        QCOMPARE(items.value("T-2"), (QVariantList{0.0, 0.0, 0.0}));
        QVERIFY(BuildSalesClients(db_, posted).ok);
        const auto customers = rowsOf(QStringLiteral("SalesClients"), QStringLiteral("KdNr"),
                                      QStringLiteral("VP, EP"));
        QCOMPARE(customers.value("K-9"), (QVariantList{180.0, 120.0}));
        QCOMPARE(customers.value("K-10"), (QVariantList{0.0, 6.0}));
        SetLanguage(0);
    }

    void itemDetails() {
        const SalesRun run = BuildSalesItemsDetails(db_, year_, QStringLiteral("t-1"));
        QVERIFY(run.ok);
        QSqlQuery q =
            db_.query(QStringLiteral("SELECT KdNr, Firma, DokDat, DokNr, Menge, "
                                     "BetragMitMwSt FROM SalesItemsDetails ORDER BY rowid"));
        QList<QVariantList> rows;
        while (q.next())
            rows.append({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5)});
        // A credit note shows a negative quantity and its amount as stored.
        QCOMPARE(rows,
                 (QList<QVariantList>{{"K-9", "Alpha AG", "2031-03-01", 900001, 10.0, 193.86},
                                      {"K-9", "Alpha AG", "2031-03-05", 900002, -2.0, 43.08}}));
        QVERIFY(BuildSalesItemsDetails(db_, year_, QStringLiteral("T-5")).ok);
        QCOMPARE(db_.scalar("SELECT COUNT(*) FROM SalesItemsDetails").toInt(), 0);
    }

    void customerDetails() {
        QVERIFY(BuildSalesClientsDetails(db_, year_, QStringLiteral("K-9")).ok);
        QSqlQuery q =
            db_.query(QStringLiteral("SELECT DokDat, Menge, ArtNr, ArtBez, VP, EP, "
                                     "HSpanne, round(Marge * 100) / 100 FROM "
                                     "SalesClientsDetails ORDER BY rowid"));
        QList<QVariantList> rows;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < 8; ++i)
                row.append(q.value(i));
            rows.append(row);
        }
        const QString description = kLongDescription.left(30);
        QCOMPARE(rows, (QList<QVariantList>{
                           {"2031-03-01", 10.0, "T-1", description, 180.0, 120.0, 60.0, 33.33},
                           {"2031-03-05", 2.0, "T-1", description, -40.0, -24.0, -16.0, 40.0}}));
    }

    // A step that fails while the table is filled takes the whole run back and is told; the
    // previous run's rows stay as they were.
    void failedFillRollsBack() {
        if (TestLocations::onServer())
            QSKIP(
                "The fill is made to fail by a limit on SQLite's temporary pages; a server "
                "has no such limit.");
        Database db;
        QVERIFY(db.open(CurrentClientDatabase()));
        QVERIFY(BuildSalesItems(db, year_).ok);
        const int before = db.scalar("SELECT COUNT(*) FROM SalesItems").toInt();
        for (int i = 0; i < 300; ++i)
            addItem(QStringLiteral("R-%1").arg(i, 3, 10, QChar('0')), kLongDescription);
        // The temporary tables may not grow beyond what they hold now.
        const int pages = db.scalar("PRAGMA temp.page_count").toInt();
        QVERIFY(db.exec(QStringLiteral("PRAGMA temp.max_page_count = %1").arg(pages)));
        const SalesRun failed = BuildSalesItems(db, year_);
        QVERIFY(!failed.ok);
        QCOMPARE(db.fault(), DatabaseFault::DiskFull);
        QVERIFY(!db.errorText().isEmpty());
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM SalesItems").toInt(), before);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM SalesItems WHERE ArtNr LIKE 'R-%'").toInt(), 0);
        QVERIFY(db_.exec(QStringLiteral("DELETE FROM Artikel WHERE ArtikelNr LIKE 'R-%'")));
    }

    // Each connection, as each window and workstation, has its own work table.
    void eachRunItsOwnTable() {
        Database other;
        QVERIFY(other.open(CurrentClientDatabase()));
        QVERIFY(BuildSalesClients(db_, year_).ok);
        QVERIFY(BuildSalesClients(other, SalesFilter{QDate(2031, 3, 2), QDate(2031, 3, 31)}).ok);
        QCOMPARE(db_.scalar("SELECT COUNT(*) FROM SalesClients").toInt(), 3);
        QCOMPARE(other.scalar("SELECT COUNT(*) FROM SalesClients").toInt(), 2);
        QVERIFY(!db_.tableExists(QStringLiteral("SalesClients")));
    }

    void windows() {
        ScriptedDialogs& dialogs = sample_->dialogs;
        frmUmsProArtikel items;
        items.findChild<QLineEdit*>("txtVon")->setText(TodayText(year_.from, state().locale));
        items.findChild<QLineEdit*>("txtBis")->setText("31.13.2031");
        QVERIFY(!items.run());
        QVERIFY(dialogs.shown(GetText(Text::ErrorDate)));
        items.findChild<QLineEdit*>("txtBis")->setText(TodayText(year_.to, state().locale));
        QVERIFY(items.run());
        auto* grid = items.findChild<QTableView*>("grdSales");
        auto* details = items.findChild<QPushButton*>("cmdVerkaeufe");
        // Every heading is shown whole.
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            QVERIFY2(grid->columnWidth(c) >= grid->horizontalHeader()->sectionSizeHint(c),
                     qPrintable(grid->model()->headerData(c, Qt::Horizontal).toString()));
        const int rows = grid->model()->rowCount();
        // Sorted by description the total row stays last, without details.
        items.sortBy(1);
        grid->selectRow(rows - 1);
        QCOMPARE(grid->model()->index(rows - 1, 6).data().toString(), QString("225.00"));
        QVERIFY(!details->isEnabled());
        // The item summary's margin is a mean; the customers' is not.
        QCOMPARE(grid->model()->headerData(9, Qt::Horizontal).toString(),
                 QStringLiteral("Ø ") + GetText(Text::Margin));
        // Details for an item that sold, also one numbered "Total"; none for one that did not.
        const QMap<QString, bool> expected{{"T-1", true}, {"Total", true}, {"T-5", false}};
        int checked = 0;
        for (int r = 0; r < rows - 1; ++r) {
            grid->selectRow(r);
            const QString number = grid->model()->index(r, 0).data().toString();
            if (!expected.contains(number))
                continue;
            QCOMPARE(details->isEnabled(), expected.value(number));
            ++checked;
        }
        QCOMPARE(checked, 3);
        grid->selectRow(0);
        while (grid->model()->index(grid->currentIndex().row(), 0).data().toString() != "T-1")
            grid->selectRow(grid->currentIndex().row() + 1);
        details->click();
        auto* detail = items.findChild<frmUmsProArtikelDetail*>();
        QVERIFY(detail);
        QCOMPARE(detail->findChild<QTableView*>("grdSales")->model()->rowCount(), 2);
        QVERIFY(detail->windowTitle().contains("T-1: Artikel T-1"));
        detail->close();

        frmUmsProKunde customers;
        customers.findChild<QLineEdit*>("txtVon")->setText(TodayText(year_.from, state().locale));
        customers.findChild<QLineEdit*>("txtBis")->setText(TodayText(year_.to, state().locale));
        customers.findChild<QCheckBox*>("chkVerbucht")->setChecked(true);
        QVERIFY(customers.run());
        QVERIFY(customers.windowTitle().endsWith(" - verbucht"));
        auto* customerGrid = customers.findChild<QTableView*>("grdSales");
        QCOMPARE(customerGrid->model()->rowCount(), 3);
        QCOMPARE(customerGrid->model()
                     ->headerData(customerGrid->model()->columnCount() - 1, Qt::Horizontal)
                     .toString(),
                 GetText(Text::Margin));
        customerGrid->selectRow(1);
        customers.findChild<QPushButton*>("cmdArtikel")->click();
        auto* customerDetail = customers.findChild<frmUmsProKundeDetail*>();
        QVERIFY(customerDetail);
        QCOMPARE(customerDetail->findChild<QTableView*>("grdSales")->model()->rowCount(), 1);
        customerDetail->close();
    }
};

QTEST_MAIN(SalesAnalysesTest)
#include "tst_salesanalyses.moc"
