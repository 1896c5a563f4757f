/*
 * Builds a throwaway program installation for one test in a temporary folder. The constructor
 * points the settings store and the local data folder there and resets the program state to use
 * it. installProgram copies the built program's files and the seed databases in, and the
 * destructor resets the state again. The folder goes away with the QTemporaryDir member.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "core/ProgramState.h"
#include "platform/SettingsStore.h"

namespace {

// Copies a folder recursively, merging into any existing target: files of the same name are
// replaced and other files are left. It goes on after a failure and returns false if any copy
// failed.
bool copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    bool ok = true;
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString target = QDir(to).filePath(info.fileName());
        if (info.isDir()) {
            // ok is evaluated last, so one failure does not stop the remaining copies.
            ok = copyTree(path, target) && ok;
        } else {
            // QFile::copy does not overwrite, so the old file goes first.
            QFile::remove(target);
            ok = QFile::copy(path, target) && ok;
        }
    }
    return ok;
}

}  // namespace

TestEnvironment::TestEnvironment() {
    SetSettingsFolder(QDir(dir_.path()).filePath("settings"));
    // The user's local data (a server's working copy) stays in the test's folder too.
    qputenv("XDG_DATA_HOME", QDir(dir_.path()).filePath("local").toLocal8Bit());
    // Reset before the paths are set, so nothing from an earlier test carries over.
    state() = ProgramState();
    state().startDirectory = startDirectory();
    state().installationSection = InstallationSection(startDirectory());
    state().DataPath = dataDirectory();
    QDir().mkpath(dataDirectory());
}

TestEnvironment::~TestEnvironment() {
    SetSettingsFolder(QString());
    state() = ProgramState();
}

QString TestEnvironment::startDirectory() const {
    return QDir(dir_.path()).filePath("program");
}

QString TestEnvironment::dataDirectory() const {
    return QDir(startDirectory()).filePath("data");
}

QString TestEnvironment::builtProgramDirectory() {
    return QStringLiteral(TEST_PROGRAM_DIR);
}

bool TestEnvironment::copyShipped(const QString& relativePath, const QString& target) {
    const QString source = QDir(builtProgramDirectory()).filePath(relativePath);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    // A folder source is merged into the target by copyTree, because QFile::remove does not delete
    // a folder.
    if (QFileInfo(source).isDir())
        return copyTree(source, target);
    return QFile::copy(source, target);
}

void TestEnvironment::installProgram(bool english) {
    const QString start = startDirectory();
    const QString data = dataDirectory();
    // Failed copies are ignored here; a missing shipped file shows only when a test uses it.
    for (const char* name : {"steuersatz.txt", "Post.txt", "homepage.htm"})
        copyShipped(name, QDir(start).filePath(name));
    copyShipped("help", QDir(start).filePath("help"));
    copyShipped("Bilanzo", QDir(start).filePath("Bilanzo"));
    copyShipped("emptyeng.mdb", QDir(start).filePath("emptyeng.mdb"));
    // The data directory of the build may hold a user's changes; the seeds are untouched.
    copyShipped("../seed/mandeng.mdb", QDir(data).filePath("mandeng.mdb"));
    copyShipped("../seed/mand_1eng.mdb", QDir(data).filePath("mand_1eng.mdb"));
    // The list layouts come from the sources, as the build's copies may hold a user's layout.
    for (const char* name : {"Kunden.grd", "Artikel.grd"}) {
        const QString target = QDir(data).filePath(name);
        QFile::remove(target);
        QFile::copy(QStringLiteral(TEST_SOURCE_DIR "/data/shipped/") + name, target);
    }
    // The German files are added only for a German installation, on top of the English ones that
    // every installation gets.
    if (!english) {
        copyShipped("empty.mdb", QDir(start).filePath("empty.mdb"));
        copyShipped("../seed/Mand.mdb", QDir(data).filePath("Mand.mdb"));
        copyShipped("../seed/Mand_1.mdb", QDir(data).filePath("Mand_1.mdb"));
    }
}
