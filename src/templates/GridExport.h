#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include "templates/ListPrintTable.h"

// Writes the rows of a list as delimited text for spreadsheets and other programs: a title line
// with the column headings, then one line per row, every line ended by carriage return and line
// feed, in the Windows character set or converted to the DOS character set.

enum class ExportCharacterSet { Ansi, Dos };

struct GridExportOptions {
    QString delimiter;  // the whole text is used: tab, ",", " ", ";" or the user's own
    ExportCharacterSet characterSet = ExportCharacterSet::Ansi;
    // Texts (not numbers, dates or empty values) in double quotes, a quote inside doubled.
    bool quoteTexts = false;
    // Report exports end the title line with a delimiter after the last title too.
    bool delimiterAfterLastTitle = false;
};

struct GridExportResult {
    bool ok = false;
    QString message;  // for the user: "Fehler beim Schreiben der Datei <PATH>"
    QString detail;   // the file system's reason, for the log
};

// The bytes of the export file.
QByteArray GridExportBytes(const ListPrintTable& table, const GridExportOptions& options);

// Writes the export to `path`: the file is replaced only when every byte was written, so a
// failed export never leaves a half file behind.
GridExportResult ExportGrid(const QString& path, const ListPrintTable& table,
                            const GridExportOptions& options);

// One value as it stands in an export line: Null as empty; a text in double quotes when asked
// (quotes inside doubled); unquoted, a line break becomes a blank, as it would start a new
// record.
QString ExportValueText(const QVariant& value, const GridExportOptions& options);

// A stored amount (ten-thousandths) as exports write it: every place kept, the locale's decimal
// separator, no grouping, so that it reads back unchanged; Null as empty.
QString ExportAmountText(const QVariant& stored);

// Writes an export file line by line, so that a large export never holds the whole file in
// memory. The target is replaced only by finish() after every line was written: a failed or
// abandoned export leaves the old file (or none) as it was.
class ExportFileWriter {
public:
    ExportFileWriter(const QString& path, const GridExportOptions& options);

    // The titles, separated by the delimiter (and after the last one too when the options
    // say so).
    void writeTitles(const QStringList& titles);
    // One record: the field texts as given, separated by the delimiter, none after the last.
    void writeFields(const QStringList& fields);
    // Commits the file; on any failure message 2618 with the path.
    GridExportResult finish();

private:
    void writeLine(const QString& line);

    QString path_;
    GridExportOptions options_;
    QSaveFile file_;
    bool failed_ = false;
};

// A text in the Windows character set (characters it lacks become "?"), converted further to
// the DOS character set when asked.
QByteArray EncodeExportText(const QString& text, ExportCharacterSet characterSet);
