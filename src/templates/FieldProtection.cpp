#include "templates/FieldProtection.h"

#include <QChar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <iterator>

#include "core/TextTable.h"
#include "platform/RtfFormat.h"
#include "templates/TextRuns.h"

namespace {

// German text numbers of the protected placeholders, in the order they are treated. The list
// placeholders stand by the numbers of the report texts that share their spelling.
constexpr int kProtectedTexts[] = {1600, 1601, 1602, 1603, 1604, 1605, 1606, 1607, 1608, 1609,
                                   1610, 1611, 1612, 1613, 1614, 1615, 1616, 1617, 1618, 1441,
                                   1439, 1429, 1437, 1435, 1433, 1431, 1427, 1425, 1619, 1620};
static_assert(std::size(kProtectedTexts) == 30);

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Whether the word boundary rule holds at both ends of a match: a boundary lies between a word
// character and any other one. A placeholder begins and ends with a bracket, so it is a whole
// word also where it directly follows or precedes a letter ("Nr.[Dok.-Nr.     ]x").
bool isWholeWord(const QTextCursor& match, const QString& word) {
    const QTextDocument* document = match.document();
    const int start = match.selectionStart();
    const int end = match.selectionEnd();
    const bool startsWord = isWordCharacter(word.front());
    const bool endsWord = isWordCharacter(word.back());
    const QChar before = start > 0 ? document->characterAt(start - 1) : QChar();
    const QChar after = document->characterAt(end);
    return !(startsWord && !before.isNull() && isWordCharacter(before)) &&
           !(endsWord && !after.isNull() && isWordCharacter(after));
}

// The first whole-word occurrence of `word` (letter case ignored); a null cursor if none.
QTextCursor findWholeWord(const QTextDocument* document, const QString& word) {
    QTextCursor match = document->find(word, 0);
    while (!match.isNull() && !isWholeWord(match, word))
        match = document->find(word, match.selectionStart() + 1);
    return match;
}

}  // namespace

QStringList ProtectedPlaceholders() {
    QStringList placeholders;
    for (int text : kProtectedTexts)
        placeholders << GetText(text);
    return placeholders;
}

bool HasProtectedText(const QTextDocument* document, int start, int end) {
    bool found = false;
    ForEachTextRun(*document, start, end, [&found](int, int, const QTextCharFormat& format) {
        found = found || format.boolProperty(RtfProtectedProperty);
    });
    return found;
}

bool IsProtectedAt(const QTextDocument* document, int position) {
    return position >= 0 && HasProtectedText(document, position, position + 1);
}

void RemoveProtection(QTextDocument* document, int start, int end) {
    ClearCharProperty(*document, RtfProtectedProperty, start, end);
}

void ApplyFieldProtection(QTextDocument* document, FieldProtectionMode mode) {
    QTextCursor edit(document);
    edit.beginEditBlock();
    for (const QString& placeholder : ProtectedPlaceholders()) {
        if (placeholder.isEmpty())
            continue;
        const QTextCursor found = findWholeWord(document, placeholder);
        if (found.isNull())
            continue;
        const int start = found.selectionStart();
        const int end = found.selectionEnd();
        if (mode == FieldProtectionMode::Unprotect) {
            RemoveProtection(document, start, end);
            continue;
        }
        bool allProtected = true;
        ForEachTextRun(*document, start, end,
                       [&allProtected](int, int, const QTextCharFormat& format) {
                           allProtected = allProtected && format.boolProperty(RtfProtectedProperty);
                       });
        if (allProtected)
            continue;
        QTextCharFormat protect;
        protect.setProperty(RtfProtectedProperty, true);
        QTextCursor range(found);
        range.mergeCharFormat(protect);
    }
    edit.endEditBlock();
}
