/*
 * Exercises the command line twice over. In-process, ParseCommandLine() turns argument lists into
 * a command, an error and a data location. As a separate process, the built bilanzo-invoice
 * executable is checked for its exit codes and output. The help and version runs need no data. The
 * document runs first store an invoice in a sample installation, write settings that point the
 * program at that sample's data, then run --pdf or --cii on the invoice's number and check the
 * file written or the reason given on stderr.
 */
#include <QtTest>

#include "app/CommandLine.h"
#include "clients/ClientFiles.h"
#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "core/Version.h"
#include "platform/SettingsStore.h"
#include "store/DataLocations.h"
#include "support/PdfPages.h"
#include "support/SampleInstallation.h"
#include "support/StoredInvoice.h"

// The program run from the command line without windows: the real executable against a
// sample installation whose data directory the settings name.
class TestWindowlessGeneration : public QObject {
    Q_OBJECT
private slots:
    void pdfOfStoredDocument_data();
    void pdfOfStoredDocument();
    void optionsWithoutACommand_data();
    void optionsWithoutACommand();
    void helpVersionAndUnknownOptions_data();
    void helpVersionAndUnknownOptions();
};

// An empty command means the windows start, and error holds the offending option. "--bogus
// --version" still ends with --version and no error. --copy-data refuses --data and --client. A
// --data without a location is an error.
void TestWindowlessGeneration::optionsWithoutACommand_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("error");
    QTest::newRow("nothing") << QStringList{} << ""
                             << "";
    QTest::newRow("Qt's option, one dash") << QStringList{"-platform", "offscreen"} << ""
                                           << "";
    QTest::newRow("Qt's option, two dashes") << QStringList{"--style=fusion"} << ""
                                             << "";
    QTest::newRow("unknown option") << QStringList{"--bogus"} << ""
                                    << "--bogus";
    QTest::newRow("mistyped command") << QStringList{"--pfd", "1", "x.pdf"} << ""
                                      << "--pfd";
    QTest::newRow("help") << QStringList{"--help"} << "--help"
                          << "";
    QTest::newRow("help, short") << QStringList{"-h"} << "--help"
                                 << "";
    QTest::newRow("version after others") << QStringList{"--bogus", "--version"} << "--version"
                                          << "";
    QTest::newRow("copy to a server")
        << QStringList{"--copy-data", "data", "postgresql://h/db"} << "--copy-data"
        << "";
    QTest::newRow("data for the windows") << QStringList{"--data", "postgresql://h/db"} << ""
                                          << "";
    QTest::newRow("data for a command")
        << QStringList{"--pdf", "1", "x.pdf", "--data", "daten"} << "--pdf"
        << "";
    QTest::newRow("data without location") << QStringList{"--data"} << ""
                                           << "--data";
    QTest::newRow("copy takes no data")
        << QStringList{"--copy-data", "a", "b", "--data", "c"} << "--copy-data"
        << "--data";
    QTest::newRow("copy takes no client")
        << QStringList{"--copy-data", "a", "b", "--client", "2"} << "--copy-data"
        << "--client";
}

void TestWindowlessGeneration::optionsWithoutACommand() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, command);
    QFETCH(QString, error);
    const CommandLineRequest request = ParseCommandLine(arguments);
    QCOMPARE(request.command, command);
    QCOMPARE(request.error, error);
    // The run is windowless exactly when there is a command or an error.
    QCOMPARE(request.windowless(), !command.isEmpty() || !error.isEmpty());
    // A server URI stays as typed; a folder is made absolute.
    const qsizetype data = arguments.indexOf(QStringLiteral("--data"));
    if (error.isEmpty() && data >= 0) {
        QVERIFY(request.data);
        const QString& location = arguments.at(data + 1);
        // A location starting with "postgresql:" must come back unchanged. Anything else is
        // resolved against the current directory, so "daten" becomes an absolute path.
        QCOMPARE(*request.data, location.startsWith("postgresql:")
                                    ? location
                                    : QFileInfo(location).absoluteFilePath());
    }
    if (command == QLatin1String("--copy-data") && error.isEmpty()) {
        QCOMPARE(request.values.at(1), arguments.at(2));
        QVERIFY(QFileInfo(request.values.at(0)).isAbsolute());
    }
}

void TestWindowlessGeneration::helpVersionAndUnknownOptions_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QString>("output");  // on stdout for 0, on stderr otherwise
    // Help and an unknown option both print the usage line; help prints it on stdout with status
    // 0, and an unknown option prints it on stderr with status 2.
    QTest::newRow("help") << "--help" << 0 << "--pdf NUMBER OUT.pdf";
    QTest::newRow("version") << "--version" << 0 << VersionText();
    QTest::newRow("unknown") << "--bogus" << 2 << "--pdf NUMBER OUT.pdf";
}

// Answered without a window and without a display, whatever the data directory holds.
void TestWindowlessGeneration::helpVersionAndUnknownOptions() {
    QFETCH(QString, option);
    QFETCH(int, exitStatus);
    QFETCH(QString, output);
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With DISPLAY and QT_QPA_PLATFORM removed, the child is started with no display or platform
    // named by the environment.
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    run.setProcessEnvironment(environment);
    run.start(QDir(TestEnvironment::builtProgramDirectory()).filePath("bilanzo-invoice"), {option});
    // The test fails if the program has not finished within 60 seconds.
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), exitStatus);
    // The stream to search follows the expected status: stdout for 0, and stderr otherwise.
    const QString shown = QString::fromLocal8Bit(exitStatus == 0 ? run.readAllStandardOutput()
                                                                 : run.readAllStandardError());
    QVERIFY2(shown.contains(output), qPrintable(shown));
}

void TestWindowlessGeneration::pdfOfStoredDocument_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("templateName");
    // knownNumber false makes the run ask for the number 4711 instead of the stored invoice's
    // number.
    QTest::addColumn<bool>("knownNumber");
    QTest::addColumn<QString>("output");  // relative to the test's folder
    QTest::addColumn<int>("exitStatus");
    // A positive value names the text, looked up with GetText(), that stderr must contain. -1
    // means stderr must contain the output path instead.
    QTest::addColumn<int>("reasonText");  // 0: stderr stays empty

    QTest::newRow("written") << "--pdf"
                             << "Rechnung" << true << "out/invoice.pdf" << 0 << 0;
    QTest::newRow("no such document") << "--pdf"
                                      << "Rechnung" << false << "out/x.pdf" << 3 << 240;
    QTest::newRow("template missing") << "--pdf"
                                      << "Gone" << true << "out/x.pdf" << 4 << 190;
    QTest::newRow("not writable") << "--pdf"
                                  << "Rechnung" << true << "missing/x.pdf" << 5 << -1;
    QTest::newRow("e-invoice") << "--cii"
                               << "Rechnung" << true << "out/invoice.xml" << 0 << 0;
    QTest::newRow("e-invoice, no such document") << "--cii"
                                                 << "Rechnung" << false << "out/x.xml" << 3 << 456;
    QTest::newRow("e-invoice, not writable") << "--cii"
                                             << "Rechnung" << true << "missing/x.xml" << 5 << 458;
}

void TestWindowlessGeneration::pdfOfStoredDocument() {
    QFETCH(QString, command);
    QFETCH(QString, templateName);
    QFETCH(bool, knownNumber);
    QFETCH(QString, output);
    QFETCH(int, exitStatus);
    QFETCH(int, reasonText);

    SampleInstallation sample;
    // Only Rechnung.rtf is placed in client 1's template folder, so the row using "Gone" as the
    // template name finds no such template.
    QVERIFY(TestEnvironment::copyShipped("../seed/Mand_1.tpl/Rechnung.rtf",
                                         QDir(TemplateFolder(1)).filePath("Rechnung.rtf")));
    // On a server the template travels there, as the program sends what it writes.
    QVERIFY(SyncCurrentClientFiles().ok);
    // The stored invoice's number is what the child program is asked for.
    const QString number = StoreSampleInvoice(sample, templateName);
    QVERIFY(!number.isEmpty());
    const QString program =
        QDir(TestEnvironment::builtProgramDirectory()).filePath("bilanzo-invoice");
    // The program's own settings folder, naming the sample's data directory for the program
    // folder of the build.
    const QString configHome = QDir(sample.env.root()).filePath("config");
    // This process writes the child's settings into a folder under the sample root. The child
    // finds them through XDG_CONFIG_HOME, which is set to the same configHome below.
    SetSettingsFolder(QDir(configHome).filePath("Bilanzo"));
    SaveSetting(kAppInvoice, InstallationSection(TestEnvironment::builtProgramDirectory()),
                QStringLiteral("DataPath"), sample.env.dataDirectory());
    // A server is named for this run only; the setting still names the folder.
    QStringList arguments{command, knownNumber ? number : QStringLiteral("4711"), output};
    if (TestLocations::onServer())
        arguments = QStringList{QStringLiteral("--data"), state().DataPath} + arguments;
    // Only "out" is created, so an output under "missing/" cannot be written, and those rows
    // expect status 5.
    QDir(sample.env.root()).mkdir("out");

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", configHome);
    environment.insert("XDG_RUNTIME_DIR", sample.env.root());
    environment.remove("DISPLAY");
    run.setProcessEnvironment(environment);
    // Relative output paths resolve in the sample root, the same place written is built from
    // below.
    run.setWorkingDirectory(sample.env.root());
    run.start(program, arguments);
    QVERIFY(run.waitForFinished(60000));
    const QString errors = QString::fromLocal8Bit(run.readAllStandardError()).trimmed();

    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), exitStatus);
    const QString written = QDir(sample.env.root()).filePath(output);
    if (exitStatus == 0) {
        QCOMPARE(errors, QString());
        if (command == QLatin1String("--pdf")) {
            // The sample client's QR-bill takes a page of its own after the invoice.
            QVERIFY(PdfPageCount(written) >= 1);
        } else {
            QFile xml(written);
            QVERIFY(xml.open(QIODevice::ReadOnly));
            QVERIFY(xml.readAll().contains("CrossIndustryInvoice"));
        }
        return;
    }
    // A failed run must leave no output file behind.
    QVERIFY(!QFile::exists(written));
    // The check is on the reason text when one is given, and otherwise on the output path that
    // could not be written.
    QVERIFY2(errors.contains(reasonText > 0 ? GetText(reasonText) : written), qPrintable(errors));
}

QTEST_MAIN(TestWindowlessGeneration)
#include "tst_windowlessgeneration.moc"
