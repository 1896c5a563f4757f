/*
 * Detects an installed program folder by its marker file and fills a user's data directory from
 * the seeds installed beside the program. Seeding creates the target folder and copies the
 * user-data seeds that are missing. It then refreshes the English databases when they are stale,
 * and last adds the sample client's template files. The first failed copy stops the run, and the
 * outcome names its path.
 */
#include "clients/InstalledProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/FileHelpers.h"
#include "core/FileNames.h"

namespace {

// Copies one file when the target folder lacks it in any letter case.
bool copyWhenMissing(const QString& sourceFolder, const QString& name, const QString& targetFolder,
                     SeedFillOutcome& outcome) {
    if (FileNameExists(targetFolder, name))
        return true;
    const QString target = QDir(targetFolder).filePath(name);
    if (CopyIfMissing(QDir(sourceFolder).filePath(name), target))
        return true;
    outcome = {false, target};
    return false;
}

// Replaces the target with the source when the two differ; written under a temporary name
// first, so that an interrupted copy never leaves half a database.
bool copyWhenDifferent(const QString& source, const QString& target, SeedFillOutcome& outcome) {
    const QFileInfo from(source);
    const QFileInfo to(target);
    if (!from.isFile())
        return true;
    // Skipped when the target has the same size and is at least as new as the source. A source
    // that differs in size or is newer gets copied again.
    if (to.isFile() && to.size() == from.size() && to.lastModified() >= from.lastModified())
        return true;
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    if (QFile::copy(source, part)) {
        // Owner write access is added so that the refreshed database can be written and later
        // replaced, whatever permissions the copy carried over.
        QFile::setPermissions(part, QFile::permissions(part) | QFile::WriteOwner);
        // The old target goes first because QFile::rename does not overwrite an existing file.
        QFile::remove(target);
        if (QFile::rename(part, target))
            return true;
    }
    QFile::remove(part);
    outcome = {false, target};
    return false;
}

}  // namespace

QString InstalledMarkerName() {
    return QStringLiteral("installed-program");
}

bool IsInstalledProgramFolder(const QString& programFolder) {
    return QFileInfo(QDir(programFolder).filePath(InstalledMarkerName())).isFile();
}

QString UserProgramFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Bilanzo"));
}

SeedFillOutcome CopyMissingFiles(const QString& sourceFolder, const QString& targetFolder) {
    SeedFillOutcome outcome;
    if (!QDir().mkpath(targetFolder))
        return {false, targetFolder};
    // Only plain files at the top level are copied; subfolders are not followed.
    const QStringList names = QDir(sourceFolder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names)
        if (!copyWhenMissing(sourceFolder, name, targetFolder, outcome))
            break;
    // After a failure the loop has stopped and outcome holds the failed path; files copied before
    // it stay.
    return outcome;
}

SeedFillOutcome FillDataDirectoryFromSeeds(const QString& seedFolder,
                                           const QString& dataDirectory) {
    SeedFillOutcome outcome;
    if (!QDir().mkpath(dataDirectory))
        return {false, dataDirectory};
    for (const char* name : {"Mand.mdb", "Mand_1.mdb", "Kunden.grd", "Artikel.grd"})
        if (!copyWhenMissing(seedFolder, QString::fromLatin1(name), dataDirectory, outcome))
            return outcome;
    for (const char* name : {"mandeng.mdb", "mand_1eng.mdb"}) {
        const QString file = QString::fromLatin1(name);
        // The target is resolved in any letter case, so an existing file spelled differently is
        // the one replaced.
        if (!copyWhenDifferent(QDir(seedFolder).filePath(file),
                               ResolveFileName(dataDirectory, file), outcome))
            return outcome;
    }
    // The sample client's template folder, however its name is spelled on disk.
    const QString templates = ResolveFileName(dataDirectory, QStringLiteral("Mand_1.tpl"));
    return CopyMissingFiles(QDir(seedFolder).filePath(QStringLiteral("Mand_1.tpl")), templates);
}
