#include "platform/RtfParagraphNumber.h"

#include <QtGlobal>

#include <utility>

// Collects the words of an old-style \pn group into one RtfParagraphNumber. It then builds each
// paragraph's label from the text before, the number in its numbering and the text after.
bool RtfParagraphNumber::takeWord(std::string_view w, int p, bool hasParameter) {
    static const std::pair<std::string_view, RtfNumbering> numberings[] = {
        {"pndec", RtfNumbering::Arabic},        {"pnord", RtfNumbering::Arabic},
        {"pncard", RtfNumbering::Arabic},       {"pnordt", RtfNumbering::Arabic},
        {"pnlcltr", RtfNumbering::LowerLetter}, {"pnucltr", RtfNumbering::UpperLetter},
        {"pnlcrm", RtfNumbering::LowerRoman},   {"pnucrm", RtfNumbering::UpperRoman}};
    // A toggle word with no parameter, or a nonzero one, turns on; \pnb0 turns bold off.
    const bool on = !hasParameter || p != 0;
    if (w == "pnlvlblt") {
        bullet = true;
    } else if (w == "pnlvlbody") {
        body = true;
    } else if (w == "pnf") {
        font = p;
    } else if (w == "pnfs") {
        // A missing or nonpositive size gives 0, the struct's default.
        halfPoints = hasParameter && p > 0 ? qMin(p, 3276) : 0;
    } else if (w == "pncf") {
        color = p;
    } else if (w == "pnb") {
        bold = on;
    } else if (w == "pni") {
        italic = on;
    } else if (w == "pnstart") {
        start = qBound(0, p, 32767);
    } else {
        for (const auto& [word, kind] : numberings)
            if (w == word) {
                numbering = kind;
                return true;
            }
        return false;
    }
    return true;
}

void RtfParagraphNumber::addText(const QString& text) {
    QString& target = collectsAfter ? after : before;
    // The length is checked before appending, so one side can grow past 64, up to 127 characters,
    // but no further.
    if (target.size() < 64)
        target += text.left(64);
}

QString RtfParagraphNumber::label(int value) const {
    // With before "(", after ")", lower roman and value 3 this gives "(iii)"; a bullet shows only
    // its before text.
    return body ? before + RtfNumberText(value, numbering) + after : before;
}
