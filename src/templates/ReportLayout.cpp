/*
 * Converts report layouts between their stored text form and ReportLayout, and derives page data
 * from the paper. ReadReportLayout bounds the file's size, decodes it, splits it into lines and
 * reads six header lines and then one column per line through the comma-item reader. It records
 * the 1-based number of each line it cannot read instead of failing. ReportLayoutBytes writes the
 * same shape back, and WriteReportLayout commits it through QSaveFile. ReportPageFormatFor and
 * ReportColumnsFit together decide which columns fit a page's width.
 */
#include "templates/ReportLayout.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "clients/CommaSeparatedItems.h"
#include "core/FileNames.h"

QString ReportPaperName(ReportPaper paper) {
    switch (paper) {
        case ReportPaper::A4:
            return QStringLiteral("A4");
        case ReportPaper::USLetter:
            return QStringLiteral("US Letter");
        case ReportPaper::A3:
            return QStringLiteral("A3");
    }
    return {};
}

bool ReportPaperFromName(const QString& name, ReportPaper* paper) {
    // Names are compared exactly, so "a4" matches none; on failure *paper is left as it was.
    for (ReportPaper p : {ReportPaper::A4, ReportPaper::USLetter, ReportPaper::A3}) {
        if (ReportPaperName(p) == name) {
            *paper = p;
            return true;
        }
    }
    return false;
}

QPageSize ReportPageSize(ReportPaper paper) {
    switch (paper) {
        case ReportPaper::USLetter:
            return QPageSize(QPageSize::Letter);
        case ReportPaper::A3:
            return QPageSize(QPageSize::A3);
        case ReportPaper::A4:
            break;
    }
    // A4 and any value outside the three enumerators get the A4 size.
    return QPageSize(QPageSize::A4);
}

ReportPageFormat ReportPageFormatFor(ReportPaper paper, QPageLayout::Orientation orientation) {
    const bool landscape = orientation == QPageLayout::Landscape;
    switch (paper) {
        case ReportPaper::A4:
            return {landscape ? 15037 : 10700, 0.939};
        case ReportPaper::USLetter:
            // US Letter portrait uses the same limit and scale as A4 portrait; only landscape
            // differs.
            return landscape ? ReportPageFormat{14145, 0.99819} : ReportPageFormat{10700, 0.939};
        case ReportPaper::A3:
            return landscape ? ReportPageFormat{22500, 0.6327288}
                             : ReportPageFormat{15600, 0.62083};
    }
    return {};
}

QString ReportColumnEntry(int position, const QString& heading) {
    // Position 5 with "Firma" gives "05 Firma"; ReportColumnHeading relies on the two digits and
    // the blank being the first three characters.
    return QStringLiteral("%1 %2").arg(position, 2, 10, QLatin1Char('0')).arg(heading);
}

QString ReportColumnHeading(const QString& entry) {
    // Drops "NN " by position alone, so an entry of three characters or fewer gives an empty
    // heading.
    return entry.size() > 3 ? entry.mid(3) : QString();
}

namespace {

// The items of one line; false when the line holds an unclosed text.
bool lineItems(const QString& line, QList<CommaItem>* items) {
    // Appends to the caller's list without clearing it; items read before an unclosed text remain
    // in it.
    CommaItemReader reader(line);
    CommaItem item;
    for (;;) {
        switch (reader.next(item)) {
            case CommaItemReader::Result::Item:
                items->append(item);
                break;
            case CommaItemReader::Result::End:
                return true;
            case CommaItemReader::Result::UnclosedText:
                return false;
        }
    }
}

// A column line: a quoted entry and a whole width that is not negative.
bool readColumn(const QString& line, ReportLayoutColumn* column) {
    QList<CommaItem> items;
    // For example, "\"05 Firma\",1500" reads as entry "05 Firma" and width 1500; a width of 0 is
    // accepted.
    if (!lineItems(line, &items) || items.size() != 2 || !items[0].quoted || items[1].quoted ||
        items[0].text.isEmpty())
        return false;
    bool ok = false;
    const int width = items[1].text.trimmed().toInt(&ok);
    if (!ok || width < 0)
        return false;
    *column = {items[0].text, width};
    return true;
}

// A line of one quoted text ("A4", "quer"); false when it is none.
bool readQuoted(const QString& line, QString* text) {
    QList<CommaItem> items;
    if (!lineItems(line, &items) || items.size() != 1 || !items[0].quoted)
        return false;
    *text = items[0].text;
    return true;
}

// Lines 3 to 6: a whole number each (written as 0, ignored when read).
bool readIgnoredNumber(const QString& line) {
    bool ok = false;
    // The number itself is discarded; only whether the line parses matters, and an empty or
    // missing line does not.
    line.trimmed().toInt(&ok);
    return ok;
}

}  // namespace

ReportReadResult ReadReportLayout(const QString& path) {
    ReportReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    // The size is checked again on what was read: the file may grow meanwhile.
    const QByteArray bytes =
        file.size() > MaxReportFileBytes ? QByteArray() : file.read(MaxReportFileBytes + 1);
    if (file.size() > MaxReportFileBytes || bytes.size() > MaxReportFileBytes) {
        result.tooLarge = true;
        return result;
    }
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    // ok means the file was read; skipped lines do not clear it.
    result.ok = true;
    // Splitting on LF and then chopping a trailing CR reads both CR LF and LF files.
    QStringList lines = DecodeItemFileText(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // Trailing blank lines are removed so that the final line end is not reported as an unreadable
    // column line.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();

    // The six lines before the columns; a missing one counts as unreadable.
    const auto header = [&lines](qsizetype i) { return i < lines.size() ? lines[i] : QString(); };
    QString paperName;
    ReportPaper paper = ReportPaper::A4;
    if (readQuoted(header(0), &paperName) && ReportPaperFromName(paperName, &paper))
        result.layout.paper = paper;
    else
        result.skippedLines.append(1);
    if (!readQuoted(header(1), &result.layout.orientationWord))
        result.skippedLines.append(2);
    for (qsizetype i = 2; i < 6; ++i) {
        if (!readIgnoredNumber(header(i)))
            result.skippedLines.append(int(i) + 1);
    }
    for (qsizetype i = 6; i < lines.size(); ++i) {
        ReportLayoutColumn column;
        if (readColumn(lines[i], &column))
            result.layout.columns.append(column);
        else
            result.skippedLines.append(int(i) + 1);
    }
    return result;
}

QByteArray ReportLayoutBytes(const ReportLayout& layout) {
    QString text;
    const QString lineEnd = QStringLiteral("\r\n");
    text += QuotedItem(ReportPaperName(layout.paper)) + lineEnd;
    text += QuotedItem(layout.orientationWord) + lineEnd;
    for (int i = 0; i < 4; ++i)
        text += QStringLiteral("0") + lineEnd;
    for (const ReportLayoutColumn& column : layout.columns)
        text += QuotedItem(column.entry) + QLatin1Char(',') + QString::number(column.widthTwips) +
                lineEnd;
    // The text is always encoded as UTF-8 on writing, whatever encoding the file was read in.
    return text.toUtf8();
}

bool WriteReportLayout(const QString& path, const ReportLayout& layout, QString* error) {
    QSaveFile file(path);
    const QByteArray bytes = ReportLayoutBytes(layout);
    // If any step fails, commit is not reached and QSaveFile discards its temporary file, so the
    // old file is left untouched.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

QString ReportLayoutPath(const QString& folder, const QString& name, const QString& extension) {
    // An empty path tells the caller that the name was refused.
    if (!IsValidFileName(name))
        return {};
    return QDir(folder).filePath(name + extension);
}

ReportFit ReportColumnsFit(const QList<int>& widthsTwips, int widthLimitTwips) {
    ReportFit fit;
    // The sum is 64-bit so that many large widths cannot overflow int.
    qint64 sum = 0;
    for (int width : widthsTwips) {
        sum += width;
        // tooWide never resets: widths 5000, 4000, 3000 against 10700 give sums 5000, 9000 and
        // 12000, so fits is true, true, false, and every later column is false too. A sum equal to
        // the limit still fits.
        if (sum > widthLimitTwips)
            fit.tooWide = true;
        fit.fits.append(!fit.tooWide);
    }
    return fit;
}
