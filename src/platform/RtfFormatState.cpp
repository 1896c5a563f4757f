/*
 * Turns RTF character and paragraph control words into the running CharState and ParaState, and
 * those states into QTextCharFormat and QTextBlockFormat. Each word is looked up in one of two
 * static tables of handler functions. RtfTakeCharWord and RtfTakeParagraphWord return false for a
 * word that their table lacks, so the caller can try other handlers. Handlers only set fields of
 * the state. Nothing is built until RtfCharFormat or RtfBlockFormat runs, and those read the font
 * table and colour list by index and convert twips to layout units. Tab stops gather in ParaState
 * as \tx words arrive and are placed relative to the first line only when the block format is
 * made.
 */
#include "platform/RtfFormatState.h"

#include "platform/RtfFontTable.h"
#include "platform/RtfFormat.h"
#include "platform/RtfParagraphBorders.h"
#include "platform/RtfReader.h"
#include "platform/RtfSymbolFonts.h"

#include <QLocale>
#include <QTextFormat>

#include <unordered_map>

namespace {

// One control word's parameter, in the form every handler receives it.
struct WordValue {
    int parameter;
    bool on;  // a switch word without parameter, or with one other than 0
    bool hasParameter;
};

using CharHandler = void (*)(CharState&, const WordValue&);
using ParaHandler = void (*)(ParaState&, const WordValue&);

void underline(CharState& c, const WordValue& v) {
    c.underline = v.on;
}

void background(CharState& c, const WordValue& v) {
    c.background = v.parameter;
}

const std::unordered_map<std::string_view, CharHandler>& charWords() {
    // The map is built on the first call and shared after that. The views point at literals, so
    // they never dangle.
    static const std::unordered_map<std::string_view, CharHandler> words = {
        {"plain", [](CharState& c, const WordValue&) { c = CharState(); }},
        {"f", [](CharState& c, const WordValue& v) { c.font = v.parameter; }},
        {"fs",
         [](CharState& c, const WordValue& v) {
             // A missing, zero or negative size gives 24 half points (12 pt). Larger sizes are
             // capped at 3276, so \fs100000 gives 1638 pt.
             c.halfPoints = v.hasParameter && v.parameter > 0 ? qMin(v.parameter, 3276) : 24;
         }},
        {"b", [](CharState& c, const WordValue& v) { c.bold = v.on; }},
        {"i", [](CharState& c, const WordValue& v) { c.italic = v.on; }},
        {"ul", underline},
        {"uld", underline},
        {"uldb", underline},
        {"ulw", underline},
        {"uldash", underline},
        {"ulth", underline},
        {"ulwave", underline},
        {"ulnone", [](CharState& c, const WordValue&) { c.underline = false; }},
        {"strike", [](CharState& c, const WordValue& v) { c.strike = v.on; }},
        {"cf", [](CharState& c, const WordValue& v) { c.color = v.parameter; }},
        {"highlight", background},
        {"cb", background},
        {"protect", [](CharState& c, const WordValue& v) { c.protect = v.on; }},
        {"caps", [](CharState& c, const WordValue& v) { c.caps = v.on; }},
        {"scaps", [](CharState& c, const WordValue& v) { c.smallCaps = v.on; }},
        {"super", [](CharState& c, const WordValue&) { c.vertical = 1; }},
        {"sub", [](CharState& c, const WordValue&) { c.vertical = -1; }},
        {"nosupersub", [](CharState& c, const WordValue&) { c.vertical = 0; }},
    };
    return words;
}

// Indents within Word's own limit of 22 inches, so that sums of them cannot overflow.
int indent(const WordValue& v) {
    // 31680 twips is 22 inches at 1440 twips an inch.
    return qBound(-31680, v.parameter, 31680);
}

void leader(ParaState& para, QChar leader) {
    para.nextTabLeader = leader;
}

const std::unordered_map<std::string_view, ParaHandler>& paragraphWords() {
    // \pard also clears gathered tabs, borders and the table level, since all of them live in
    // ParaState.
    static const std::unordered_map<std::string_view, ParaHandler> words = {
        {"pard", [](ParaState& p, const WordValue&) { p = ParaState(); }},
        {"ql", [](ParaState& p, const WordValue&) { p.alignment = Qt::AlignLeft; }},
        {"qc", [](ParaState& p, const WordValue&) { p.alignment = Qt::AlignHCenter; }},
        {"qr", [](ParaState& p, const WordValue&) { p.alignment = Qt::AlignRight; }},
        {"qj", [](ParaState& p, const WordValue&) { p.alignment = Qt::AlignJustify; }},
        {"li", [](ParaState& p, const WordValue& v) { p.leftTwips = indent(v); }},
        {"ri", [](ParaState& p, const WordValue& v) { p.rightTwips = indent(v); }},
        {"fi", [](ParaState& p, const WordValue& v) { p.firstTwips = indent(v); }},
        {"sb", [](ParaState& p,
                  const WordValue& v) { p.spaceBeforeTwips = qBound(0, v.parameter, 31680); }},
        {"sa", [](ParaState& p,
                  const WordValue& v) { p.spaceAfterTwips = qBound(0, v.parameter, 31680); }},
        {"sl", [](ParaState& p, const WordValue& v) { p.lineSpacing = indent(v); }},
        {"slmult", [](ParaState& p, const WordValue& v) { p.lineMultiple = v.on; }},
        {"contextualspace", [](ParaState& p, const WordValue& v) { p.contextual = v.on; }},
        {"tqr", [](ParaState& p, const WordValue&) { p.nextTabType = QTextOption::RightTab; }},
        {"tqc", [](ParaState& p, const WordValue&) { p.nextTabType = QTextOption::CenterTab; }},
        {"tqdec",
         [](ParaState& p, const WordValue&) { p.nextTabType = QTextOption::DelimiterTab; }},
        {"tx",
         [](ParaState& p, const WordValue& v) {
             // Each paragraph keeps at most 100 stops. Later \tx words still reset the pending
             // type and leader, so these never apply to a later stop.
             if (p.tabs.size() < 100) {
                 // Decimal tabs align on the decimal separator of the user's numbers.
                 const QChar delimiter = p.nextTabType == QTextOption::DelimiterTab
                                             ? QLocale().decimalPoint().at(0)
                                             : QChar();
                 // The position stays in twips from the left margin here; setTabs converts it
                 // later.
                 p.tabs.append(QTextOption::Tab(v.parameter, p.nextTabType, delimiter));
                 // tabLeaders grows by one character per stop, which keeps it index-aligned with
                 // tabs.
                 p.tabLeaders += p.nextTabLeader;
             }
             p.nextTabType = QTextOption::LeftTab;
             p.nextTabLeader = QLatin1Char(' ');
         }},
        {"tb",
         [](ParaState& p, const WordValue&) {
             // A bar tab is not kept as a stop; it only clears a type or leader pending for the
             // next \tx.
             p.nextTabType = QTextOption::LeftTab;
             p.nextTabLeader = QLatin1Char(' ');
         }},
        {"tldot", [](ParaState& p, const WordValue&) { leader(p, QLatin1Char('.')); }},
        {"tlmdot", [](ParaState& p, const WordValue&) { leader(p, QChar(0x00B7)); }},
        {"tlhyph", [](ParaState& p, const WordValue&) { leader(p, QLatin1Char('-')); }},
        {"tleq", [](ParaState& p, const WordValue&) { leader(p, QLatin1Char('=')); }},
        {"tlul", [](ParaState& p, const WordValue&) { leader(p, QLatin1Char('_')); }},
        {"tlth", [](ParaState& p, const WordValue&) { leader(p, QLatin1Char('_')); }},
        {"pagebb", [](ParaState& p, const WordValue& v) { p.pageBreakBefore = v.on; }},
        {"intbl", [](ParaState& p, const WordValue&) { p.tableLevel = qMax(p.tableLevel, 1); }},
        {"itap",
         [](ParaState& p, const WordValue& v) {
             // Nesting is clamped to one above the reader's maximum depth, so a huge \itap stays
             // bounded. 0 takes the paragraph out of any table.
             p.tableLevel = qBound(0, v.parameter, RtfReader::MaxTableDepth + 1);
         }},
    };
    return words;
}

// RTF measures tab stops from the left margin, the layout from where the paragraph's first line
// starts. Word's hanging indent also acts as a tab stop, so a list number's tab ends there.
void setTabs(QTextBlockFormat& format, const ParaState& para) {
    // Example: \li720 \fi-360 puts the first line at 360 twips, and a \tx1440 becomes (1440 - 360)
    // / 15 = 72 units from there.
    const int lineStart = para.leftTwips + para.firstTwips;
    QList<QTextOption::Tab> tabs;
    QString leaders;
    // Only a negative first-line indent (a hanging one) can add the implicit stop.
    bool hangingStop = para.firstTwips < 0;
    for (int i = 0; i < para.tabs.size(); ++i) {
        QTextOption::Tab tab = para.tabs.at(i);
        // Stops at or before the line start cannot be reached by a tab, so they are dropped along
        // with their leaders.
        if (tab.position <= lineStart)
            continue;
        if (tab.position > lineStart && tab.position <= para.leftTwips)
            hangingStop = false;
        tab.position = (tab.position - lineStart) / RtfTwipsPerUnit;
        tabs.append(tab);
        leaders += para.tabLeaders.at(i);
    }
    if (hangingStop) {
        int at = 0;
        // The implicit stop is inserted in position order. With \fi-360 it lands at 360 / 15 = 24
        // units, which is exactly the left indent.
        while (at < tabs.size() && tabs.at(at).position * RtfTwipsPerUnit < -para.firstTwips)
            ++at;
        tabs.insert(at, QTextOption::Tab(-para.firstTwips / RtfTwipsPerUnit, QTextOption::LeftTab));
        leaders.insert(at, QLatin1Char(' '));
    }
    if (tabs.isEmpty())
        return;
    format.setTabPositions(tabs);
    // Leaders are stored only when one is not blank, so plain stops add no property.
    if (!leaders.trimmed().isEmpty())
        format.setProperty(RtfTabLeadersProperty, leaders);
}

}  // namespace

bool RtfTakeCharWord(CharState& chars, std::string_view word, int parameter, bool hasParameter) {
    const auto handler = charWords().find(word);
    if (handler == charWords().end())
        return false;
    // A switch with no parameter is on, and so is one with any nonzero parameter: \b is on, \b0 is
    // off, \b1 is on.
    handler->second(chars, {parameter, !hasParameter || parameter != 0, hasParameter});
    return true;
}

bool RtfTakeParagraphWord(ParaState& para, std::string_view word, int parameter, bool hasParameter,
                          bool fromStyle) {
    const auto handler = paragraphWords().find(word);
    if (handler == paragraphWords().end())
        return false;
    handler->second(para, {parameter, !hasParameter || parameter != 0, hasParameter});
    // Word writes a paragraph's indents whole after its style but leaves out a first-line
    // indent of 0, so one the paragraph does not give after its own \li or \ri is not the
    // style's.
    if (word == "fi") {
        para.firstFromStyle = fromStyle;
    } else if ((word == "li" || word == "ri") && !fromStyle && para.firstFromStyle) {
        para.firstTwips = 0;
        para.firstFromStyle = false;
    }
    return true;
}

bool RtfTakeParagraphBorderWord(ParaState& para, std::string_view word, int parameter) {
    // With no side chosen, the word is still passed on without a border, so it is reported as
    // taken and does not reach other handlers.
    if (para.borderSides == 0)
        return RtfTakeBorderWord(nullptr, word, parameter);
    bool taken = false;
    // Each side whose bit is set gets the same word. Bits 0 to 3 index borders[0] to borders[3].
    for (int side = 0; side < 4; ++side)
        if (para.borderSides & (1 << side))
            taken = RtfTakeBorderWord(&para.borders[side], word, parameter);
    return taken;
}

QTextCharFormat RtfCharFormat(const CharState& c, const RtfFontTable& fonts,
                              const QList<QColor>& colors) {
    QTextCharFormat format;
    const RtfFont* font = fonts.font(c.font);
    // Symbol text uses the fallback family and no style hint, so the font's class cannot pick a
    // face without the glyphs.
    if (c.symbolText)
        format.setFontFamilies({RtfSymbolFallbackFamily()});
    else if (font && !font->name.isEmpty())
        format.setFontFamilies({font->name});
    if (!c.symbolText && font && font->family != QFont::AnyStyle)
        format.setFontStyleHint(font->family);
    // Half points to points: \fs19 gives 9.5 pt.
    format.setFontPointSize(c.halfPoints / 2.0);
    format.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(c.italic);
    format.setFontUnderline(c.underline);
    format.setFontStrikeOut(c.strike);
    // Index 0 is the automatic colour and is never applied. Indices past the table, or entries
    // that are invalid, leave the default colour.
    if (c.color > 0 && c.color < colors.size() && colors.at(c.color).isValid())
        format.setForeground(colors.at(c.color));
    if (c.background > 0 && c.background < colors.size() && colors.at(c.background).isValid())
        format.setBackground(colors.at(c.background));
    if (c.vertical != 0)
        format.setVerticalAlignment(c.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                   : QTextCharFormat::AlignSubScript);
    if (c.protect)
        format.setProperty(RtfProtectedProperty, true);
    if (c.pageField != 0)
        format.setProperty(RtfPageFieldProperty, c.pageField);
    if (c.footnote != 0)
        format.setProperty(RtfFootnoteProperty, c.footnote);
    // Each word switches its own property; all capitals show over small ones.
    if (c.caps || c.smallCaps)
        format.setFontCapitalization(c.caps ? QFont::AllUppercase : QFont::SmallCaps);
    return format;
}

QTextBlockFormat RtfBlockFormat(const ParaState& para, const QList<QColor>& colors) {
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    // Twips to layout units: 720 twips gives 48 units.
    format.setLeftMargin(para.leftTwips / RtfTwipsPerUnit);
    format.setRightMargin(para.rightTwips / RtfTwipsPerUnit);
    format.setTextIndent(para.firstTwips / RtfTwipsPerUnit);
    // A spacing of zero is left unset rather than stored as 0.
    if (para.spaceBeforeTwips != 0)
        format.setTopMargin(para.spaceBeforeTwips / RtfTwipsPerUnit);
    if (para.spaceAfterTwips != 0)
        format.setBottomMargin(para.spaceAfterTwips / RtfTwipsPerUnit);
    if (para.lineSpacing != 0) {
        // \slmult with \sl360 gives 360 * 100 / 240 = 150 % line height. Without \slmult, a
        // positive value is the least height and a negative one the exact height.
        if (para.lineMultiple)  // 240 is a single line
            format.setLineHeight(qAbs(para.lineSpacing) * 100.0 / 240.0,
                                 QTextBlockFormat::ProportionalHeight);
        else if (para.lineSpacing > 0)
            format.setLineHeight(para.lineSpacing / RtfTwipsPerUnit,
                                 QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(-para.lineSpacing / RtfTwipsPerUnit,
                                 QTextBlockFormat::FixedHeight);
    }
    setTabs(format, para);
    // Border colours are looked up in the colour list here, when the format is built.
    SetRtfParagraphBorders(format, RtfParagraphBordersFrom(para.borders, colors));
    return format;
}
