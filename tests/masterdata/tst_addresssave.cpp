/*
 * Checks address saving on a sample installation with Swiss German locale values. It covers the
 * order of checks SaveAddress applies to a new record, edits that reuse a number or rewrite a
 * deleted row, how empty and text values land in Adressen, the fallback of invalid dates to today,
 * and the numbering helpers that propose and store the last number in the directory's Mandat
 * table. Each test builds its own Sample, so writes never carry over. SaveAddress reports message
 * and title ids plus the field to focus; message 0 means the record was saved.
 */
#include <QtTest>

#include "core/DateText.h"
#include "core/ProgramState.h"
#include "masterdata/AddressNumbering.h"
#include "masterdata/AddressSave.h"
#include "platform/LocaleValues.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"

// Both enums are columns of checksRunInOrder_data and need a metatype for QTest to hold them.
Q_DECLARE_METATYPE(AddressMode)
Q_DECLARE_METATYPE(AddressField)

namespace {

// The sample installation on a Swiss system.
struct Sample : SampleInstallation {
    // db is just another name for the sample's client database, so the tests read as db while the
    // base class keeps the member.
    Database& db = client;

    // The locale is set in program state before any save, so every save and every expected date
    // text uses the Swiss German values.
    Sample() { state().locale = ReadLocaleValues(QLocale(QLocale::German, QLocale::Switzerland)); }

    // Counts exact matches of the number through a bound parameter, so the duplicate rows show up
    // as a count of 2.
    int count(const QString& kundenNr) {
        return db.scalar("SELECT COUNT(*) FROM Adressen WHERE KundenNr = ?", {kundenNr}).toInt();
    }
    // Reads the last address number stored for client 1 in the directory database, as text.
    QString lastAddressNumber() {
        return directory.scalar("SELECT LetzteAdressNr FROM Mandat WHERE Nr = 1").toString();
    }
};

// Fills only the number, company, account and two valid dates, which is enough to pass every check
// on a new record. Each test then overwrites single fields to make one check fail.
AddressRecord minimal(const QString& number) {
    AddressRecord r;
    r.KundenNr = number;
    r.Firma = QStringLiteral("Muster AG");
    r.DebiKto = QStringLiteral("1100");
    r.Bearbeitung = QStringLiteral("01.02.2025");
    r.Mutation = QStringLiteral("01.02.2025");
    return r;
}

}  // namespace

class TestAddressSave : public QObject {
    Q_OBJECT
private slots:
    void checksRunInOrder_data();
    void checksRunInOrder();
    void editingMayTakeAnExistingNumber();
    void addressDeletedWhileEditedIsWrittenAgain();
    void emptyCountryAndDiscountAreStoredAsBlankAndZero();
    void valuesAreStoredAsTheTableTakesThem();
    void datesThatAreNoDatesBecomeToday_data();
    void datesThatAreNoDatesBecomeToday();
    void numberingProposesAndRecordsTheLastNumber();
};

// Each row breaks one check while the checks before it pass. The "X before Y" rows break two
// checks, so the earlier check's message and focus must win. The number is trimmed: " 1000000000 "
// has ten characters and saves, while eleven characters fails. A company or a last name alone is
// enough. An account is required only with an accounting file. The duplicate check ignores letter
// case, so "k-dup" collides with "K-DUP".
void TestAddressSave::checksRunInOrder_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("accountingFile");
    QTest::addColumn<AddressMode>("mode");
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("title");
    QTest::addColumn<AddressField>("focus");

    const auto New = AddressMode::New;
    const auto F = AddressField::Firma;
    const auto K = AddressField::KundenNr;
    const auto D = AddressField::DebiKto;
    const auto none = AddressField::None;
    // The sample client already holds addresses 1001 to 1025.
    // clang-format off
    QTest::newRow("blank number")
        << "   "   << "Muster AG" << ""       << "1100" << true  << New << 1107 << 0  << K;
    QTest::newRow("number before name")
        << ""      << ""          << ""       << ""     << true  << New << 1107 << 0  << K;
    QTest::newRow("proposed number of 11 characters")
        << "10000000000" << "Muster AG" << "" << "1100" << true << New << 1132 << 0  << K;
    QTest::newRow("number of 10 characters, blanks around")
        << " 1000000000 " << "Muster AG" << "" << "1100" << true << New << 0   << 0  << none;
    QTest::newRow("no company, no name")
        << "K1"    << " "         << " "      << "1100" << true  << New << 1108 << 0  << F;
    QTest::newRow("name before account")
        << "K1"    << ""          << ""       << ""     << true  << New << 1108 << 0  << F;
    QTest::newRow("company alone")
        << "K1"    << "Muster AG" << ""       << "1100" << true  << New << 0    << 0  << none;
    QTest::newRow("last name alone")
        << "K1"    << ""          << "Muster" << "1100" << true  << New << 0    << 0  << none;
    QTest::newRow("no account")
        << "K1"    << "Muster AG" << ""       << ""     << true  << New << 1109 << 0  << D;
    QTest::newRow("no account needed without accounting file")
        << "K1"    << "Muster AG" << ""       << ""     << false << New << 0    << 0  << none;
    QTest::newRow("account before duplicate")
        << "1001"  << "Muster AG" << ""       << ""     << true  << New << 1109 << 0  << D;
    QTest::newRow("duplicate")
        << "1001"  << "Muster AG" << ""       << "1100" << true  << New << 1110 << 11 << K;
    QTest::newRow("duplicate ignoring letter case")
        << "k-dup" << "Muster AG" << ""       << "1100" << true  << New << 1110 << 11 << K;
    // clang-format on
}

void TestAddressSave::checksRunInOrder() {
    QFETCH(QString, number);
    QFETCH(QString, company);
    QFETCH(QString, lastName);
    QFETCH(QString, account);
    QFETCH(bool, accountingFile);
    QFETCH(AddressMode, mode);
    QFETCH(int, message);
    QFETCH(int, title);
    QFETCH(AddressField, focus);

    Sample s;
    AddressRecord existing = minimal("K-DUP");
    // The upper-case K-DUP row is added before counting, so the case-insensitive duplicate row has
    // something to collide with.
    QVERIFY(InsertAddress(s.db, existing));
    const int before = s.db.scalar("SELECT COUNT(*) FROM Adressen").toInt();

    AddressRecord r = minimal(number);
    r.Firma = company;
    r.Name = lastName;
    r.DebiKto = account;
    const AddressSaveResult result = SaveAddress(s.db, r, mode, accountingFile);
    QCOMPARE(result.messageText, message);
    QCOMPARE(result.titleText, title);
    QCOMPARE(result.focus, focus);
    QCOMPARE(result.saved, message == 0);
    // Adding the bool counts one new row when saved and none when rejected, so a rejected save
    // must write nothing.
    QCOMPARE(s.db.scalar("SELECT COUNT(*) FROM Adressen").toInt(), before + (message == 0));
}

// In Edit mode the duplicate check does not apply: renumbering 1002 to 1001 leaves two rows with
// 1001. The saved rowId shows which of the two was written.
void TestAddressSave::editingMayTakeAnExistingNumber() {
    Sample s;
    std::optional<AddressRecord> r = LoadAddressByNumber(s.db, "1002");
    QVERIFY(r);
    const qint64 rowId = r->rowId;
    r->KundenNr = "1001";
    QVERIFY(SaveAddress(s.db, *r, AddressMode::Edit, true).saved);
    QCOMPARE(s.count("1001"), 2);
    QCOMPARE(s.count("1002"), 0);
    // The edited row is the one written, not the other address that has the number.
    QCOMPARE(LoadAddress(s.db, rowId)->Firma, QString("Arztpraxis Dr. Brunner"));
    QCOMPARE(LoadAddressByNumber(s.db, "1001")->Firma, QString("Schreinerei Keller AG"));
}

// An Edit save whose row was deleted in the meantime inserts it again, giving one row that carries
// the new street.
void TestAddressSave::addressDeletedWhileEditedIsWrittenAgain() {
    Sample s;
    std::optional<AddressRecord> r = LoadAddressByNumber(s.db, "1004");
    QVERIFY(r);
    QVERIFY(s.db.exec("DELETE FROM Adressen WHERE KundenNr = '1004'"));
    r->Strasse = "Neue Strasse 1";
    QVERIFY(SaveAddress(s.db, *r, AddressMode::Edit, true).saved);
    QCOMPARE(s.count("1004"), 1);
    QCOMPARE(LoadAddressByNumber(s.db, "1004")->Strasse, QString("Neue Strasse 1"));
}

// An empty country is expected as a single space and an empty discount as 0, not NULL.
void TestAddressSave::emptyCountryAndDiscountAreStoredAsBlankAndZero() {
    Sample s;
    AddressRecord r = minimal("K2000");
    r.Land.clear();
    r.PositionenRabatt.clear();
    QVERIFY(SaveAddress(s.db, r, AddressMode::New, true).saved);
    QSqlQuery q =
        s.db.query("SELECT Land, PositionenRabatt FROM Adressen WHERE KundenNr = ?", {"K2000"});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString(" "));
    QVERIFY(!q.value(1).isNull());
    QCOMPARE(q.value(1).toDouble(), 0.0);
}

// SaveAddress fills r.rowId for the new row, which the query then uses. The number is stored
// trimmed, "-" is stored as NULL and reads back as empty text, the discount text "2.5" is stored
// as a number, and the apostrophe goes through unchanged.
void TestAddressSave::valuesAreStoredAsTheTableTakesThem() {
    Sample s;
    AddressRecord r = minimal("  K3000 ");
    r.DebiKto = "-";  // the list's row for "no account"
    r.PositionenRabatt = "2.5";
    r.Name = "O'Neill";
    QVERIFY(SaveAddress(s.db, r, AddressMode::New, true).saved);
    QSqlQuery q =
        s.db.query("SELECT KundenNr, DebiKto, PositionenRabatt, Name FROM Adressen WHERE rowid = ?",
                   {r.rowId});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("K3000"));
    QVERIFY(q.value(1).isNull());
    QCOMPARE(q.value(2).toDouble(), 2.5);
    QCOMPARE(q.value(3).toString(), QString("O'Neill"));
    // Read back, the record shows what was saved.
    const std::optional<AddressRecord> stored = LoadAddress(s.db, r.rowId);
    QVERIFY(stored);
    QCOMPARE(stored->DebiKto, QString());
    QCOMPARE(stored->PositionenRabatt, QString("2.5"));
}

// Only a real day is kept. Empty text, the impossible 31.02.2024 and plain text are replaced by
// today's date text.
void TestAddressSave::datesThatAreNoDatesBecomeToday_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("kept");
    QTest::newRow("date") << "31.12.2003" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no such day") << "31.02.2024" << false;
    QTest::newRow("text") << "gestern" << false;
}

void TestAddressSave::datesThatAreNoDatesBecomeToday() {
    QFETCH(QString, typed);
    QFETCH(bool, kept);
    Sample s;
    AddressRecord r = minimal("K4000");
    r.Bearbeitung = typed;
    r.Mutation = typed;
    QVERIFY(SaveAddress(s.db, r, AddressMode::New, true).saved);
    const QString expected = kept ? typed : TodayText();
    // A kept date and today's text must both have ten characters, so the fallback has the same
    // shape as a typed date.
    QCOMPARE(expected.size(), 10);
    const std::optional<AddressRecord> stored = LoadAddress(s.db, r.rowId);
    QCOMPARE(stored->Bearbeitung, expected);
    QCOMPARE(stored->Mutation, expected);
}

// The settings come from client 1's Mandat row. The proposal adds one to the trailing number and
// keeps the prefix, so "K1009" gives "K1010". An empty last number proposes nothing. Storing trims
// " K1010 ". With the last argument false, the stored value is left empty instead of "K1011". None
// of these calls shows a dialog.
void TestAddressSave::numberingProposesAndRecordsTheLastNumber() {
    Sample s;
    QVERIFY(
        s.directory.exec("UPDATE Mandat SET LetzteAdressNr = 'K1009', "
                         "DebitorenkontoDefault = '1100', ZahlungsbedDefault = 'Vorauskasse' "
                         "WHERE Nr = 1"));
    const ClientAddressSettings settings = ReadClientAddressSettings(s.directory, 1);
    QCOMPARE(settings.lastAddressNumber, QString("K1009"));
    QCOMPARE(settings.debtorAccountDefault, QString("1100"));
    QCOMPARE(settings.paymentTermsDefault, QString("Vorauskasse"));
    QCOMPARE(ProposedAddressNumber(settings.lastAddressNumber).number, QString("K1010"));
    QVERIFY(ProposedAddressNumber(settings.lastAddressNumber).tooLong.isEmpty());
    QCOMPARE(ProposedAddressNumber(QString()).number, QString());

    QVERIFY(StoreLastAddressNumber(s.directory, 1, " K1010 ", true));
    QCOMPARE(s.lastAddressNumber(), QString("K1010"));
    QVERIFY(StoreLastAddressNumber(s.directory, 1, "K1011", false));
    QCOMPARE(s.lastAddressNumber(), QString(""));
    QVERIFY(s.dialogs.messages().isEmpty());

    // A proposal longer than ten characters is still made, with the message for the window.
    const NumberProposal tooLong = ProposedAddressNumber("9999999999");
    // 9999999999 plus one is 10000000000, eleven characters. The message comes back in tooLong and
    // is not shown, so dialogs stays empty.
    QCOMPARE(tooLong.number, QString("10000000000"));
    QCOMPARE(tooLong.tooLong.text, QString("Adressnummer zu lang"));
    QVERIFY(s.dialogs.messages().isEmpty());
}

QTEST_GUILESS_MAIN(TestAddressSave)
#include "tst_addresssave.moc"
