/*
 * Adds, registers and deletes document templates. Each template is an .rtf file named after its
 * description in the client's template folder, plus a DokVorlagen row keyed by client number and
 * file name compared case-insensitively. CheckTemplateEntry checks the dialog input in a fixed
 * order and reports the first problem. AddTemplate copies the file and then stores the type,
 * removing the copy if the database step fails. Failures come back as a TemplateOutcome whose
 * message is a text, an optional subject and a technical detail line.
 */
#include "templates/TemplateManagement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QVariant>

#include "core/FailureTexts.h"
#include "core/FileHelpers.h"
#include "core/FileNames.h"
#include "core/TextHelpers.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "store/Database.h"

namespace {

const QString kExtension = QStringLiteral(".rtf");
// message() maps this text number to FileNameRefusalMessage instead of a plain GetText lookup.
constexpr int kRefusedNameText = 521;

TemplateOutcome refusedName(const QString& description) {
    return {TemplateOutcome::Status::InvalidName, FileNameRefusalMessage(description)};
}

TemplateOutcome outcome(TemplateOutcome::Status status, int text, const QString& subject,
                        const QString& detail = {}) {
    // The message is the text, then a blank and the subject if there is one, then the technical
    // detail line.
    QString message = GetText(text);
    if (!subject.isEmpty())
        message += QLatin1Char(' ') + subject;
    return {status, message + TechnicalDetailLine(detail)};
}

// Writes the source's bytes under a temporary name in the target's folder and renames it to
// the target, which fails instead of replacing a file that appeared meanwhile. The copy is
// made as any new file of the user (not as a private temporary file), so that the other
// workstations sharing the data directory can read the template.
bool copyWithoutReplacing(const QString& source, const QString& target, QString* error) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = QDir::toNativeSeparators(source) + QStringLiteral(": ") + in.errorString();
        return false;
    }
    // The whole source is read into memory before the target folder is touched.
    const QByteArray content = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        *error = in.errorString();
        return false;
    }
    const QString folder = QFileInfo(target).absolutePath();
    QFile copy;
    // Up to ten random names are tried, each 8 hex digits. NewOnly makes open fail on an existing
    // name, so no file is overwritten, and the loop stops at the first successful open.
    for (int attempt = 0; attempt < 10 && !copy.isOpen(); ++attempt) {
        copy.setFileName(folder +
                         QStringLiteral("/.template-%1.tmp")
                             .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        copy.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!copy.isOpen()) {
        *error = copy.errorString();
        return false;
    }
    // Success needs the full byte count written and a successful flush.
    const bool written = copy.write(content) == content.size() && copy.flush();
    copy.close();
    if (!written || copy.error() != QFileDevice::NoError) {
        *error = copy.errorString();
        // The temporary file is removed on every failure after it was created.
        copy.remove();
        return false;
    }
    // QFile::rename returns false if the target exists, which gives the no-replace rule.
    if (!copy.rename(target)) {
        *error = copy.errorString();
        copy.remove();
        return false;
    }
    return true;
}

}  // namespace

QString TemplateEntryCheck::message(const QString& description) const {
    if (messageText == 2858)
        return GetText(Text::DescriptionUsedFilenameMustNot) + QStringLiteral(" \"");
    if (messageText == kRefusedNameText)
        return FileNameRefusalMessage(description.trimmed());
    return GetText(messageText);
}

// Checks run in a fixed order and the first failure wins. A default-constructed result means the
// entry passed.
TemplateEntryCheck CheckTemplateEntry(const QString& description, const QString& typeCode,
                                      TemplateDialogMode mode, const QString& templateFolder) {
    using Field = TemplateEntryCheck::Field;
    if (!IsFileNameText(description))
        return {2858, Field::Description, true};
    // A description of blanks alone would name the file " .rtf".
    const QString trimmed = description.trimmed();
    if (trimmed.isEmpty())
        return {2856, Field::Description, false};
    if (!IsValidFileName(trimmed))
        return {kRefusedNameText, Field::Description, true};
    if (typeCode.isEmpty())
        return {2857, Field::Type, false};
    // The existence check is skipped in Change mode.
    if (mode != TemplateDialogMode::Change &&
        FileExists(QDir(templateFolder).filePath(trimmed + kExtension)))
        return {918, Field::Description, true};
    return {};
}

TemplateOutcome AddTemplate(Database& directoryDb, int clientNumber, const QString& templateFolder,
                            const QString& sourceFile, const QString& description,
                            const QString& typeCode) {
    if (!IsValidFileName(description))
        return refusedName(description);
    // The description is used as given, untrimmed.
    const QString target = QDir(templateFolder).filePath(description + kExtension);
    const QString shown = QDir::toNativeSeparators(target);
    if (FileExists(target))
        return outcome(TemplateOutcome::Status::Exists, 918, {});
    // A client whose folder went missing gets it back with its first template.
    QDir().mkpath(templateFolder);
    QString error;
    if (!copyWithoutReplacing(sourceFile, target, &error))
        return outcome(TemplateOutcome::Status::CopyFailed, 200, shown, error);
    TemplateOutcome stored = StoreTemplateType(directoryDb, clientNumber, description, typeCode);
    // Removing the copy keeps a file from remaining without its DokVorlagen row.
    if (!stored.done())
        QFile::remove(target);
    return stored;
}

TemplateOutcome StoreTemplateType(Database& directoryDb, int clientNumber,
                                  const QString& description, const QString& typeCode) {
    auto failed = [&] {
        return outcome(TemplateOutcome::Status::DatabaseFailed, 202, description,
                       directoryDb.errorText());
    };
    Transaction transaction(directoryDb);
    if (!transaction.active())
        return failed();
    // An invalid result means the query failed, which is reported as a database failure.
    const QVariant rows =
        directoryDb.scalar(QStringLiteral("SELECT count(*) FROM DokVorlagen WHERE MandNr = ? "
                                          "AND Dateiname = ? COLLATE UNOCASE"),
                           {clientNumber, description});
    if (!rows.isValid())
        return failed();
    // An existing row, matched case-insensitively, gets its type updated; otherwise a new row is
    // inserted.
    const bool written =
        rows.toInt() > 0
            ? directoryDb.exec(QStringLiteral("UPDATE DokVorlagen SET VORLTYP = ? WHERE MandNr = ? "
                                              "AND Dateiname = ? COLLATE UNOCASE"),
                               {typeCode, clientNumber, description})
            : directoryDb.exec(QStringLiteral("INSERT INTO DokVorlagen (MandNr, Dateiname, "
                                              "VORLTYP) VALUES (?, ?, ?)"),
                               {clientNumber, description, typeCode});
    if (!written || !transaction.commit())
        return failed();
    return {};
}

TemplateOutcome DeleteTemplate(Database& directoryDb, int clientNumber,
                               const QString& templateFolder, const QString& description) {
    if (!IsValidFileName(description))
        return refusedName(description);
    // A missing file is not an error. The file goes before the row, so a failed DELETE leaves a
    // row whose file is already gone.
    const QString path = ResolveFileName(templateFolder, description + kExtension);
    QFile file(path);
    if (file.exists() && !file.remove())
        return outcome(TemplateOutcome::Status::FileNotDeleted, 201, QDir::toNativeSeparators(path),
                       file.errorString());
    if (!directoryDb.exec(QStringLiteral("DELETE FROM DokVorlagen WHERE MandNr = ? "
                                         "AND Dateiname = ? COLLATE UNOCASE"),
                          {clientNumber, description}))
        return outcome(TemplateOutcome::Status::DatabaseFailed, 203, description,
                       directoryDb.errorText());
    return {};
}
