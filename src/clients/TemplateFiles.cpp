#include "clients/TemplateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QVariant>
#include <algorithm>

#include "clients/ShippedTemplates.h"
#include "core/FileHelpers.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "store/DataLocations.h"
#include "store/Database.h"

namespace {
const QString kExtension = QStringLiteral(".rtf");

// The key a description sorts by: without letter case and accents, as the list filter's
// collation compares.
QString sortKey(const QString& description) {
    QString key;
    for (const QChar c : description.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    }
    return key.toCaseFolded();
}
}  // namespace

QString TemplatePath(const QString& description) {
    // A stored or chosen name that cannot be a file name names no template.
    if (!IsValidFileName(description))
        return {};
    return ResolveFileName(TemplateFolder(state().MandNr), description + kExtension);
}

QString TemplateMissingMessage(const QString& path) {
    return GetText(Text::DocumentTemplateMissingCannotRead) + QLatin1Char(' ') +
           QDir::toNativeSeparators(path);
}

QString MissingTemplateMessage(const QString& description) {
    const QString path = TemplatePath(description);
    return QFileInfo(path).isFile() ? QString() : TemplateMissingMessage(path);
}

QStringList TemplateList(int clientNumber) {
    QStringList names = TemplateNamesIn(TemplateFolder(clientNumber));
    Database directory;
    if (directory.open(CurrentDirectoryDatabase())) {
        const QStringList hidden = UnregisteredShippedTemplates(directory, clientNumber);
        names.removeIf(
            [&hidden](const QString& name) { return hidden.contains(name, Qt::CaseInsensitive); });
    }
    return names;
}

QStringList TemplateNamesIn(const QString& folder) {
    // "*.rtf" matches "Brief.RTF" too: QDir name filters ignore letter case. The files are
    // sorted after the ending is cut off; sorted with it, "Rechnung Englisch.rtf" comes
    // before "Rechnung.rtf" (a blank sorts before the point).
    const QStringList files =
        QDir(folder).entryList({QLatin1Char('*') + kExtension}, QDir::Files | QDir::Readable);
    QStringList descriptions;
    descriptions.reserve(files.size());
    for (const QString& file : files)
        descriptions.append(file.left(file.size() - kExtension.size()));
    std::sort(descriptions.begin(), descriptions.end(), [](const QString& a, const QString& b) {
        const int byKey = sortKey(a).compare(sortKey(b));
        return byKey != 0 ? byKey < 0 : a < b;
    });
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
    if (!directory.open(CurrentDirectoryDatabase()))
        return {};
    return TemplateType(directory, state().MandNr, description);
}

QString TemplateTypeMissingMessage(const QString& description) {
    return GetText(Text::DocumentTemplate) + QLatin1Char(' ') + description + QStringLiteral(": ") +
           GetText(Text::DocumentTypeNotDefinedPlease);
}

QString TemplateTypeMissingTitle() {
    return GetText(Text::Error);
}
