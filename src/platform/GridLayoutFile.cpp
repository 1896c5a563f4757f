/*
 * Saves a grid's column layout as tab-separated UTF-8 text, reads it back, and fits a loaded
 * layout to the fields the grid has now. Writing and reading both run checkColumns, so a layout
 * that passes on one side passes on the other. ReadGridLayout refuses the whole file at the first
 * bad line rather than keeping part of it. ReconcileGridLayout only combines layouts already in
 * memory and touches no file.
 */
#include "platform/GridLayoutFile.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

namespace {

// The complete first line; kMagic alone lets ReadGridLayout tell a different format version from a
// file that is no layout at all.
const QString kHeader = QStringLiteral("BilanzoGridLayout\t1");
const QString kMagic = QStringLiteral("BilanzoGridLayout");

// A layout file lists a few dozen short lines; anything far larger is not one, and reading it
// whole would only waste memory.
constexpr qint64 kMaxFileSize = 1024 * 1024;

// Callers may pass no error pointer; the reason is then dropped.
void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

// Digits only: QString::toInt would also take a sign or surrounding blanks.
std::optional<int> parseWidth(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    // Blanks and signs are refused here, e.g. "+5" or " 5"; leading zeros pass, so "007" reads as
    // 7.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    // Digits alone can still exceed int: "99999999999" makes toInt fail, and the width is refused.
    if (!ok)
        return std::nullopt;
    return value;
}

// Returns the first problem found as a message, or an empty string when every column passes;
// callers test isEmpty.
QString checkColumns(const QList<GridColumnLayout>& columns) {
    QSet<QString> seen;
    for (const GridColumnLayout& column : columns) {
        if (column.field.isEmpty())
            return QStringLiteral("a column has no field name");
        if (column.field.contains(u'\t') || column.field.contains(u'\n') ||
            column.field.contains(u'\r'))
            return QStringLiteral("field name \"%1\" holds a tab or line break").arg(column.field);
        if (column.width < 0)
            return QStringLiteral("field \"%1\" has a negative width").arg(column.field);
        // Database field names ignore letter case, so "Name" and "NAME" are one column.
        const QString key = column.field.toCaseFolded();
        if (seen.contains(key))
            return QStringLiteral("field \"%1\" is listed twice").arg(column.field);
        seen.insert(key);
    }
    return QString();
}

}  // namespace

bool WriteGridLayout(const QString& path, const GridLayout& layout, QString* error) {
    const QString problem = checkColumns(layout.columns);
    if (!problem.isEmpty()) {
        setError(error, problem);
        return false;
    }
    // One header line, then one line per column, e.g. field Name, width 120, visible gives
    // "Name<TAB>120<TAB>1".
    QString text = kHeader + u'\n';
    for (const GridColumnLayout& column : layout.columns) {
        text += column.field + u'\t' + QString::number(column.width) + u'\t' +
                (column.visible ? u'1' : u'0') + u'\n';
    }
    // QSaveFile writes to a temporary file and commit() puts it in place of the old one, so a
    // failed write leaves the previous layout file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    file.write(text.toUtf8());
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

std::optional<GridLayout> ReadGridLayout(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kMaxFileSize) {
        setError(error, QStringLiteral("the file is too large for a grid layout"));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    // The decoder drops a leading byte order mark, which some text editors add.
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    // Invalid UTF-8 is refused instead of being read with replacement characters in field names.
    if (decoder.hasError()) {
        setError(error, QStringLiteral("the file is not valid UTF-8 text"));
        return std::nullopt;
    }
    // Lines are split on LF alone after this; the final LF, and any blank lines at the end, leave
    // empty last entries that the loop below drops.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    if (lines.isEmpty()) {
        setError(error, QStringLiteral("the file is empty"));
        return std::nullopt;
    }
    // "BilanzoGridLayout<TAB>2" is reported as an unsupported version; any other first line as not
    // a layout file.
    if (lines.first() != kHeader) {
        setError(error,
                 lines.first().startsWith(kMagic + u'\t')
                     ? QStringLiteral("unsupported grid layout version: %1").arg(lines.first())
                     : QStringLiteral("not a grid layout file"));
        return std::nullopt;
    }

    GridLayout layout;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString lineNumber = QString::number(i + 1);
        const QStringList parts = lines.at(i).split(u'\t');
        // A blank line in the middle gives one part and an extra tab gives four; both are refused.
        if (parts.size() != 3) {
            setError(error, QStringLiteral("line %1: expected field, width and visibility "
                                           "separated by tabs")
                                .arg(lineNumber));
            return std::nullopt;
        }
        const std::optional<int> width = parseWidth(parts.at(1));
        if (!width) {
            setError(error,
                     QStringLiteral("line %1: bad width \"%2\"").arg(lineNumber, parts.at(1)));
            return std::nullopt;
        }
        if (parts.at(2) != u"1" && parts.at(2) != u"0") {
            setError(error,
                     QStringLiteral("line %1: bad visibility \"%2\"").arg(lineNumber, parts.at(2)));
            return std::nullopt;
        }
        layout.columns.append({parts.at(0), *width, parts.at(2) == u"1"});
    }
    // Each line was checked on its own; empty names and names repeated ignoring case only show
    // across the whole list.
    const QString problem = checkColumns(layout.columns);
    if (!problem.isEmpty()) {
        setError(error, problem);
        return std::nullopt;
    }
    return layout;
}

GridLayout ReconcileGridLayout(const GridLayout& saved, const QStringList& fields,
                               const GridLayout& defaults) {
    auto findColumn = [](const GridLayout& layout,
                         const QString& field) -> const GridColumnLayout* {
        for (const GridColumnLayout& column : layout.columns) {
            if (column.field.compare(field, Qt::CaseInsensitive) == 0)
                return &column;
        }
        return nullptr;
    };
    auto findField = [&fields](const QString& name) -> qsizetype {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };

    GridLayout result;
    // placed marks the fields already taken, so a saved layout naming a field twice (e.g. "Nr" and
    // "NR") yields it once, at its first position.
    QList<bool> placed(fields.size(), false);
    for (const GridColumnLayout& column : saved.columns) {
        const qsizetype index = findField(column.field);
        if (index < 0 || placed.at(index))
            continue;
        placed[index] = true;
        result.columns.append({fields.at(index), column.width, column.visible});
    }
    // E.g. fields {Nr, Name, Ort} and saved {name 80, Gone 50, NR 40 hidden} give Name 80, Nr 40
    // hidden, then Ort with its width from defaults, or 100 and visible.
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (placed.at(i))
            continue;
        const GridColumnLayout* fallback = findColumn(defaults, fields.at(i));
        result.columns.append({fields.at(i), fallback ? fallback->width : kDefaultGridColumnWidth,
                               fallback ? fallback->visible : true});
    }
    return result;
}
