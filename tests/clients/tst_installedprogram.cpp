/*
 * Checks how an installed program fills the user's data folder from its seed files and where its
 * local directory lies. FillDataDirectoryFromSeeds copies the missing seeds, matching names
 * without regard to case. SetStartDirectory then derives the local directory from the marker file
 * in the program's folder.
 */
#include <QtTest>

#include "app/Startup.h"
#include "clients/InstalledProgram.h"
#include "core/ProgramState.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QVERIFY2(WriteTestFile(path, content), qPrintable(path));
}

}  // namespace

class InstalledProgramTest : public QObject {
    Q_OBJECT

private slots:
    // The user's data folder receives what it lacks and keeps what the user has, whatever the
    // letter case of its files; the English seeds follow the installed ones.
    void fillKeepsTheUsersFiles() {
        QTemporaryDir dir;
        const QString seed = dir.filePath("seed");
        const QString data = dir.filePath("data");
        // The seeds: directory and client databases, two layouts, two English seeds and a template
        // folder with two templates.
        for (const char* name :
             {"Mand.mdb", "Mand_1.mdb", "Kunden.grd", "Artikel.grd", "mandeng.mdb", "mand_1eng.mdb",
              "Mand_1.tpl/Rechnung.rtf", "Mand_1.tpl/Brief.rtf"})
            writeFile(QDir(seed).filePath(name), QByteArray("seed ") + name);
        // The user's files differ from the seeds only in letter case, except the older English
        // seed, which has the same name.
        writeFile(QDir(data).filePath("mand.MDB"), "the user's directory");
        writeFile(QDir(data).filePath("mand_1.TPL/rechnung.rtf"), "the user's invoice");
        writeFile(QDir(data).filePath("mandeng.mdb"), "an older English seed");

        const SeedFillOutcome outcome = FillDataDirectoryFromSeeds(seed, data);
        QVERIFY2(outcome.ok, qPrintable(outcome.failedPath));
        QCOMPARE(ReadTestFile(QDir(data).filePath("mand.MDB")), QByteArray("the user's directory"));
        // mand.MDB counts as Mand.mdb, so the seed is not added beside it.
        QVERIFY(!QFileInfo::exists(QDir(data).filePath("Mand.mdb")));
        QCOMPARE(ReadTestFile(QDir(data).filePath("Mand_1.mdb")), QByteArray("seed Mand_1.mdb"));
        QCOMPARE(ReadTestFile(QDir(data).filePath("Kunden.grd")), QByteArray("seed Kunden.grd"));
        // English seeds are replaced by the installed ones even when the user has them.
        QCOMPARE(ReadTestFile(QDir(data).filePath("mandeng.mdb")), QByteArray("seed mandeng.mdb"));
        QCOMPARE(ReadTestFile(QDir(data).filePath("mand_1.TPL/rechnung.rtf")),
                 QByteArray("the user's invoice"));
        // The missing template goes into the user's mand_1.TPL folder instead of a new Mand_1.tpl.
        QCOMPARE(ReadTestFile(QDir(data).filePath("mand_1.TPL/Brief.rtf")),
                 QByteArray("seed Mand_1.tpl/Brief.rtf"));
        QVERIFY(!QFileInfo::exists(QDir(data).filePath("Mand_1.tpl")));

        // A data folder that cannot be made names itself.
        writeFile(dir.filePath("file"), "x");
        // A folder below a plain file cannot be made; the outcome names the data folder.
        const SeedFillOutcome blocked = FillDataDirectoryFromSeeds(seed, dir.filePath("file/data"));
        QVERIFY(!blocked.ok);
        QCOMPARE(blocked.failedPath, dir.filePath("file/data"));
    }

    // Only a program folder with the marker keeps its data in the user's folder.
    void localDirectoryFollowsTheMarker() {
        TestEnvironment env;
        QVERIFY(qputenv("XDG_DATA_HOME", QFile::encodeName(env.root() + "/share")));
        SetStartDirectory(env.startDirectory());
        QCOMPARE(state().localDirectory, env.startDirectory());

        writeFile(QDir(env.startDirectory()).filePath(InstalledMarkerName()), "installed");
        // The local directory is derived again on each call, so the marker now takes effect.
        SetStartDirectory(env.startDirectory());
        // With the marker, the local directory moves under XDG_DATA_HOME, and accountingDirectory
        // appends Pfad to it.
        QCOMPARE(state().localDirectory, env.root() + "/share/Bilanzo");
        state().Pfad = "Bilanzo";
        QCOMPARE(state().accountingDirectory(), env.root() + "/share/Bilanzo/Bilanzo");
    }
};

QTEST_GUILESS_MAIN(InstalledProgramTest)
#include "tst_installedprogram.moc"
