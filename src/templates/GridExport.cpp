/*
 * Turns a ListPrintTable into delimited export text. ExportValueText renders each value, and the
 * fields of a line are joined with the delimiter. EncodeExportText then maps each UTF-16 unit to
 * one Windows byte, remapped to DOS when asked. GridExportBytes builds the whole file in memory.
 * ExportGrid writes the same lines through ExportFileWriter, whose QSaveFile replaces the target
 * only on commit. Every line, the last included, ends with CR LF.
 */
#include "templates/GridExport.h"

#include <QHash>
#include <QSaveFile>

#include "core/Amount.h"
#include "core/NumberFormat.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {

// The characters Windows code page 1252 places in 0x80..0x9F; index 0 is 0x80. Zero marks a
// byte without a character.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char windowsByte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        // The zero check keeps the table's gaps from matching anything.
        if (kCp1252High[i] != 0 && kCp1252High[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Windows byte -> DOS byte for the characters whose codes differ; all others stay.
const QHash<unsigned char, unsigned char>& dosTable() {
    // Built once on first use and shared by every later call.
    static const QHash<unsigned char, unsigned char> table = {
        {161, 173}, {163, 156}, {165, 157}, {170, 166}, {171, 174}, {176, 167}, {177, 241},
        {178, 253}, {181, 230}, {182, 227}, {186, 248}, {187, 175}, {188, 172}, {189, 171},
        {191, 168}, {196, 142}, {197, 143}, {198, 146}, {201, 144}, {209, 165}, {214, 153},
        {220, 154}, {223, 225}, {224, 133}, {225, 160}, {226, 131}, {228, 132}, {229, 134},
        {230, 145}, {231, 135}, {232, 138}, {233, 130}, {234, 136}, {235, 137}, {236, 141},
        {238, 140}, {239, 139}, {241, 164}, {242, 149}, {243, 162}, {244, 147}, {246, 148},
        {249, 151}, {250, 163}, {251, 150}, {252, 129}, {255, 152}};
    return table;
}

// Only string and byte array values count as text for quoting; numbers, dates and null variants
// stay bare.
bool isText(const QVariant& value) {
    return value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
}

// CR LF on every platform, whatever the host's line ending.
const QByteArray kLineEnd("\r\n");

}  // namespace

QString ExportValueText(const QVariant& value, const GridExportOptions& options) {
    QString text = ListPrintValueText(value);
    // A quoted text keeps its line breaks, since inside quotes they do not end the record. An
    // empty text is never quoted. Example: a"b becomes "a""b".
    if (options.quoteTexts && isText(value) && !text.isEmpty())
        return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
               QLatin1Char('"');
    // CR LF goes first so that a Windows break becomes one blank, not two; lone CR and LF follow.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QByteArray EncodeExportText(const QString& text, ExportCharacterSet characterSet) {
    QByteArray bytes;
    // One byte per UTF-16 unit, so the reservation is exact.
    bytes.reserve(text.size());
    const bool dos = characterSet == ExportCharacterSet::Dos;
    for (QChar ch : text) {
        char b = windowsByte(ch.unicode());
        if (dos) {
            const auto& table = dosTable();
            // A byte with no entry in the table keeps its Windows value.
            const auto it = table.constFind(static_cast<unsigned char>(b));
            if (it != table.constEnd())
                b = static_cast<char>(it.value());
        }
        bytes.append(b);
    }
    return bytes;
}

namespace {

QString titleLine(const QStringList& titles, const GridExportOptions& options) {
    QString line = titles.join(options.delimiter);
    // With an empty title list no delimiter is added, so the title line stays empty.
    if (options.delimiterAfterLastTitle && !titles.isEmpty())
        line += options.delimiter;
    return line;
}

// Every line gets one field per column. A row with fewer values gets empty fields at the end, and
// values beyond the last column are dropped.
QStringList rowFields(const ListPrintTable& table, const QVariantList& row,
                      const GridExportOptions& options) {
    QStringList fields;
    for (int c = 0; c < table.columns.size(); ++c)
        fields << (c < row.size() ? ExportValueText(row[c], options) : QString());
    return fields;
}

QStringList headings(const ListPrintTable& table) {
    QStringList titles;
    for (const ListPrintColumn& column : table.columns)
        titles << column.heading;
    return titles;
}

}  // namespace

// Produces the same bytes as ExportGrid writes for the same table and options, since both use
// titleLine, rowFields and the same encoding.
QByteArray GridExportBytes(const ListPrintTable& table, const GridExportOptions& options) {
    QByteArray out = EncodeExportText(titleLine(headings(table), options), options.characterSet);
    out += kLineEnd;
    for (const QVariantList& row : table.rows) {
        out += EncodeExportText(rowFields(table, row, options).join(options.delimiter),
                                options.characterSet);
        out += kLineEnd;
    }
    return out;
}

GridExportResult ExportGrid(const QString& path, const ListPrintTable& table,
                            const GridExportOptions& options) {
    // The writer keeps going after a failure: each later line is skipped and finish() reports it.
    ExportFileWriter writer(path, options);
    writer.writeTitles(headings(table));
    for (const QVariantList& row : table.rows)
        writer.writeFields(rowFields(table, row, options));
    return writer.finish();
}

ExportFileWriter::ExportFileWriter(const QString& path, const GridExportOptions& options)
    : path_(path), options_(options), file_(path) {
    // A failed open is only remembered here. writeLine then skips every line, and finish() returns
    // the error.
    failed_ = !file_.open(QIODevice::WriteOnly);
}

void ExportFileWriter::writeTitles(const QStringList& titles) {
    writeLine(titleLine(titles, options_));
}

void ExportFileWriter::writeFields(const QStringList& fields) {
    writeLine(fields.join(options_.delimiter));
}

void ExportFileWriter::writeLine(const QString& line) {
    if (failed_)
        return;
    const QByteArray bytes = EncodeExportText(line, options_.characterSet) + kLineEnd;
    // A short write counts as failure and stops all further lines.
    failed_ = file_.write(bytes) != bytes.size();
}

GridExportResult ExportFileWriter::finish() {
    GridExportResult result;
    // commit() runs only when every line was written; otherwise the temporary file is discarded
    // below and the target stays as it was.
    if (!failed_ && file_.commit()) {
        result.ok = true;
        return result;
    }
    // The file's reason is read before the temporary file is discarded.
    result.detail = file_.errorString();
    file_.cancelWriting();
    // The path is shown in upper case, with its separators as given.
    result.message = GetText(Text::ErrorWritingFile) + path_.toUpper();
    return result;
}

QString ExportAmountText(const QVariant& stored) {
    // A Null stays an empty field rather than becoming zero; any other value is read as an integer
    // tick count.
    return stored.isNull() ? QString() : ExactAmountText(Amount::fromTicks(stored.toLongLong()));
}
