#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "exchange/ExchangeColumns.h"

class Database;

// Importing items or addresses from a tab-separated text file: one record a line (the first
// line too), lines ended by CR LF or LF, fields separated by tabs without quoting. The file is
// read as UTF-8 when it is valid UTF-8 (a byte-order mark is dropped), else as Windows-1252.
// The logic shows no dialogs; the import window tells the outcomes.

struct ImportFile {
    bool ok = false;
    QString error;               // the file system's reason when the file cannot be read
    QList<QStringList> records;  // the fields of each line
};

ImportFile ReadImportFile(const QString& path);
// The records of a file's bytes.
QList<QStringList> ImportRecords(const QByteArray& bytes);

// The check pass: every line with a missing number, for items a missing description, or a
// number that the table already has (compared without surrounding blanks and letter case),
// as a line of the error file ("Zeile 3:\t  Artikelnummer schon in DB vorhanden. ").
struct ImportCheck {
    bool ok = false;  // false: the existing numbers could not be read (error)
    QString error;
    QStringList faultyLines;
};

ImportCheck CheckImport(Database& clientDb, ExchangeKind kind, const QList<QStringList>& records);

// The error file IMPERR.TXT in the data directory, and its contents: "Standard", then the
// faulty lines, each ended by CR LF, in UTF-8.
QString ImportErrorFilePath();
QByteArray ImportErrorFileBytes(const QStringList& faultyLines);
// Writes the error file whole or not at all; false with the reason in *error.
bool WriteImportErrorFile(const QString& path, const QStringList& faultyLines,
                          QString* error = nullptr);

// The import pass. All records are appended in one transaction with one prepared statement: an
// unexpected failure rolls every record back. A record whose number the table or an earlier
// line already has is skipped and named in `skippedLines` ("Zeile 4: Artikelnummer schon
// verwendet. ...").
struct ImportResult {
    bool ok = false;
    QString error;  // the database's reason when nothing was imported
    int imported = 0;
    QStringList skippedLines;
};

// Told after every few hundred records (done of total), so a window can show progress.
using ImportProgress = std::function<void(qsizetype done, qsizetype total)>;

ImportResult ImportCheckedRecords(Database& clientDb, ExchangeKind kind,
                                  const QList<QStringList>& records,
                                  const ImportProgress& progress = {});

// The column-title file for spreadsheets: the titles of the kind's import columns in the
// interface language, separated by tabs, one line ended by CR LF, in the Windows character set.
bool WriteImportTitleFile(const QString& path, ExchangeKind kind, QString* error = nullptr);
