#include "clients/ClientFileCheck.h"

#include "core/ProgramState.h"

QList<CheckedFile> CheckCurrentClientFiles() {
    QList<CheckedFile> files;
    for (const QString& path : {state().directoryDatabasePath(), state().clientDatabasePath()})
        files.append({path, Database::checkFile(path)});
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
