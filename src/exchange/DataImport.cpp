/*
 * Checks and imports item or address files in two passes that must see the same file. CheckImport
 * reads every line, collects each line's faults against the numbers the table already holds, and
 * records the line count and the reader's fingerprint. ImportCheckedFile takes only a check that
 * is ok and has no faults. It reads the file again inside one transaction, skips numbers already
 * taken and inserts the rest through one bulk statement, committing only if the count and
 * fingerprint still match. The error-file helpers turn a check's fault list into a file in the
 * data folder.
 */
#include "exchange/DataImport.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>

#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "exchange/ImportValues.h"
#include "masterdata/AddressRecord.h"
#include "masterdata/ItemRecord.h"
#include "masterdata/ListFilter.h"
#include "store/BulkStatement.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/SqlNames.h"
#include "templates/GridExport.h"

namespace {

// Progress is reported at line indices 0, 500, 1000 and so on, and once more after the commit.
constexpr qsizetype kProgressStep = 500;

const QByteArray kLineEnd("\r\n");

// The numbers the table holds, as compared keys. Read once: the tables have no unique index on
// the number, so nothing but this set keeps a number from being imported twice.
bool loadNumberKeys(Database& db, ExchangeKind kind, QSet<QString>& keys, QString* error) {
    // Both sides go through NumberKey, so a file number counts as taken whenever its key equals a
    // stored number's key.
    QSqlQuery query =
        db.query(kind == ExchangeKind::Items ? QStringLiteral("SELECT ArtikelNr FROM Artikel")
                                             : QStringLiteral("SELECT KundenNr FROM Adressen"));
    if (!query.isActive()) {
        *error = db.errorText();
        return false;
    }
    while (query.next())
        keys.insert(NumberKey(query.value(0).toString()));
    return true;
}

QString lineLabel(qsizetype index) {
    return GetText(Text::Line) + QLatin1Char(' ') + QString::number(index + 1);
}

// Addresses use the shared statement; items get one placeholder per name from ItemFieldNames, so
// ImportedItemValues must give values in that order and count.
QString insertStatement(ExchangeKind kind) {
    if (kind == ExchangeKind::Addresses)
        return AddressInsertStatement();
    QStringList fields, marks;
    for (const QString& name : ItemFieldNames()) {
        fields << SqlName(name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO Artikel (%1) VALUES (%2)")
        .arg(fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QVariantList storedValues(ExchangeKind kind, const QStringList& fields) {
    return kind == ExchangeKind::Items ? ImportedItemValues(fields)
                                       : StoredAddressValues(ImportedAddress(fields));
}

// The faults of a line in the order of the error file: a missing number, or `numberFault` for
// one the table has; a missing description; refused values.
QString lineFaults(ExchangeKind kind, const QStringList& fields, const QString& numberFault) {
    const bool items = kind == ExchangeKind::Items;
    // A missing number is reported instead of the already-existing fault, never beside it.
    QString faults = ImportedNumber(fields).isEmpty()
                         ? GetText(items ? Text::MissingItemNumber : Text::MissingAddressNumber)
                         : numberFault;
    // Only items need a description, in field 1; a line with a single field counts as missing it.
    if (items && (fields.size() < 2 || fields[1].isEmpty()))
        faults += QStringLiteral("  ") + GetText(Text::MissingItemDescription);
    faults += ImportedValueFaults(kind, fields);
    return faults;
}

// A file the reader refused or could not read, told in the outcome's error.
template <typename Outcome>
bool readFailed(const ImportFileLines& lines, Outcome& outcome) {
    // A refusal wins over a read error; either puts its text in outcome.error and tells the caller
    // to stop.
    if (lines.refusal()) {
        outcome.error = lines.refusal()->message();
        return true;
    }
    if (!lines.error().isEmpty()) {
        outcome.error = lines.error();
        return true;
    }
    return false;
}

template <typename Outcome>
bool openFailed(QFile& file, Outcome& outcome) {
    if (file.open(QIODevice::ReadOnly))
        return false;
    outcome.error = file.fileName() + QStringLiteral(": ") + file.errorString();
    return true;
}

}  // namespace

ImportCheck CheckImport(Database& clientDb, ExchangeKind kind, QIODevice& file) {
    ImportCheck check;
    QSet<QString> existing;
    // If the table cannot be read, the check returns with ok false and only error set.
    if (!loadNumberKeys(clientDb, kind, existing, &check.error))
        return check;
    const QString existingFault =
        QStringLiteral("  ") + GetText(kind == ExchangeKind::Items
                                           ? Text::ItemNoAlreadyExisting
                                           : Text::AddressNumberAlreadyExisting);
    ImportFileLines lines(file);
    // When start() fails, no line is read, and readFailed below decides the outcome.
    if (lines.start()) {
        while (lines.next()) {
            const QStringList& fields = lines.fields();
            const bool exists = existing.contains(NumberKey(ImportedNumber(fields)));
            const QString faults = lineFaults(kind, fields, exists ? existingFault : QString());
            if (faults.isEmpty())
                continue;
            // Only the first kMaxListedFaultyLines faulty lines keep their text; later ones are
            // only counted, and ImportErrorLines turns that count into a closing line.
            if (check.faultyLines.size() < kMaxListedFaultyLines)
                check.faultyLines << lineLabel(lines.number() - 1) + QStringLiteral(":\t") +
                                         faults + QLatin1Char(' ');
            else
                ++check.unlistedFaultyLines;
        }
    }
    // The refusal is kept even when the read failed, but the fault lists are dropped then, so a
    // failed read never reports part of the faults.
    check.refusal = lines.refusal();
    if (readFailed(lines, check)) {
        check.faultyLines.clear();
        check.unlistedFaultyLines = 0;
        return check;
    }
    // ImportCheckedFile later compares its own reading against this count and fingerprint.
    check.lines = lines.number();
    check.fingerprint = lines.fingerprint();
    check.ok = true;
    return check;
}

ImportCheck CheckImportFile(Database& clientDb, ExchangeKind kind, const QString& path) {
    ImportCheck check;
    QFile file(path);
    if (openFailed(file, check))
        return check;
    return CheckImport(clientDb, kind, file);
}

QStringList ImportErrorLines(const ImportCheck& check) {
    QStringList lines = check.faultyLines;
    // The count of unlisted lines is added only when positive; for example, 3 extra faulty lines
    // give one closing line ending in 3.
    if (check.unlistedFaultyLines > 0)
        lines << GetText(Text::MoreErroneousLinesNotListed) + QLatin1Char(' ') +
                     QString::number(check.unlistedFaultyLines);
    return lines;
}

QString ImportErrorFilePath() {
    return QDir(CurrentDataFolder()).filePath(QStringLiteral("IMPERR.TXT"));
}

QByteArray ImportErrorFileBytes(const QStringList& errorLines) {
    // A fixed first line, then every line as UTF-8, each one ending in CR LF, the last included.
    QByteArray bytes = "Standard" + kLineEnd;
    for (const QString& line : errorLines)
        bytes += line.toUtf8() + kLineEnd;
    return bytes;
}

bool WriteImportErrorFile(const QString& path, const QStringList& errorLines, QString* error) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
    // write or a failed commit leaves any earlier error file in place.
    QSaveFile file(path);
    const QByteArray bytes = ImportErrorFileBytes(errorLines);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

ImportResult ImportCheckedFile(Database& clientDb, ExchangeKind kind, QIODevice& file,
                               const ImportCheck& check, const ImportProgress& progress) {
    ImportResult result;
    // A check that failed or found faults is refused with the same message as a changed file.
    if (!check.ok || check.faulty()) {
        result.error = GetText(Text::ImportFileChangedSinceChecked);
        return result;
    }
    ImportFileLines lines(file);
    if (!lines.start()) {
        readFailed(lines, result);
        return result;
    }
    // Everything after this runs in one transaction; each early return below leaves without
    // committing.
    Transaction transaction(clientDb);
    if (!transaction.active()) {
        result.error = clientDb.errorText();
        return result;
    }
    // Read inside the transaction, so that no other workstation adds a number meanwhile.
    QSet<QString> taken;
    if (!loadNumberKeys(clientDb, kind, taken, &result.error))
        return result;
    BulkStatement insert(clientDb, insertStatement(kind));
    if (!insert.isValid()) {
        result.error = insert.error();
        return result;
    }
    const int duplicateText = kind == ExchangeKind::Items ? 2408 : 2409;
    // fail() clears the imported count and the skipped lines, so a failed import reports none of
    // the lines it reached.
    const auto fail = [&result](const QString& error) {
        result.error = error;
        result.imported = 0;
        result.skippedLines.clear();
        return result;
    };
    while (lines.next()) {
        const qsizetype index = lines.number() - 1;
        if (progress && index % kProgressStep == 0)
            progress(index, check.lines);
        const QStringList& fields = lines.fields();
        const QString key = NumberKey(ImportedNumber(fields));
        // A number already in the table or earlier in this file is skipped and listed; adding the
        // key after each insert also catches a number repeated within the file.
        if (taken.contains(key)) {
            result.skippedLines << lineLabel(index) + QStringLiteral(": ") + GetText(duplicateText);
            continue;
        }
        if (!insert.run(storedValues(kind, fields)))
            return fail(insert.error());
        taken.insert(key);
        ++result.imported;
    }
    if (readFailed(lines, result))
        return fail(result.error);
    // A failing finish() also goes through fail(), clearing the counts.
    if (!insert.finish())
        return fail(insert.error());
    // The lines were converted as the check found them; a file changed since then may hold
    // values it would refuse.
    if (lines.number() != check.lines || lines.fingerprint() != check.fingerprint)
        return fail(GetText(Text::ImportFileChangedSinceChecked));
    // The commit comes only after the file matched the check; a failed commit still reports
    // nothing imported.
    if (!transaction.commit())
        return fail(clientDb.errorText());
    // The last progress call gives the total lines read against the checked count.
    if (progress)
        progress(lines.number(), check.lines);
    result.ok = true;
    return result;
}

ImportResult ImportCheckedFile(Database& clientDb, ExchangeKind kind, const QString& path,
                               const ImportCheck& check, const ImportProgress& progress) {
    ImportResult result;
    QFile file(path);
    if (openFailed(file, result))
        return result;
    return ImportCheckedFile(clientDb, kind, file, check, progress);
}

bool WriteImportTitleFile(const QString& path, ExchangeKind kind, QString* error) {
    // Writes only the import titles, tab-separated, with no rows; on failure the writer's detail
    // reaches error only when a pointer was given.
    GridExportOptions options;
    options.delimiter = QStringLiteral("\t");
    ExportFileWriter writer(path, options);
    writer.writeTitles(ImportTitles(kind));
    const GridExportResult written = writer.finish();
    if (!written.ok && error)
        *error = written.detail;
    return written.ok;
}
