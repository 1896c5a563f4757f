#include <QtTest>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "clients/ClientLogo.h"
#include "clients/ClientPayment.h"
#include "clients/ClientRecords.h"
#include "clients/FirstSteps.h"
#include "clients/ui/frmFirstSteps.h"
#include "clients/ui/frmMandanten.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/SettingsStore.h"
#include "store/DataLocations.h"
#include "support/Children.h"
#include "support/ModalDialogs.h"
#include "support/SampleInstallation.h"

namespace {

using Entries = QMap<QString, QString>;

// A company whose entries all pass the checks, by the object names of their fields.
Entries validCompany() {
    // The IBAN and VAT number carry valid check digits; the refusal rows change only the last
    // digit of each to make it fail.
    return {{"txtboxName", "Beispiel GmbH"},
            {"txtboxAnschrift", "Bahnhofstrasse 1"},
            {"txtboxPLZ", "8001"},
            {"txtboxOrt", "Zürich"},
            {"txtboxLand", "Schweiz"},
            {"txtboxKontaktperson", "Anna Beispiel"},
            {"txtboxTelefon", "044 123 45 67"},
            {"txtboxEmail", "anna@beispiel.ch"},
            {"txtboxVatId", "CHE-123.456.788 MWST"},
            {"txtboxPaymentIban", "CH44 3199 9123 0008 8901 2"},
            {"txtboxPaymentBank", "Beispielbank"}};
}

void fill(QWidget* dialog, const Entries& entries) {
    // Each key names a QLineEdit of the dialog; child fails the test if a name has no field.
    for (auto it = entries.begin(); it != entries.end(); ++it)
        child<QLineEdit>(dialog, it.key())->setText(it.value());
    // The payment code is always set to the QR-bill, so an entry that the QR-bill needs can be
    // refused even when the rest is valid.
    child<QComboBox>(dialog, "comboPaymentCode")->setCurrentIndex(int(PaymentCodeKind::QrBill));
}

struct Installation : SampleInstallation {
    // Counts the rows of Mandat, one per client; the sample installation starts with one.
    int clients() { return directory.scalar("SELECT count(*) FROM Mandat").toInt(); }

    // A small picture file in the test's folder.
    QString picture() const {
        // Writes a 120 x 40 dark blue PNG into the test's root folder; a failed save yields an
        // empty path.
        const QString path = env.root() + "/logo.png";
        QImage image(120, 40, QImage::Format_ARGB32);
        image.fill(Qt::darkBlue);
        return image.save(path) ? path : QString();
    }
};

// The letters that the texts of the window's labels and buttons mark with "&".
QStringList mnemonics(const QWidget* window) {
    QStringList letters;
    auto take = [&letters](const QString& text) {
        // Only the first '&' of each text counts, and a '&' at the very end adds nothing; the
        // letter is lower-cased so that 'N' and 'n' collide.
        const qsizetype at = text.indexOf('&');
        if (at >= 0 && at + 1 < text.size())
            letters << text.at(at + 1).toLower();
    };
    for (const QLabel* label : window->findChildren<QLabel*>())
        take(label->text());
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        take(button->text());
    return letters;
}

}  // namespace

class TestFirstSteps : public QObject {
    Q_OBJECT
private slots:
    void dueOnlyWithSampleClientAndNotDismissed_data();
    void dueOnlyWithSampleClientAndNotDismissed();
    void filledWindowCreatesCurrentClientWithLogo();
    void wrongEntryIsRefusedAndNothingCreated_data();
    void wrongEntryIsRefusedAndNothingCreated();
    void fileThatIsNoPictureIsRefused();
    void cancelCreatesNothingAndIsRemembered();
    void clientListOpensSetUp();
    void everyFieldHasItsOwnKey_data();
    void everyFieldHasItsOwnKey();
};

void TestFirstSteps::dueOnlyWithSampleClientAndNotDismissed_data() {
    QTest::addColumn<bool>("dismissed");
    QTest::addColumn<bool>("secondClient");
    QTest::addColumn<bool>("due");
    QTest::newRow("first start") << false << false << true;
    QTest::newRow("dismissed") << true << false << false;
    QTest::newRow("second client") << false << true << false;
}

void TestFirstSteps::dueOnlyWithSampleClientAndNotDismissed() {
    QFETCH(bool, dismissed);
    QFETCH(bool, secondClient);
    QFETCH(bool, due);
    Installation inst;
    // Each data row starts from a fresh installation, so first steps are never already dismissed.
    QVERIFY(!FirstStepsDismissed());
    if (dismissed)
        DismissFirstSteps();
    if (secondClient)
        QVERIFY(inst.directory.exec(
            "INSERT INTO Mandat (Nr, Name, DBName) VALUES (2, 'Zweite AG', 'Mand_2.mdb')"));
    QCOMPARE(FirstStepsDue(inst.directory), due);
    // The overload that takes client numbers and the dismissed flag must agree with the one that
    // reads the directory.
    QCOMPARE(FirstStepsDue(ClientNumbers(inst.directory), dismissed), due);
    // Without the sample client there is nothing to start from.
    QVERIFY(!FirstStepsDue({}, false));
    // Due needs the sample client number 1: neither an empty list nor a list with only client 2
    // qualifies.
    QVERIFY(!FirstStepsDue({2}, false));
}

void TestFirstSteps::filledWindowCreatesCurrentClientWithLogo() {
    Installation inst;
    const ClientRow sample = LoadClientRecord(inst.directory, 1);
    // Gives the sample client a template folder with an invoice holding a logo placeholder, so
    // that its copy for the new client can be checked.
    QVERIFY(QDir().mkpath(TemplateFolder(1)));
    QFile invoice(TemplateFolder(1) + "/Rechnung.rtf");
    QVERIFY(invoice.open(QIODevice::WriteOnly));
    invoice.write("{\\rtf1 [Logo]}");
    invoice.close();
    frmFirstSteps setUp;
    setUp.show();
    fill(&setUp, validCompany());
    // The next file dialog answers with the picture, so the logo button loads it and the preview
    // gets a pixmap.
    inst.dialogs.answerPath(inst.picture());
    child<QPushButton>(&setUp, "cmdLogo")->click();
    QVERIFY(!child<QLabel>(&setUp, "lblLogoPreview")->pixmap().isNull());
    child<QPushButton>(&setUp, "cmdOK")->click();

    QVERIFY(!setUp.isVisible());
    QCOMPARE(setUp.result(), int(QDialog::Accepted));
    QVERIFY(inst.dialogs.shown(GetText(Text::YourCompanySetUpNow)));
    const ClientRow company = LoadClientRecord(inst.directory, 2);
    QCOMPARE(company.Name, QString("Beispiel GmbH"));
    QCOMPARE(company.Anschrift, QString("Bahnhofstrasse 1"));
    QCOMPARE(company.Ort, QString("Zürich"));
    QCOMPARE(company.Kontaktperson, QString("Anna Beispiel"));
    QCOMPARE(company.Email, QString("anna@beispiel.ch"));
    QCOMPARE(company.VatId, QString("CHE-123.456.788 MWST"));
    QCOMPARE(company.PaymentIban, QString("CH44 3199 9123 0008 8901 2"));
    QCOMPARE(company.PaymentBank, QString("Beispielbank"));
    // The currency is not typed in the window, yet the new client gets CHF.
    QCOMPARE(company.PaymentCurrency, QString("CHF"));
    QCOMPARE(company.PaymentCode, int(PaymentCodeKind::QrBill));
    // The new client takes the next number, 2, and a database named after it.
    QCOMPARE(company.DBName, QString("Mand_2.mdb"));
    QVERIFY(inst.hasDatabase("Mand_2.mdb"));
    QVERIFY(!ReadClientLogo(2).isNull());
    // Current, also for the next start, with the sample client's templates and their rows.
    QCOMPARE(state().MandNr, 2);
    QCOMPARE(state().clientName, QString("Beispiel GmbH"));
    // The new number is written to the installation's section of the settings, so the next start
    // opens client 2.
    QCOMPARE(GetSetting(kAppInvoice, state().installationSection, "MandNr"), QString("2"));
    const QString rows = "SELECT count(*) FROM DokVorlagen WHERE MandNr = ?";
    QVERIFY(inst.directory.scalar(rows, {2}).toInt() > 0);
    // Client 2 gets as many template rows as the sample client, and the template file itself is
    // copied into its folder.
    QCOMPARE(inst.directory.scalar(rows, {2}), inst.directory.scalar(rows, {1}));
    QVERIFY(QFile::exists(TemplateFolder(2) + "/Rechnung.rtf"));
    // The sample client's record stays unchanged.
    QCOMPARE(LoadClientRecord(inst.directory, 1), sample);
}

void TestFirstSteps::wrongEntryIsRefusedAndNothingCreated_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("focused");
    // Each row changes one field of the valid company and gives the number of the text that must
    // be shown and the field that must get the focus.
    QTest::newRow("IBAN check digits")
        << "txtboxPaymentIban"
        << "CH44 3199 9123 0008 8901 3" << 423 << "txtboxPaymentIban";
    QTest::newRow("VAT number check digit") << "txtboxVatId"
                                            << "CHE-123.456.789 MWST" << 429 << "txtboxVatId";
    // The QR-bill prints the holder's address: the message names it and the cursor goes there.
    QTest::newRow("QR-bill without town") << "txtboxOrt"
                                          << "" << 425 << "txtboxAnschrift";
    // A lone space counts as no name.
    QTest::newRow("no name") << "txtboxName"
                             << " " << 1347 << "txtboxName";
}

void TestFirstSteps::wrongEntryIsRefusedAndNothingCreated() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, message);
    QFETCH(QString, focused);
    Installation inst;
    frmFirstSteps setUp;
    setUp.show();
    Entries entries = validCompany();
    entries[field] = typed;
    fill(&setUp, entries);
    child<QPushButton>(&setUp, "cmdOK")->click();
    // Exactly one prompt is shown, and the window stays open with nothing created and client 1
    // still current.
    QCOMPARE(inst.dialogs.prompts(), QStringList({GetText(message)}));
    QVERIFY(setUp.isVisible());
    QCOMPARE(setUp.focusWidget(), child<QLineEdit>(&setUp, focused));
    QCOMPARE(inst.clients(), 1);
    QVERIFY(!inst.hasDatabase("Mand_2.mdb"));
    QVERIFY(!QFileInfo::exists(TemplateFolder(2)));
    QCOMPARE(state().MandNr, 1);
}

void TestFirstSteps::fileThatIsNoPictureIsRefused() {
    Installation inst;
    // The file has a picture's extension but text inside.
    const QString notAPicture = inst.env.root() + "/logo.png";
    QFile file(notAPicture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    file.close();
    frmFirstSteps setUp;
    inst.dialogs.answerPath(notAPicture);
    // The window need not be shown for the logo button to ask for a file.
    child<QPushButton>(&setUp, "cmdLogo")->click();
    // The refusal names the file on a second line.
    QCOMPARE(inst.dialogs.prompts(),
             QStringList({GetText(Text::FileCannotServeLogoNo) + "\n" + notAPicture}));
    QVERIFY(setUp.logoPath().isEmpty());
    QCOMPARE(child<QLabel>(&setUp, "lblLogoPreview")->text(), GetText(Text::NoLogo));
    // A picture replaced by something else after it was chosen refuses the whole set-up.
    ClientRecord company;
    company.Name = "Beispiel GmbH";
    const OwnCompanyOutcome outcome = CreateOwnCompany(inst.directory, company, notAPicture);
    QVERIFY(!outcome.created());
    // The refusal comes from the logo check, whose text number is reported in outcome.logo, and no
    // client row is added.
    QCOMPARE(outcome.logo.textNumber, 413);
    QCOMPARE(inst.clients(), 1);
}

void TestFirstSteps::cancelCreatesNothingAndIsRemembered() {
    Installation inst;
    frmFirstSteps setUp;
    setUp.show();
    fill(&setUp, validCompany());
    child<QPushButton>(&setUp, "cmdCancel")->click();
    QVERIFY(!setUp.isVisible());
    QCOMPARE(inst.clients(), 1);
    QVERIFY(!inst.hasDatabase("Mand_2.mdb"));
    QCOMPARE(state().MandNr, 1);
    // Cancelling counts as dismissing, so first steps are not due again.
    QVERIFY(FirstStepsDismissed());
    QVERIFY(!FirstStepsDue(inst.directory));
}

void TestFirstSteps::clientListOpensSetUp() {
    Installation inst;
    frmMandanten list;
    list.show();
    bool ran = false;
    // The handler runs once the set-up window opens modally from the client list and sets ran;
    // entering only the name is enough for it to be accepted.
    whenModal<frmFirstSteps>(
        [](frmFirstSteps* setUp) {
            child<QLineEdit>(setUp, "txtboxName")->setText("Beispiel GmbH");
            child<QPushButton>(setUp, "cmdOK")->click();
        },
        &ran);
    child<QPushButton>(&list, "cmdFirstSteps")->click();
    QVERIFY(ran);
    // The list reloads with the new client and selects its row.
    QCOMPARE(list.grid()->model()->rowCount(), 2);
    QCOMPARE(list.clientNumberAt(list.grid()->currentIndex().row()), 2);
}

void TestFirstSteps::everyFieldHasItsOwnKey_data() {
    QTest::addColumn<int>("sprache");
    QTest::newRow("German") << 0;
    QTest::newRow("English") << 1;
}

void TestFirstSteps::everyFieldHasItsOwnKey() {
    QFETCH(int, sprache);
    Installation inst;
    SetLanguage(sprache);
    frmFirstSteps setUp;
    const QStringList letters = mnemonics(&setUp);
    // Seventeen mnemonics, and the set built from them has the same size, so no letter is used
    // twice.
    QCOMPARE(letters.size(), 17);  // fifteen labels and the two logo commands
    QCOMPARE(QSet<QString>(letters.begin(), letters.end()).size(), letters.size());
    for (const QLabel* label : setUp.findChildren<QLabel*>()) {
        // A label with a mnemonic needs a buddy, or its key would move the focus nowhere.
        if (label->text().contains('&'))
            QVERIFY2(label->buddy(), qPrintable(label->text()));
    }
    // Puts the language back to 0, the German of the first row.
    SetLanguage(0);
}

QTEST_MAIN(TestFirstSteps)
#include "tst_firststeps.moc"
