/*
 * Opens and checks the directory database, then the current client's database, and joins those
 * that failed into one text, each as its name and detail, separated by blank lines.
 */
#include "clients/ClientFileCheck.h"

#include "store/DataLocations.h"

QList<CheckedFile> CheckCurrentClientFiles() {
    QList<CheckedFile> files;
    for (const DatabaseLocation& location : {CurrentDirectoryDatabase(), CurrentClientDatabase()})
        files.append({location.displayName(), Database::checkFile(location)});
    return files;
}

QString DamagedFilesText(const QList<CheckedFile>& files) {
    QStringList damaged;
    for (const CheckedFile& file : files) {
        if (!file.check.passed)
            damaged << file.path + '\n' + file.check.detail;
    }
    return damaged.join(QStringLiteral("\n\n"));
}
