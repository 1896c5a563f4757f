/*
 * Reads and writes the posted mark in HEAD.Status and lists the spellings under which HEAD.DokTyp
 * may hold a type. Both use the text table, where a text's English form sits a fixed offset above
 * its German number.
 */
#include "documents/PostingStatus.h"

#include "core/TextTable.h"
#include "documents/DocumentTypes.h"

namespace {
constexpr int PostedWordText = 3100;
// For example, the German posted word is text 3100 and its English form is text 7100.
constexpr int EnglishOffset = 4000;
}  // namespace

QStringList PostedStatusWords() {
    return {TextByNumber(PostedWordText), TextByNumber(PostedWordText + EnglishOffset)};
}

QString PostedStatusWord() {
    return GetText(PostedWordText);
}

bool IsPostedStatus(const QString& status) {
    return PostedStatusWords().contains(status);
}

QStringList StoredTypeSpellings(const QString& code) {
    const DocumentTypeRule* rule = DocumentTypeRuleFor(code);
    if (!rule)
        return {};
    QStringList spellings{rule->code, TextByNumber(rule->nameText),
                          TextByNumber(rule->nameText + EnglishOffset)};
    // Empty texts are dropped, then duplicates, e.g. a name spelled the same in both languages.
    spellings.removeAll(QString());
    spellings.removeDuplicates();
    return spellings;
}
