#include "core/FileNames.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString resolveLevel(const QString& directory, const QString& level) {
    const QString exact = QDir(directory).filePath(level);
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(directory);
    if (!dir.exists())
        return exact;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(level, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return exact;
}

}  // namespace

QString ResolveFileName(const QString& directory, const QString& name) {
    QString current = directory;
    const QStringList levels = QDir::fromNativeSeparators(name).split('/', Qt::SkipEmptyParts);
    for (const QString& level : levels)
        current = resolveLevel(current, level);
    return current;
}

bool FileNameExists(const QString& directory, const QString& name) {
    return QFileInfo::exists(ResolveFileName(directory, name));
}

QString FileNameProposal(const QString& title) {
    QString name = title.simplified();
    for (QChar& ch : name) {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch == QLatin1Char(':') ||
            ch == QLatin1Char('.') || ch.category() == QChar::Other_Control)
            ch = QLatin1Char('-');
    }
    return name;
}
