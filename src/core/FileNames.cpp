/*
 * Matches names in the data folders regardless of letter case, and decides whether a name may
 * become a file name. ResolveFileName walks a relative name one level at a time, so each later
 * level is looked up inside the folder actually found on disk. FileNameFaultOf reports only the
 * first fault, in a fixed order. FileNameProposal repairs a title by replacing characters rather
 * than refusing it.
 */
#include "core/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {

// A file name's bytes on disk: names longer than this leave no room for an extension and a
// temporary suffix within the 255 bytes a name may take.
constexpr qsizetype kMaxFileNameBytes = 200;

bool isControl(QChar c) {
    switch (c.category()) {
        case QChar::Other_Control:        // tab, line feed, carriage return, NUL...
        case QChar::Separator_Line:       // U+2028
        case QChar::Separator_Paragraph:  // U+2029
            return true;
        default:
            return false;
    }
}

// An exact hit needs no listing; only a miss scans the folder. When several entries differ only by
// case, the first one listed wins. A missing folder, or no match, yields the spelling as given.
QString resolveLevel(const QString& directory, const QString& level) {
    const QString exact = QDir(directory).filePath(level);
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(directory);
    if (!dir.exists())
        return exact;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(level, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return exact;
}

}  // namespace

QString ResolveFileName(const QString& directory, const QString& name) {
    QString current = directory;
    const QStringList levels = QDir::fromNativeSeparators(name).split('/', Qt::SkipEmptyParts);
    for (const QString& level : levels)
        current = resolveLevel(current, level);
    return current;
}

bool FileNameExists(const QString& directory, const QString& name) {
    return QFileInfo::exists(ResolveFileName(directory, name));
}

bool IsForbiddenFileNameCharacter(QChar c) {
    return QStringLiteral("/\\:*?\"<>|").contains(c);
}

FileNameFault FileNameFaultOf(const QString& name) {
    if (name.isEmpty())
        return FileNameFault::Empty;
    for (const QChar c : name) {
        // Separators are tested before the character loop, so a slash reports Separator although
        // IsForbiddenFileNameCharacter matches it too.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return FileNameFault::Separator;
    }
    // An unpaired surrogate has no spelling on disk: it would be written as another name.
    if (!name.isValidUtf16())
        return FileNameFault::ControlCharacter;
    for (const QChar c : name) {
        if (isControl(c))
            return FileNameFault::ControlCharacter;
        if (IsForbiddenFileNameCharacter(c))
            return FileNameFault::ForbiddenCharacter;
    }
    if (name.front().isSpace() || name.back().isSpace())
        return FileNameFault::OuterBlank;
    if (name.front() == QLatin1Char('.'))
        return FileNameFault::LeadingDot;
    // Both limits apply. With UTF-8 names, 90 three-byte characters make 270 bytes and are refused
    // although under 100 characters.
    if (name.size() > MaxFileNameLength || QFile::encodeName(name).size() > kMaxFileNameBytes)
        return FileNameFault::TooLong;
    return FileNameFault::None;
}

QString FileNameRefusalMessage(const QString& name) {
    return GetText(Text::NameCannotServeFileName) + QLatin1Char(' ') + name;
}

QString FileNameProposal(const QString& title) {
    QString name = title.simplified();
    for (QChar& ch : name) {
        if (IsForbiddenFileNameCharacter(ch) || ch == QLatin1Char('.') ||
            ch.category() == QChar::Other_Control)
            ch = QLatin1Char('-');
    }
    return name;
}
