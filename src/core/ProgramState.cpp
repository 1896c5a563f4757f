#include "core/ProgramState.h"

#include <QDir>

#include "core/FileNames.h"

ProgramState& state() {
    static ProgramState instance;
    return instance;
}

void SetLanguage(int sprache) {
    ProgramState& s = state();
    s.Sprache = sprache;
    s.languageOffset = sprache == 1 ? 4000 : 0;
}

QString ProgramState::clientDatabasePath() const {
    return ResolveFileName(DataPath, DBName);
}

QString ProgramState::directoryDatabasePath() const {
    return ResolveFileName(DataPath, QStringLiteral("Mand.mdb"));
}

QString ProgramState::accountingDirectory() const {
    QString path = Pfad.trimmed();
    if (path.isEmpty())
        return {};
    if (QDir::isRelativePath(path))
        path = QDir(localDirectory.isEmpty() ? startDirectory : localDirectory).filePath(path);
    return QDir::cleanPath(path);
}
