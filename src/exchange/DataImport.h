#pragma once

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "exchange/ExchangeColumns.h"
#include "exchange/ImportFileLines.h"

class Database;

// Importing items or addresses from a tab-separated text file (exchange/ImportFileLines.h):
// one record a line, read piece by piece in both passes, so that memory stays a few megabytes
// whatever the size of the file. The logic shows no dialogs; the import window tells the
// outcomes.

// The check pass: every line with a missing number, for items a missing description, a number
// that the table already has (compared without surrounding blanks and letter case), or a value
// the item or address window would refuse (ImportedValueFaults), as a line of the error file
// ("Zeile 3:\t  Artikelnummer schon in DB vorhanden. "). Only the first
// kMaxListedFaultyLines are kept; the others are counted.
constexpr qsizetype kMaxListedFaultyLines = 1000;

struct ImportCheck {
    // false: the existing numbers or the file could not be read (error), or the file was
    // refused as a whole (refusal)
    bool ok = false;
    QString error;
    std::optional<ImportRefusal> refusal;
    qsizetype lines = 0;
    size_t fingerprint = 0;  // of the file's bytes (ImportFileLines::fingerprint)
    QStringList faultyLines;
    qsizetype unlistedFaultyLines = 0;
    bool faulty() const { return !faultyLines.isEmpty(); }
};

// `file` is open for reading at its start.
ImportCheck CheckImport(Database& clientDb, ExchangeKind kind, QIODevice& file);
ImportCheck CheckImportFile(Database& clientDb, ExchangeKind kind, const QString& path);

// The lines of the error file and the error window: the listed faulty lines and, when more
// were found, a last line that counts them.
QStringList ImportErrorLines(const ImportCheck& check);

// The error file IMPERR.TXT in the data folder (on a server its working copy), and its contents:
// "Standard", then the error lines, each ended by CR LF, in UTF-8.
QString ImportErrorFilePath();
QByteArray ImportErrorFileBytes(const QStringList& errorLines);
// Writes the error file whole or not at all; false with the reason in *error.
bool WriteImportErrorFile(const QString& path, const QStringList& errorLines,
                          QString* error = nullptr);

// The import pass over a file that the check pass found without faults. All records are
// appended in one transaction with one prepared statement: an unexpected failure rolls every
// record back, and so does a file that differs from the one checked (changed in between). A
// record whose number the table or an earlier line already has is skipped and named in
// `skippedLines` ("Zeile 4: Artikelnummer schon verwendet. ...").
struct ImportResult {
    bool ok = false;
    QString error;  // why nothing was imported
    int imported = 0;
    QStringList skippedLines;
};

// Told after every few hundred records (done of total, the lines the check counted), so a
// window can show progress.
using ImportProgress = std::function<void(qsizetype done, qsizetype total)>;

ImportResult ImportCheckedFile(Database& clientDb, ExchangeKind kind, QIODevice& file,
                               const ImportCheck& check, const ImportProgress& progress = {});
ImportResult ImportCheckedFile(Database& clientDb, ExchangeKind kind, const QString& path,
                               const ImportCheck& check, const ImportProgress& progress = {});

// The column-title file for spreadsheets: the titles of the kind's import columns in the
// interface language, separated by tabs, one line ended by CR LF, in the Windows character set.
bool WriteImportTitleFile(const QString& path, ExchangeKind kind, QString* error = nullptr);
