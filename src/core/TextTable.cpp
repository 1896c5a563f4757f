/*
 * Loads the bilingual text table once from the compiled-in resource and answers lookups by number.
 * GetText adds the current language offset from the program state. LanguageOffsetSwitch changes
 * that offset for one scope and restores it when the scope ends.
 */
#include "core/TextTable.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include "core/ProgramState.h"

// The table is a resource of a static library; it has to be registered explicitly.
static void registerTextResource() {
    // Q_INIT_RESOURCE may not be used inside a namespace, so it sits in a static function at file
    // scope.
    Q_INIT_RESOURCE(texts);
}

namespace {

// Undoes the escapes of the table file: \\ \t \n \r.
QString unescape(const QString& field) {
    if (!field.contains('\\'))
        return field;
    QString out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        // A backslash as the last character has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == field.size()) {
            out += c;
            continue;
        }
        const QChar next = field.at(++i);
        if (next == 't')
            out += '\t';
        else if (next == 'n')
            out += '\n';
        else if (next == 'r')
            out += '\r';
        else
            out += next;
    }
    return out;
}

QHash<int, QString> loadTable() {
    QHash<int, QString> table;
    registerTextResource();
    QFile file(QStringLiteral(":/texts/texts.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return table;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The first line is a header and is skipped, even if it looks like data.
        if (header) {
            header = false;
            continue;
        }
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList fields = line.split('\t');
        // Lines with fewer than three tab-separated fields, or with a non-numeric first field, are
        // skipped.
        if (fields.size() < 3)
            continue;
        bool ok = false;
        const int number = fields.at(0).toInt(&ok);
        if (!ok)
            continue;
        table.insert(number, unescape(fields.at(1)));
        // Row 10 fills both key 10 (German) and key 4010 (English).
        table.insert(number + 4000, unescape(fields.at(2)));
    }
    return table;
}

const QHash<int, QString>& table() {
    // The function-local static is built on first use and only once, even with several threads.
    static const QHash<int, QString> instance = loadTable();
    return instance;
}

}  // namespace

QString TextByNumber(int number) {
    return table().value(number);
}

QString GetText(int n) {
    return TextByNumber(state().languageOffset + n);
}

// The constructor saves the current offset before replacing it, and the destructor puts it back,
// even when the scope is left by an exception.
LanguageOffsetSwitch::LanguageOffsetSwitch(int offset) : saved_(state().languageOffset) {
    state().languageOffset = offset;
}

LanguageOffsetSwitch::~LanguageOffsetSwitch() {
    state().languageOffset = saved_;
}
