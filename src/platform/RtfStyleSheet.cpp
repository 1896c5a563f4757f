/*
 * Collects the formatting words of each paragraph and character style in an RTF style sheet and
 * replays them on request. The reader calls start, then, for each style, startStyle, takeWord for
 * every word and finishStyle at its ';'. wordsOf then follows the \sbasedon chain, giving the base
 * style's words before the style's own.
 */
#include "platform/RtfStyleSheet.h"

#include <QSet>

namespace {

// Character styles are kept apart from paragraph styles of the same number.
int styleKey(std::string_view word, int number) {
    return word == "cs" ? 100000 + number : number;
}

}  // namespace

void RtfStyleSheet::startStyle() {
    key_ = 0;
    style_ = Style();
}

void RtfStyleSheet::takeWord(const RtfToken& token) {
    static const QSet<QByteArray> formatWords = {
        "f",      "fs",      "b",          "i",      "ul",      "uld",      "uldb",   "ulw",
        "uldash", "ulth",    "ulwave",     "ulnone", "strike",  "cf",       "cb",     "highlight",
        "super",  "sub",     "nosupersub", "caps",   "scaps",   "ql",       "qc",     "qr",
        "qj",     "li",      "ri",         "fi",     "sb",      "sa",       "sl",     "slmult",
        "tqr",    "tqc",     "tqdec",      "tx",     "tb",      "tldot",    "tlmdot", "tlhyph",
        "tlul",   "tlth",    "tleq",       "pagebb", "brdrt",   "brdrl",    "brdrb",  "brdrr",
        "box",    "brdrs",   "brdrth",     "brdrdb", "brdrdot", "brdrdash", "brdrw",  "brdrcf",
        "brsp",   "brdrnone"};
    const std::string_view w(token.word.constData(), std::size_t(token.word.size()));
    if (w == "s" || w == "cs") {
        key_ = styleKey(w, token.parameter);
        style_ = Style();
    } else if (w == "ds" || w == "ts" || w == "tsrowd") {
        key_ = -1;  // section and table styles are not applied
    } else if (w == "sbasedon") {
        style_.basedOn = token.parameter;
    } else if (formatWords.contains(token.word) && style_.words.size() < 200) {
        style_.words.append(token);
    }
}

void RtfStyleSheet::finishStyle() {
    // A key of -1 (section or table style, or no style open) stores nothing; a repeated key
    // replaces the earlier style.
    if (key_ >= 0 && styles_.size() < 10000) {
        // \sbasedon names a style of the same kind.
        if (style_.basedOn >= 0 && key_ >= 100000)
            style_.basedOn += 100000;
        if (style_.basedOn == key_)
            style_.basedOn = -1;
        styles_.insert(key_, style_);
    }
    key_ = -1;
    style_ = Style();
}

QList<RtfToken> RtfStyleSheet::wordsOf(std::string_view word, int number) const {
    QList<RtfToken> words;
    addWords(styleKey(word, number), 0, words);
    return words;
}

void RtfStyleSheet::addWords(int key, int depth, QList<RtfToken>& words) const {
    const auto style = styles_.constFind(key);
    // The depth limit ends cycles such as 1 based on 2 based on 1.
    if (style == styles_.constEnd() || depth > 20)
        return;
    if (style->basedOn >= 0)
        addWords(style->basedOn, depth + 1, words);
    words += style->words;
}
