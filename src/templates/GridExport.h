#pragma once

#include <QByteArray>
#include <QString>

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

// A text in the Windows character set (characters it lacks become "?"), converted further to
// the DOS character set when asked.
QByteArray EncodeExportText(const QString& text, ExportCharacterSet characterSet);
