#include "clients/TemplateFiles.h"

#include <QDir>
#include <QVariant>

#include "core/FileHelpers.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "store/Database.h"

namespace {
const QString kExtension = QStringLiteral(".rtf");
}  // namespace

QString TemplatePath(const QString& description) {
    return ResolveFileName(TemplateFolder(state().MandNr), description + kExtension);
}

QStringList TemplateList(int clientNumber) {
    const QDir folder(TemplateFolder(clientNumber));
    // "*.rtf" matches "Brief.RTF" too: QDir name filters ignore letter case.
    const QStringList files = folder.entryList({QLatin1Char('*') + kExtension}, QDir::Files,
                                               QDir::Name | QDir::IgnoreCase);
    QStringList descriptions;
    descriptions.reserve(files.size());
    for (const QString& file : files)
        descriptions.append(file.left(file.size() - kExtension.size()));
    return descriptions;
}

QString TemplateType(Database& directoryDb, int clientNumber, const QString& description) {
    if (description.isEmpty())
        return {};
    const QVariant type =
        directoryDb.scalar(QStringLiteral("SELECT VORLTYP FROM DokVorlagen WHERE MandNr = ? "
                                          "AND Dateiname = ? COLLATE UNOCASE ORDER BY ID"),
                           {clientNumber, description});
    return type.toString().trimmed();
}

QString TemplateType(const QString& description) {
    Database directory;
    if (!directory.open(state().directoryDatabasePath()))
        return {};
    return TemplateType(directory, state().MandNr, description);
}

QString TemplateTypeMissingMessage(const QString& description) {
    return GetText(920) + QLatin1Char(' ') + description + QStringLiteral(": ") + GetText(2114);
}

QString TemplateTypeMissingTitle() {
    return GetText(11);
}
