#include <QtTest>

#include "clients/Backup.h"
#include "clients/ClientFiles.h"
#include "clients/DataCopy.h"
#include "clients/ServerBackup.h"
#include "core/ProgramState.h"
#include "store/DataLocations.h"
#include "support/PdfPages.h"
#include "support/SampleInstallation.h"
#include "support/StoredInvoice.h"
#include "support/TestFiles.h"

namespace {

const QByteArray kChangedLine = "Vorlage von Arbeitsplatz A";

// The invoice template of the shipped sample client with one paragraph more at its end.
QByteArray withChangedLine(const QByteArray& rtf) {
    const qsizetype end = rtf.lastIndexOf('}');
    return rtf.left(end) + "\\par " + kChangedLine + rtf.mid(end);
}

}  // namespace

// One client on a server, worked on from two workstations: each keeps its working copy of the
// client's files in its own folder, and a template one saves is the template the other prints
// with. A backup of the server client restores to a fresh server and opens as a data directory
// of files, and all three print the same invoice.
class TestSharedClient : public QObject {
    Q_OBJECT

    // Workstation B: the program run from the command line with its own folders, printing
    // document `number` of data directory `data` into `pdf`; the PDF's text.
    QString printElsewhere(const QString& root, const QString& data, const QString& number,
                           const QString& pdf) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", root + "/desk-b/config");
        environment.insert("XDG_DATA_HOME", root + "/desk-b/data");
        environment.insert("XDG_RUNTIME_DIR", root);
        environment.remove("DISPLAY");
        run.setProcessEnvironment(environment);
        run.start(QDir(TestEnvironment::builtProgramDirectory()).filePath("bilanzo-invoice"),
                  {"--data", data, "--pdf", number, pdf});
        if (!run.waitForFinished(120000) || run.exitStatus() != QProcess::NormalExit ||
            run.exitCode() != 0) {
            qWarning("%s", run.readAllStandardError().constData());
            return {};
        }
        return PdfText(pdf);
    }

private slots:
    void templateTravelsAndBackupPrintsTheSame() {
        if (!TestLocations::onServer())
            QSKIP("a client on a server");
        SampleInstallation sample;
        const QString root = sample.env.root();
        const QString invoiceTemplate = QDir(TemplateFolder(1)).filePath("Rechnung.rtf");
        QVERIFY(TestEnvironment::copyShipped("../seed/Mand_1.tpl/Rechnung.rtf", invoiceTemplate));
        QVERIFY(SyncCurrentClientFiles().ok);
        const QString number = StoreSampleInvoice(sample, "Rechnung");
        QVERIFY(!number.isEmpty());
        const QString server = state().DataPath;

        const QString before = printElsewhere(root, server, number, root + "/before.pdf");
        QVERIFY(before.contains("Muster"));
        QVERIFY(!before.contains(QString::fromLatin1(kChangedLine)));

        // Workstation A (this process) changes the template and saves it, which sends it.
        QVERIFY(WriteTestFile(invoiceTemplate, withChangedLine(ReadTestFile(invoiceTemplate))));
        const FileSyncOutcome sent = SyncCurrentClientFiles();
        QVERIFY2(sent.ok && sent.sent == 1, qPrintable(sent.error));
        const QString changed = printElsewhere(root, server, number, root + "/changed.pdf");
        QVERIFY2(changed.contains(QString::fromLatin1(kChangedLine)), qPrintable(changed));

        // The backup, restored into a fresh server and opened as files, prints the same.
        const QString backup = root + "/backup";
        QVERIFY(QDir().mkpath(backup));
        const ServerBackupOutcome saved = BackUpServerClient(server, 1, backup);
        QVERIFY2(saved.done, qPrintable(saved.error));
        QCOMPARE(printElsewhere(root, backup, number, root + "/files.pdf"), changed);

        const QString fresh = sample.locations.freshServerDataDirectory();
        const DataCopyOutcome copy = CopyDataDirectory(sample.env.dataDirectory(), fresh);
        QVERIFY2(copy.complete(), qPrintable(copy.error));
        const RestoreOutcome restored = RestoreServerClient(fresh, 1, "Mand_1.mdb", backup);
        QVERIFY2(restored.notRestored.isEmpty(), qPrintable(restored.notRestored.join('\n')));
        QCOMPARE(printElsewhere(root, fresh, number, root + "/fresh.pdf"), changed);
    }
};

QTEST_MAIN(TestSharedClient)
#include "tst_sharedclient.moc"
