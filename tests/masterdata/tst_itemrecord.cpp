/*
 * Exercises the item record logic without opening the item window: numbering and defaults before
 * the window opens, the ordered checks of Save, writing and renaming items, exact amount storage,
 * stock need and highlighting, and cloning. Each test builds a fresh sample installation, or a
 * bare test environment, so the databases and program state start the same. Dialogs are scripted:
 * answers are queued before a call, and the texts shown are read back afterwards. Several data
 * tables build one record step by step, so the order of their rows matters.
 */
#include <QtTest>

#include "app/Startup.h"
#include "clients/AccountingData.h"
#include "core/NumberText.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ItemClone.h"
#include "masterdata/ItemDefaults.h"
#include "masterdata/ItemOpening.h"
#include "masterdata/ItemRecord.h"
#include "masterdata/ItemSave.h"
#include "masterdata/ItemStock.h"
#include "masterdata/ui/ItemSaveQuestions.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

// These declarations let ItemField and ItemRecord serve as QtTest data columns and be fetched with
// QFETCH or QTEST.
Q_DECLARE_METATYPE(ItemField)
Q_DECLARE_METATYPE(ItemRecord)

namespace {

// The sample installation with its client 1, and a connection to each of its databases.
struct Installation : SampleInstallation {};

// A record that passes every check of Save.
ItemRecord completeRecord(const QString& number) {
    ItemRecord r;
    r.ArtikelNr = number;
    r.BezeichnungD1 = QStringLiteral("Heftklammern");
    r.ErtragsKonto = QStringLiteral("3000");
    // BezeichnungF3 and MengenEinheitF carry the EU and export account numbers, as the save checks
    // and the client defaults treat them; with all three accounts filled, Save asks no account
    // question.
    r.BezeichnungF3 = QStringLiteral("3400");
    r.MengenEinheitF = QStringLiteral("3410");
    // Amounts are stored in ten-thousandths, so "4.50" becomes 45000.
    r.VP1 = QStringLiteral("4.50");
    return r;
}

}  // namespace

// Each slot with a _data twin runs once per row of its table, reading the columns with QFETCH or
// comparing with QTEST.
class TestItemRecord : public QObject {
    Q_OBJECT
private slots:
    void newItemIsNumberedAfterLastNumber_data();
    void newItemIsNumberedAfterLastNumber();
    void defaultsFillOnlyEmptyFields();
    void stockKeepingFollowsClient_data();
    void stockKeepingFollowsClient();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void checksReturnTheirOutcome_data();
    void checksReturnTheirOutcome();
    void saveFillsMissingValues();
    void duplicateNumberRefusedForNewItem();
    void changedItemMayNotTakeAnotherNumber();
    void amountsAreStoredExactly_data();
    void amountsAreStoredExactly();
    void wholeNumbersBeyondTheirRangeAreNull_data();
    void wholeNumbersBeyondTheirRangeAreNull();
    void stockNeed_data();
    void stockNeed();
    void stockRowHighlighting_data();
    void stockRowHighlighting();
    void cloneCopiesAllButNumberAndWeightedCost();
};

void TestItemRecord::newItemIsNumberedAfterLastNumber_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("tooLong");
    // clang-format off
    QTest::newRow("next after A-0099")     << "A-0099"               << "new"  << "A-100"                 << false;
    // An empty last number means numbering is off, so the new item gets no number at all.
    QTest::newRow("numbering off")         << ""                     << "new"  << ""                      << false;
    // In edit mode the number set before the call, "K7", is left as it is whatever the last number
    // says.
    QTest::newRow("edit keeps its number") << "A-0099"               << "edit" << "K7"                    << false;
    // 21 characters do not fit the item number: the user is told, the proposal still stands.
    QTest::newRow("too long")              << "ABCDEFGHIJKLMNOPQR99" << "new"  << "ABCDEFGHIJKLMNOPQR100" << true;
    // clang-format on
}

void TestItemRecord::newItemIsNumberedAfterLastNumber() {
    QFETCH(QString, last);
    QFETCH(QString, mode);
    QFETCH(QString, number);
    QFETCH(bool, tooLong);
    Installation inst;
    // The last number is written into the client's row of the directory database first, so that
    // ReadItemDefaults reads it back as LetzteArtikelNr.
    QVERIFY(WriteLastItemNumber(inst.directory, state().MandNr, last));
    const ItemDefaults defaults = ReadItemDefaults(inst.directory, state().MandNr);
    QCOMPARE(defaults.LetzteArtikelNr, last);

    ItemRecord r;
    if (mode == "edit")
        r.ArtikelNr = "K7";
    // PrepareItemForWindow only returns its message; the text is empty when the proposed number
    // fits.
    const UserMessage told =
        PrepareItemForWindow(r, mode == "edit" ? ItemMode::Edit : ItemMode::New, defaults, true);
    QCOMPARE(r.ArtikelNr, number);
    QCOMPARE(told.text, tooLong ? GetText(Text::ItemNumberTooLong) : QString());
    QVERIFY(inst.dialogs.messages().isEmpty());  // the item window shows it
}

void TestItemRecord::defaultsFillOnlyEmptyFields() {
    Installation inst;
    // Every item default of the client is set; Branche and MWStNr feed the EU and export accounts,
    // as the comparisons below show.
    QVERIFY(inst.directory.exec(
        "UPDATE Mandat SET MengenEinhDefault = 'Pkg', ErtragsKontoDefault = '3200', "
        "Branche = '3400', MWStNr = '3410', KstProjDefault = '20', MwStCodeDefault = 'MW26', "
        "LagerortDefault = 'Regal B' WHERE Nr = ?",
        {state().MandNr}));
    const ItemDefaults defaults = ReadItemDefaults(inst.directory, state().MandNr);

    ItemRecord fresh;
    PrepareItemForWindow(fresh, ItemMode::New, defaults, true);
    QCOMPARE(fresh.MengenEinheitD, QString("Pkg"));
    QCOMPARE(fresh.ErtragsKonto, QString("3200"));
    QCOMPARE(fresh.BezeichnungF3, QString("3400"));
    QCOMPARE(fresh.MengenEinheitF, QString("3410"));
    QCOMPARE(fresh.Kostenstelle, QString("20"));
    QCOMPARE(fresh.MwstCode, QString("MW26"));
    QCOMPARE(fresh.Lagerort, QString("Regal B"));

    // A stored item keeps what it has; the blank of "no storage location" is a value too.
    ItemRecord stored;
    stored.MengenEinheitD = "Std";
    stored.Lagerort = " ";
    stored.MwstCode = "MW81";
    // In edit mode only empty fields take a default: ErtragsKonto was empty and gets "3200", while
    // "Std", " " and "MW81" stay.
    PrepareItemForWindow(stored, ItemMode::Edit, defaults, true);
    QCOMPARE(stored.MengenEinheitD, QString("Std"));
    QCOMPARE(stored.Lagerort, QString(" "));
    QCOMPARE(stored.MwstCode, QString("MW81"));
    QCOMPARE(stored.ErtragsKonto, QString("3200"));
}

void TestItemRecord::stockKeepingFollowsClient_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("newItem");
    QTest::addColumn<bool>("clientKeepsStock");
    QTest::addColumn<QString>("shown");
    // "-1" marks an item that keeps stock and "0" one that does not; only a new item of a
    // stock-keeping client gets -1.
    QTest::newRow("new item of a stock-keeping client") << "" << true << true << "-1";
    // A stored item with an empty flag shows "0" even when the client keeps stock.
    QTest::newRow("empty flag counts as none") << "" << false << true << "0";
    QTest::newRow("imported 1 stays kept") << "1" << false << true << "1";
    // A client without stock shows "0" whatever was stored, here "-1".
    QTest::newRow("client without stock") << "-1" << false << false << "0";
    QTest::newRow("new item, client without stock") << "" << true << false << "0";
}

void TestItemRecord::stockKeepingFollowsClient() {
    QFETCH(QString, stored);
    QFETCH(bool, newItem);
    QFETCH(bool, clientKeepsStock);
    QFETCH(QString, shown);
    ItemRecord r;
    r.LagerVerbuchung = stored;
    // Empty defaults are enough, since only the stock flag is compared; the last argument says
    // whether the client keeps stock.
    PrepareItemForWindow(r, newItem ? ItemMode::New : ItemMode::Edit, {}, clientKeepsStock);
    QCOMPARE(r.LagerVerbuchung, shown);
}

void TestItemRecord::saveChecksInOrder_data() {
    QTest::addColumn<ItemRecord>("record");
    QTest::addColumn<bool>("accountingFile");
    QTest::addColumn<QList<int>>("answers");  // MsgResult values for the questions asked
    QTest::addColumn<QList<int>>("texts");    // the messages shown, in order
    QTest::addColumn<ItemField>("focus");
    QTest::addColumn<QString>("refused");  // the text a refusal of a figure names
    // The answers are kept as ints so that they fit a QList<int> column and convert back with
    // MsgResult(answer).
    const int yes = int(MsgResult::Yes);
    const int no = int(MsgResult::No);

    // r grows from row to row: each row takes a copy of r as it stands, so a later row carries
    // every field set above it, and reordering rows changes what they test.
    ItemRecord r;
    QTest::newRow("nothing filled")
        << r << true << QList<int>{} << QList<int>{1143} << ItemField::ArtikelNr << QString();
    // A number of blanks counts as empty, so the number check refuses again before the description
    // is looked at.
    r.ArtikelNr = "  ";
    r.BezeichnungD1 = "Papier";
    QTest::newRow("number of blanks")
        << r << true << QList<int>{} << QList<int>{1143} << ItemField::ArtikelNr << QString();
    r.ArtikelNr = "P1";
    r.BezeichnungD1 = " ";
    QTest::newRow("description of blanks")
        << r << true << QList<int>{} << QList<int>{1142} << ItemField::BezeichnungD1 << QString();
    r.BezeichnungD1 = "Papier";
    // With no domestic account and an accounting file loaded, Save asks question 2881; Yes stops
    // the save with the focus on the empty account.
    QTest::newRow("missing account, enter it now")
        << r << true << QList<int>{yes} << QList<int>{2881} << ItemField::ErtragsKonto << QString();
    r.ErtragsKonto = "3000";
    // clang-format off
    QTest::newRow("missing EU account, enter it now") << r << true << QList<int>{yes} << QList<int>{2881} << ItemField::BezeichnungF3 << QString();
    // No lets the checks go on, and with VP1 still empty the next refusal is text 1184 on the
    // price.
    QTest::newRow("account declined, then the price") << r << true << QList<int>{no} << QList<int>{2881, 1184} << ItemField::VP1 << QString();
    // Without an accounting file no account question is asked at all.
    QTest::newRow("no accounting file: no question")  << r << false << QList<int>{} << QList<int>{1184} << ItemField::VP1 << QString();
    // clang-format on
    r.VP1 = "1000000000000000";
    QTest::newRow("price of 10^15 out of range")
        << r << false << QList<int>{} << QList<int>{161} << ItemField::VP1 << r.VP1;
    r.VP1 = "12.00";
    // A stock of 10^13 is refused in the same way, naming the typed figure.
    r.Lagerbestand = "10000000000000";
    QTest::newRow("stock out of range") << r << false << QList<int>{} << QList<int>{161}
                                        << ItemField::Lagerbestand << r.Lagerbestand;
    r.Lagerbestand.clear();
    // 2147483648 is one more than the largest 32-bit int, so the cost centre is refused with the
    // digit-code message for ItemLimits::Kostenstelle.
    r.Kostenstelle = "2147483648";
    QTest::newRow("cost centre beyond nine digits") << r << false << QList<int>{} << QList<int>{174}
                                                    << ItemField::Kostenstelle << r.Kostenstelle;
    r.Kostenstelle.clear();
    // The EU and export accounts are still empty, so the question comes once; after No every check
    // passes and no field gets the focus.
    QTest::newRow("all checks pass after the declined account")
        << r << true << QList<int>{no} << QList<int>{2881} << ItemField::None << QString();
    // Without an accounting file no question comes, so the unknown code is the first refusal, text
    // 180.
    r.MwstCode = "ZZ";
    QTest::newRow("unknown VAT code")
        << r << false << QList<int>{} << QList<int>{180} << ItemField::MwstCode << QString();
    // "mw81" in lower case passes the VAT check, as the next row's focus on the export account
    // shows.
    r.MwstCode = "mw81";
    r.BezeichnungF3 = "3400";
    // 9999 is not in the chart, which holds 3000 and 3400, so it is asked about like a missing
    // account; Yes focuses it.
    r.MengenEinheitF = "9999";
    QTest::newRow("account outside the chart, enter it now")
        << r << true << QList<int>{yes} << QList<int>{2881} << ItemField::MengenEinheitF
        << QString();
    // "0" passes without a question.
    r.MengenEinheitF = "0";
    QTest::newRow("0 is no account, not an unknown one")
        << r << true << QList<int>{} << QList<int>{} << ItemField::None << QString();
    // Text in an account field is treated as an unknown account; declining the question lets the
    // save go on.
    r.ErtragsKonto = "abc";
    QTest::newRow("text is no account")
        << r << true << QList<int>{no} << QList<int>{2881} << ItemField::None << QString();
    // Without a chart 9999 cannot be checked and passes.
    r.ErtragsKonto = "9999";
    QTest::newRow("no accounting file: no chart to check against")
        << r << false << QList<int>{} << QList<int>{} << ItemField::None << QString();
}

void TestItemRecord::saveChecksInOrder() {
    QFETCH(ItemRecord, record);
    QFETCH(bool, accountingFile);
    QFETCH(QList<int>, answers);
    QFETCH(QList<int>, texts);
    QFETCH(ItemField, focus);
    QFETCH(QString, refused);
    Installation inst;
    ScriptedDialogs& dialogs = inst.dialogs;
    // The answers are queued in the order the questions will be asked.
    for (int answer : answers)
        dialogs.answer(MsgResult(answer));
    // The chart of the loaded accounting file, when there is one.
    ClearAccountingData();
    if (accountingFile)
        accountingData().Accounts = {{3000, "Handelserlöse", 4, 6}, {3400, "Ertrag EU", 4, 6}};

    QCOMPARE(CheckItemAskingUser(record, accountingFile, inst.client), focus);
    QStringList expected;
    for (int text : texts)
        expected << (text == 161   ? NumberRefusalMessage(refused, NumberRefusal::OutOfRange)
                     : text == 174 ? DigitCodeRefusalMessage(refused, ItemLimits::Kostenstelle)
                                   : GetText(text));
    // prompts() lists every text shown or asked, in order.
    QCOMPARE(dialogs.prompts(), expected);
    // Only the account question is checked for its form: a Yes/No question with the Question title
    // and icon.
    for (const MessageRequest& message : dialogs.messages()) {
        if (message.prompt == GetText(Text::MissingAccountNumberDoYou)) {
            QCOMPARE(message.title, GetText(Text::Question));
            QCOMPARE(message.buttons, MsgButtons::YesNo);
            QCOMPARE(message.icon, MsgIcon::Question);
        }
    }
}

// The checks themselves show nothing and ask nothing: they return the refusal or the question
// for the item window.
void TestItemRecord::checksReturnTheirOutcome_data() {
    QTest::addColumn<ItemRecord>("record");
    QTest::addColumn<bool>("declined");
    QTest::addColumn<ItemField>("focus");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("account");  // the domestic account after the check

    ItemRecord r;
    QTest::newRow("no number") << r << false << ItemField::ArtikelNr << false
                               << GetText(Text::MissingItemNumber) << QString();
    r.ArtikelNr = "P1";
    r.BezeichnungD1 = "Papier";
    // Here the chart holds only 3000; the question is only flagged, so the account stays empty.
    QTest::newRow("missing account asked, nothing filled yet")
        << r << false << ItemField::ErtragsKonto << true << QString() << QString();
    QTest::newRow("missing account declined, then the price")
        << r << true << ItemField::VP1 << false << GetText(Text::MissingSalesPrice) << "0";
    r.VP1 = "12";
    // "12a" is refused as a digit code, and the refusal names the text.
    r.Kostenstelle = "12a";
    QTest::newRow("cost centre refused with its text")
        << r << true << ItemField::Kostenstelle << false
        << DigitCodeRefusalMessage("12a", ItemLimits::Kostenstelle) << "0";
    r.Kostenstelle.clear();
    QTest::newRow("all passed") << r << true << ItemField::None << false << QString() << "0";
}

void TestItemRecord::checksReturnTheirOutcome() {
    QFETCH(ItemRecord, record);
    QFETCH(bool, declined);
    Installation inst;
    ClearAccountingData();
    accountingData().Accounts = {{3000, "Handelserlöse", 4, 6}};

    // true says an accounting file is loaded; declined says the user has already answered No, so
    // the check goes past the missing account.
    const ItemCheck check = CheckItemForSave(record, true, inst.client, declined);
    QVERIFY(inst.dialogs.messages().isEmpty());
    QTEST(check.field, "focus");
    QTEST(check.asksAccount, "asks");
    QTEST(check.refusal.text, "refusal");
    // The refusal carries no icon; how it is shown is left to the window.
    QCOMPARE(check.refusal.icon, MsgIcon::None);
    // After a declined question ErtragsKonto becomes "0"; while the question is only asked it
    // stays empty.
    QTEST(record.ErtragsKonto, "account");
}

void TestItemRecord::saveFillsMissingValues() {
    Installation inst;
    ItemRecord r;
    r.ArtikelNr = " P-1 ";
    r.BezeichnungD1 = "Papier";
    r.VP1 = "12";
    // ErtragsKonto is empty, so the account question comes; No lets the checks pass.
    inst.dialogs.answer(MsgResult::No);
    QCOMPARE(CheckItemAskingUser(r, true, inst.client), ItemField::None);
    // Row id -1 and an empty old key mark a new item, so the row is inserted.
    QCOMPARE(WriteItem(inst.client, r, -1, {}), ItemWriteResult::Written);

    // Stored under the number without its blanks.
    QCOMPARE(inst.item("P-1", "VP1").toLongLong(), 120000);
    // "12" is stored as 12 × 10000 = 120000; amounts never typed are written as 0.
    QCOMPARE(inst.item("P-1", "VP2").toLongLong(), 0);
    QCOMPARE(inst.item("P-1", "EPaktuell").toLongLong(), 0);
    QCOMPARE(inst.item("P-1", "EPmix").toLongLong(), 0);
    // The stock figures are written as 0, not as null.
    for (const char* field : {"Lagerbestand", "Reserviert", "Verkauft"}) {
        QVERIFY2(!inst.item("P-1", field).isNull(), field);
        QCOMPARE(inst.item("P-1", field).toDouble(), 0.0);
    }
    // An empty VAT code becomes "-", and empty location and F1 become a single blank.
    QCOMPARE(inst.item("P-1", "MwstCode").toString(), QString("-"));
    QCOMPARE(inst.item("P-1", "Kostenstelle").toInt(), 0);
    QCOMPARE(inst.item("P-1", "Lagerort").toString(), QString(" "));
    QCOMPARE(inst.item("P-1", "BezeichnungF1").toString(), QString(" "));
    // BezeichnungF2 takes the description when it is empty.
    QCOMPARE(inst.item("P-1", "BezeichnungF2").toString(), QString("Papier"));
    // Declining the domestic account sets it to 0; the EU and export accounts stay empty.
    QCOMPARE(inst.item("P-1", "ErtragsKonto").toString(), QString("0"));
    QVERIFY(inst.item("P-1", "BezeichnungF3").isNull());
    QVERIFY(inst.item("P-1", "MengenEinheitF").isNull());
}

void TestItemRecord::duplicateNumberRefusedForNewItem() {
    Installation inst;
    QCOMPARE(WriteItem(inst.client, completeRecord("K-100"), -1, {}), ItemWriteResult::Written);
    // The count is taken after the first write, so it includes K-100.
    const int before = inst.client.scalar("SELECT COUNT(*) FROM Artikel").toInt();

    // Letter case and surrounding blanks do not make another number.
    QCOMPARE(WriteItem(inst.client, completeRecord(" k-100 "), -1, {}),
             ItemWriteResult::NumberTaken);
    QVERIFY(inst.dialogs.messages().isEmpty());  // the item window tells it
    // The refused write adds no row.
    QCOMPARE(inst.client.scalar("SELECT COUNT(*) FROM Artikel").toInt(), before);

    QCOMPARE(WriteItem(inst.client, completeRecord("K-101"), -1, {}), ItemWriteResult::Written);
    QCOMPARE(inst.client.scalar("SELECT COUNT(*) FROM Artikel").toInt(), before + 1);
}

void TestItemRecord::changedItemMayNotTakeAnotherNumber() {
    Installation inst;
    QCOMPARE(WriteItem(inst.client, completeRecord("K-100"), -1, {}), ItemWriteResult::Written);
    qint64 rowId = -1;
    // "2001" is an item of the sample installation; rowId receives its row id for the writes
    // below.
    std::optional<ItemRecord> item = LoadItemRecord(inst.client, "2001", &rowId);
    QVERIFY(item);

    item->VP1 = "7.25";
    // Writing with the row id and old key "2001" updates that row: 7.25 becomes 72500.
    QCOMPARE(WriteItem(inst.client, *item, rowId, "2001"), ItemWriteResult::Written);
    QCOMPARE(inst.item("2001", "VP1").toLongLong(), 72500);

    item->ArtikelNr = "K-100";
    // Taking a number another item holds is refused, and the price written before stays.
    QCOMPARE(WriteItem(inst.client, *item, rowId, "2001"), ItemWriteResult::NumberTaken);
    QVERIFY(inst.dialogs.messages().isEmpty());
    QCOMPARE(inst.item("2001", "VP1").toLongLong(), 72500);

    // A free number moves the item: nothing is found under "2001" any more, and the price is under
    // "2001-B".
    item->ArtikelNr = "2001-B";
    QCOMPARE(WriteItem(inst.client, *item, rowId, "2001"), ItemWriteResult::Written);
    QVERIFY(inst.item("2001", "VP1").isNull());
    QCOMPARE(inst.item("2001-B", "VP1").toLongLong(), 72500);
}

void TestItemRecord::amountsAreStoredExactly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qlonglong>("ticks");
    QTest::addColumn<QString>("shown");
    // 12.50 × 10000 = 125000.
    QTest::newRow("two decimals") << "12.50" << 125000LL << "12.50";
    // The thousands separator is dropped: 1234.55 × 10000 = 12345500.
    QTest::newRow("thousands separator") << "1'234.55" << 12345500LL << "1234.55";
    // All four decimals are stored as 100050, while the text rounds to two decimals, "10.01".
    QTest::newRow("four decimals kept") << "10.005" << 100050LL << "10.01";
    QTest::newRow("tenth") << "0.1" << 1000LL << "0.10";
    // Negative amounts keep their sign: -3 × 10000 = -30000.
    QTest::newRow("negative") << "-3" << -30000LL << "-3.00";
}

void TestItemRecord::amountsAreStoredExactly() {
    QFETCH(QString, typed);
    QFETCH(qlonglong, ticks);
    QFETCH(QString, shown);
    TestEnvironment env;
    // The separators are set on the program state after the environment is built, so both
    // conversions read the same locale.
    state().locale.decimalSeparator = QStringLiteral(".");
    state().locale.thousandsSeparator = QStringLiteral("'");
    // StoredItemAmount gives the value for the database column, and ItemAmountText turns it back
    // into text with two decimals.
    const QVariant stored = StoredItemAmount(typed);
    QCOMPARE(stored.toLongLong(), ticks);
    QCOMPARE(ItemAmountText(stored), shown);
}

void TestItemRecord::wholeNumbersBeyondTheirRangeAreNull_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("cost centre") << "17" << QVariant(17);
    // 2147483647 is the largest 32-bit int.
    QTest::newRow("largest") << "2147483647" << QVariant(2147483647);
    QTest::newRow("smallest but one") << "-2147483647" << QVariant(-2147483647);
    QTest::newRow("one beyond") << "2147483648" << QVariant();
    QTest::newRow("negative beyond") << "-3000000000" << QVariant();
    // A 1 followed by 44 ones, far beyond any integer type.
    QTest::newRow("far beyond") << "1" + QString(44, QLatin1Char('1')) << QVariant();
}

// An imported line hands over the cost centre as it stands; a number that the column cannot
// hold must not turn into another one.
void TestItemRecord::wholeNumbersBeyondTheirRangeAreNull() {
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    TestEnvironment env;
    state().locale.decimalSeparator = QStringLiteral(".");
    state().locale.thousandsSeparator = QStringLiteral("'");
    ItemRecord r = completeRecord(QStringLiteral("9001"));
    r.Kostenstelle = typed;
    // StoredItemValues returns the column values in the order of ItemFieldNames, so the cost
    // centre's value is found at the index of its name.
    const QVariant value =
        StoredItemValues(r).at(ItemFieldNames().indexOf(QStringLiteral("Kostenstelle")));
    // Null-ness is compared first, since a null QVariant would also give 0 from toLongLong.
    QCOMPARE(value.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(value.toLongLong(), stored.toLongLong());
}

void TestItemRecord::stockNeed_data() {
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("need");
    // clang-format off
    QTest::newRow("below target")             << "4"   << "10"  << "6";
    // 20 - 25 = -5; a surplus stays negative.
    QTest::newRow("above target is negative") << "25"  << "20"  << "-5";
    // 0.3 - 0.1 is shown as "0.2".
    QTest::newRow("decimals")                 << "0.1" << "0.3" << "0.2";
    // Stock text that is no number counts as 0: 10 - 0 = 10.
    QTest::newRow("no number counts as 0")    << "abc" << "10"  << "10";
    // Both empty give "0".
    QTest::newRow("both empty")               << ""    << ""    << "0";
    // clang-format on
}

void TestItemRecord::stockNeed() {
    QFETCH(QString, stock);
    QFETCH(QString, target);
    QFETCH(QString, need);
    TestEnvironment env;
    state().locale.decimalSeparator = QStringLiteral(".");
    QCOMPARE(StockNeedText(stock, target), need);

    // The window keeps the need current whenever it prepares a record.
    ItemRecord r;
    r.Lagerbestand = stock;
    // Verkauft holds the target here and Lagerbestand the stock.
    r.Verkauft = target;
    // The 99 must be overwritten, since BonusProzent holds the need after preparing.
    r.BonusProzent = "99";
    PrepareItemForWindow(r, ItemMode::Edit, {}, true);
    QCOMPARE(r.BonusProzent, need);
}

void TestItemRecord::stockRowHighlighting_data() {
    QTest::addColumn<double>("stock");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("target");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<double>("shownNeed");
    // A row is highlighted when the stock is at or below the minimum and there is a target; the
    // shown need is target minus stock but not below 0: 10 - 4 = 6.
    QTest::newRow("below minimum") << 4.0 << 5.0 << 10.0 << true << 6.0;
    // 5 at the minimum of 5 is still highlighted; need 10 - 5 = 5.
    QTest::newRow("at minimum") << 5.0 << 5.0 << 10.0 << true << 5.0;
    QTest::newRow("above minimum") << 6.0 << 5.0 << 10.0 << false << 4.0;
    // Without a target there is no highlight, and the need is 0 instead of 0 - 4.
    QTest::newRow("no target") << 4.0 << 5.0 << 0.0 << false << 0.0;
    // 25 is at or below the minimum of 30, so the row is highlighted although it exceeds the
    // target; the need 20 - 25 is shown as 0.
    QTest::newRow("more than target") << 25.0 << 30.0 << 20.0 << true << 0.0;
}

void TestItemRecord::stockRowHighlighting() {
    QFETCH(double, stock);
    QFETCH(double, minimum);
    QFETCH(double, target);
    QFETCH(bool, highlighted);
    QFETCH(double, shownNeed);
    QCOMPARE(StockRowHighlighted(stock, minimum, target), highlighted);
    QCOMPARE(ShownStockNeed(target, stock), shownNeed);
}

void TestItemRecord::cloneCopiesAllButNumberAndWeightedCost() {
    Installation inst;
    qint64 rowId = -1;
    // Item 2003 has different weighted and current costs, so the test can tell which one is
    // copied.
    std::optional<ItemRecord> source = LoadItemRecord(inst.client, "2003", &rowId);
    QVERIFY(source);
    QVERIFY(source->EPmix != source->EPaktuell);
    std::optional<ItemRecord> clone = CloneItemRecord(inst.client, rowId);
    QVERIFY(clone);
    // A row id that does not exist gives no record.
    QVERIFY(!CloneItemRecord(inst.client, 999999));

    const ItemDefaults defaults = ReadItemDefaults(inst.directory, state().MandNr);
    // The clone is prepared as a new item, which numbers it and sets its weighted cost to the
    // current cost.
    PrepareItemForWindow(*clone, ItemMode::New, defaults, true);
    // Numbered as any new item, with the current cost shown as the weighted cost.
    QCOMPARE(clone->ArtikelNr, ProposedItemNumber(defaults).number);
    QVERIFY(clone->ArtikelNr != source->ArtikelNr);
    QCOMPARE(clone->EPmix, source->EPaktuell);
    QCOMPARE(clone->BonusProzent, StockNeedText(source->Lagerbestand, source->Verkauft));
    // Apart from number, weighted cost and need, the clone must equal the source field for field.
    ItemRecord expected = *source;
    expected.ArtikelNr = clone->ArtikelNr;
    expected.EPmix = clone->EPmix;
    expected.BonusProzent = clone->BonusProzent;
    QCOMPARE(*clone, expected);
    // The stock figure is copied too.
    QCOMPARE(clone->Lagerbestand, QString("140"));
}

// No widget is created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestItemRecord)
#include "tst_itemrecord.moc"
