#include "clients/TemplateCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/FileNames.h"

int CopyTemplates(int clientNumber, int sourceClient, const QString& dataPath,
                  const QString& targetDirectory) {
    const QString targetFolder =
        ResolveFileName(targetDirectory, QStringLiteral("Mand_%1.tpl").arg(clientNumber));
    const QString sourceFolder =
        ResolveFileName(dataPath, QStringLiteral("Mand_%1.tpl").arg(sourceClient));
    // Links are never followed: through one, files from elsewhere would become templates, or
    // the copies would land in another folder.
    if (QFileInfo(targetFolder).isSymLink() || QFileInfo(sourceFolder).isSymLink())
        return 0;
    QDir().mkpath(targetFolder);
    const QDir source(sourceFolder);
    if (!source.exists())
        return 0;
    int copied = 0;
    const QStringList files = source.entryList(QDir::Files, QDir::Name);
    // Patterns are matched without regard to letter case, in this order.
    for (const char* extension : {".rtf", ".gra", ".grc"}) {
        for (const QString& name : files) {
            if (!name.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
                continue;
            const QString target = ResolveFileName(targetFolder, name);
            if (QFileInfo::exists(target) || QFileInfo(target).isSymLink() ||
                QFileInfo(source.filePath(name)).isSymLink())
                continue;
            if (QFile::copy(source.filePath(name), QDir(targetFolder).filePath(name)))
                ++copied;
        }
    }
    return copied;
}
