#pragma once

#include "platform/RtfTableFormat.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QTextFormat>
#include <QTextOption>

#include <string_view>

class RtfFontTable;

// The character formatting of an RTF group as its words set it.
struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool protect = false;
    int color = 0;
    int background = 0;       // colour table index; 0 none
    int vertical = 0;         // 1 superscript, -1 subscript
    bool caps = false;        // \caps: all capitals
    bool smallCaps = false;   // \scaps
    bool symbolText = false;  // characters read from a symbol font: printed in a font with them
    int pageField = 0;        // RtfPageField of a field result
    int footnote = 0;         // the index of the note whose mark this is
    bool operator==(const CharState&) const = default;
};

// The paragraph formatting of an RTF group as its words set it.
struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstTwips = 0;
    int spaceBeforeTwips = 0;
    int spaceAfterTwips = 0;
    int lineSpacing = 0;          // \sl: twips, negative exact; 0 single
    bool lineMultiple = false;    // \slmult1: \sl is in 240ths of a single line
    bool firstFromStyle = false;  // firstTwips came from the paragraph's style
    int style = 0;                // \sN
    bool contextual = false;      // \contextualspace: no spacing between paragraphs of one style
    int tableLevel = 0;  // \intbl is 1, \itapN N (a table nested N - 1 deep); 0 outside tables
    bool pageBreakBefore = false;
    QList<QTextOption::Tab> tabs;  // positions in twips from the left margin, as RTF has them
    QString tabLeaders;            // one character a tab: RtfTabLeadersProperty
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    QChar nextTabLeader = QLatin1Char(' ');
    RtfBorder borders[4];  // by RtfSide
    int borderSides = 0;   // the sides the \brdr... words describe: a mask of 1 << RtfSide
};

// Takes a character formatting word (\b, \fs, \cf, \plain, ...) into `chars`; false for any
// other word. \plain leaves the font to the caller, which knows the default one.
bool RtfTakeCharWord(CharState& chars, std::string_view word, int parameter, bool hasParameter);
// Takes a paragraph formatting word (\pard, \qc, \li, \tx, \intbl, ...) into `para`; false
// for any other word. `fromStyle`: the word is one of the paragraph's style.
bool RtfTakeParagraphWord(ParaState& para, std::string_view word, int parameter, bool hasParameter,
                          bool fromStyle);
// A border word for the sides of the paragraph that the last \brdrt ... \box named.
bool RtfTakeParagraphBorderWord(ParaState& para, std::string_view word, int parameter);

// The formats `chars` and `para` give; colour indexes refer to `colors`.
QTextCharFormat RtfCharFormat(const CharState& chars, const RtfFontTable& fonts,
                              const QList<QColor>& colors);
QTextBlockFormat RtfBlockFormat(const ParaState& para, const QList<QColor>& colors);
