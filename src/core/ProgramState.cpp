/*
 * Holds the single program-wide state, created on first use, and resolves the client's data
 * directory.
 */
#include "core/ProgramState.h"

#include <QDir>


ProgramState& state() {
    static ProgramState instance;
    return instance;
}

void SetLanguage(int sprache) {
    ProgramState& s = state();
    s.Sprache = sprache;
    s.languageOffset = sprache == 1 ? 4000 : 0;
}

QString ProgramState::accountingDirectory() const {
    QString path = Pfad.trimmed();
    if (path.isEmpty())
        return {};
    if (QDir::isRelativePath(path))
        path = QDir(localDirectory.isEmpty() ? startDirectory : localDirectory).filePath(path);
    return QDir::cleanPath(path);
}
