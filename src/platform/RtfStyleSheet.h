#pragma once

#include "platform/RtfTokenizer.h"

#include <QHash>
#include <QList>

#include <string_view>

// Paragraph (\sN) and character (\csN) styles of an RTF style sheet: the formatting words each
// sets, replayed where a paragraph or run names the style, after those of the style it is
// based on. Section and table styles are not applied.
class RtfStyleSheet {
public:
    // \stylesheet starts the sheet.
    void start() { key_ = -1; }
    // A group of the sheet starts a style; one without \sN is style 0.
    void startStyle();
    // A word of the style being read.
    void takeWord(const RtfToken& token);
    // The ';' that ends the style being read.
    void finishStyle();
    // The words style \sN (`word` "s") or \csN ("cs") gives, those of the styles it is based
    // on first.
    QList<RtfToken> wordsOf(std::string_view word, int number) const;

private:
    struct Style {
        int basedOn = -1;
        QList<RtfToken> words;
    };
    void addWords(int key, int depth, QList<RtfToken>& words) const;

    QHash<int, Style> styles_;
    int key_ = -1;  // the style being read; -1 none
    Style style_;
};
