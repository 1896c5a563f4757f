#pragma once

#include "platform/RtfNumbering.h"

#include <QString>

#include <string_view>

// An old-style paragraph number (\pn, as Word 6 and 95 write lists): a bullet (\pnlvlblt) or a
// number of the body level (\pnlvlbody) with its text before and after, in a look of its own.
struct RtfParagraphNumber {
    bool bullet = false;
    bool body = false;
    RtfNumbering numbering = RtfNumbering::Arabic;
    int start = 1;
    int font = -1;
    int halfPoints = 0;
    int color = -1;
    int bold = -1;  // -1 as the paragraph's text
    int italic = -1;
    QString before, after;       // \pntxtb, \pntxta
    bool collectsAfter = false;  // in \pntxta

    // Takes a word of the \pn group that sets the number's kind or look; false for others.
    bool takeWord(std::string_view word, int parameter, bool hasParameter);
    // Text of \pntxtb or \pntxta, whichever is being read.
    void addText(const QString& text);
    // The number's text for the paragraph numbered `value`.
    QString label(int value) const;
};
