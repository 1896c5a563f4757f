#include "clients/TemplateCopy.h"

#include <QDir>
#include <QFile>

#include "core/FileNames.h"

int CopyTemplates(int clientNumber, int sourceClient, const QString& dataPath,
                  const QString& targetDirectory) {
    const QString targetFolder =
        ResolveFileName(targetDirectory, QStringLiteral("Mand_%1.tpl").arg(clientNumber));
    QDir().mkpath(targetFolder);
    const QDir source(ResolveFileName(dataPath, QStringLiteral("Mand_%1.tpl").arg(sourceClient)));
    if (!source.exists())
        return 0;
    int copied = 0;
    const QStringList files = source.entryList(QDir::Files, QDir::Name);
    // Patterns are matched without regard to letter case, in this order.
    for (const char* extension : {".rtf", ".gra", ".grc"}) {
        for (const QString& name : files) {
            if (!name.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
                continue;
            if (FileNameExists(targetFolder, name))
                continue;
            if (QFile::copy(source.filePath(name), QDir(targetFolder).filePath(name)))
                ++copied;
        }
    }
    return copied;
}
