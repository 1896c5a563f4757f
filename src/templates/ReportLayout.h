#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>

// Report layouts: named selections of a list's columns with their widths, a paper and an
// orientation, kept per client as text files in the client's template folder
// ("<name>.grc" addresses, ".gra" items, ".grr" documents). A file is lines ending in CR LF:
// the paper in double quotes, the orientation word of the language the report was saved in
// ("quer", "landscape"...) in double quotes, four numbers written as 0 and ignored, then one
// line per shown column: its entry ("05 Firma") in double quotes, a comma, its width in twips.

enum class ReportPaper { A4, USLetter, A3 };

// "A4", "US Letter", "A3".
QString ReportPaperName(ReportPaper paper);
// The paper of a stored name; false when the name is none of the three.
bool ReportPaperFromName(const QString& name, ReportPaper* paper);
QPageSize ReportPageSize(ReportPaper paper);

// The sum of the column widths a page takes (twips) and the factor by which widths are
// multiplied to draw the preview.
struct ReportPageFormat {
    int widthLimitTwips = 0;
    double previewScale = 1.0;
};
ReportPageFormat ReportPageFormatFor(ReportPaper paper, QPageLayout::Orientation orientation);

struct ReportLayoutColumn {
    QString entry;  // "NN heading", NN the list column's position from 00
    int widthTwips = 0;
};

struct ReportLayout {
    ReportPaper paper = ReportPaper::A4;
    QString orientationWord;  // as stored: the word of the language the report was saved in
    QList<ReportLayoutColumn> columns;
};

// A column's entry: its position with two digits, a blank and its heading ("05 Firma").
QString ReportColumnEntry(int position, const QString& heading);
// The heading of an entry, without its position.
QString ReportColumnHeading(const QString& entry);
// The most list columns a report takes into account (positions 00 to 50).
constexpr int MaxReportColumns = 51;

// The largest report file: 51 column lines of a heading and a width take a few kilobytes, so
// a larger file is no report and is not read into memory.
constexpr qint64 MaxReportFileBytes = 256 * 1024;

struct ReportReadResult {
    bool ok = false;        // false: the file could not be read at all
    bool tooLarge = false;  // not read: larger than MaxReportFileBytes
    QString error;          // the file system's reason when it could not be read
    ReportLayout layout;
    // Numbers (from 1) of lines that could not be read: an unknown paper (A4 is kept), an
    // orientation or one of the four numbers that is missing or unreadable, a column line that
    // is not a quoted entry and a width.
    QList<int> skippedLines;
};

// Reads a report file in the encoding of core/TextDecoding.h (UTF-8, or Windows-1252 for
// older files). What cannot be read is skipped and listed for the window to tell.
ReportReadResult ReadReportLayout(const QString& path);

// The bytes of a report file (UTF-8, CR LF).
QByteArray ReportLayoutBytes(const ReportLayout& layout);

// Writes the file atomically: the old file stays whole until the new one is complete. The
// error text of the file system on failure.
bool WriteReportLayout(const QString& path, const ReportLayout& layout, QString* error);

// The file of the report `name` (without its extension) in `folder`: "<folder>/<name><extension>".
// Empty when the name cannot be a file name (FileNameFaultOf), so that no report is read,
// copied, written or deleted outside the folder.
QString ReportLayoutPath(const QString& folder, const QString& name, const QString& extension);

// Which columns fit the page: a column fits while the running sum of the widths up to and
// including it stays within the limit; from the first column that exceeds it on, none does.
struct ReportFit {
    QList<bool> fits;
    bool tooWide = false;
};
ReportFit ReportColumnsFit(const QList<int>& widthsTwips, int widthLimitTwips);
