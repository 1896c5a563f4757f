#include "core/TextHelpers.h"

#include "core/FileNames.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

QString StripAmpersands(const QString& text) {
    QString result = text;
    return result.remove(QLatin1Char('&'));
}

bool IsFileNameText(const QString& text) {
    // The characters no file name may hold, and the apostrophe of message 2858's list.
    for (const QChar c : text) {
        if (IsForbiddenFileNameCharacter(c) || c == QLatin1Char('\''))
            return false;
    }
    return true;
}

UserMessage FileNameTextRefusal(const QString& text) {
    if (IsFileNameText(text))
        return {};
    // The message's own list lacks the double quote, so it is appended.
    return {GetText(Text::DescriptionUsedFilenameMustNot) + QStringLiteral(" \""),
            MsgIcon::Exclamation, GetText(Text::Error)};
}

QString NamedItems(const QStringList& items, qsizetype named, const QString& separator) {
    QStringList shown = items.mid(0, named);
    if (items.size() > named)
        shown << QStringLiteral("... (+%1)").arg(items.size() - named);
    return shown.join(separator);
}
