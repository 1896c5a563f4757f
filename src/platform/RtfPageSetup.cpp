/*
 * Reads, writes and stores RTF page set-up words through two tables. Each entry pairs a word with
 * a member of RtfPageSetup and a root-frame property id. Parsing, writing words, reading from a
 * document and storing in one all walk the same tables in the same order. Lengths are optional
 * twips values and the two flags are plain booleans. RtfSheetTwips and RtfPageMarginsTwips fill in
 * defaults for values left empty.
 */
#include "platform/RtfPageSetup.h"

#include <QTextDocument>
#include <QTextFrame>

#include "platform/RtfFormat.h"

namespace {

// Word processors offer sheets up to 22 inches on a side.
constexpr int kLargestLengthTwips = 22 * 1440;
// A4 in twips, the sheet assumed where \paperw or \paperh is missing.
constexpr QSize kA4Twips(11906, 16838);
// RTF's defaults where a document gives no margin.
constexpr int kDefaultSideMarginTwips = 1800;
constexpr int kDefaultMarginTwips = 1440;

struct SetupWord {
    std::string_view word;
    std::optional<int> RtfPageSetup::*value;
    int property;
    bool isSheet;  // a sheet needs a size; a margin may be 0
};

// In the order word processors write them.
constexpr SetupWord kWords[] = {
    {"paperw", &RtfPageSetup::paperWidth, RtfPageSetupProperty, true},
    {"paperh", &RtfPageSetup::paperHeight, RtfPageSetupProperty + 1, true},
    {"margl", &RtfPageSetup::marginLeft, RtfPageSetupProperty + 2, false},
    {"margr", &RtfPageSetup::marginRight, RtfPageSetupProperty + 3, false},
    {"margt", &RtfPageSetup::marginTop, RtfPageSetupProperty + 4, false},
    {"margb", &RtfPageSetup::marginBottom, RtfPageSetupProperty + 5, false},
    {"gutter", &RtfPageSetup::gutter, RtfPageSetupMoreProperty, false},
    {"headery", &RtfPageSetup::headerTop, RtfPageSetupMoreProperty + 1, false},
    {"footery", &RtfPageSetup::footerBottom, RtfPageSetupMoreProperty + 2, false},
};

struct SetupFlag {
    std::string_view word;
    bool RtfPageSetup::*value;
    int property;
};

constexpr SetupFlag kFlags[] = {
    {"margmirror", &RtfPageSetup::mirrored, RtfPageSetupMoreProperty + 3},
    {"landscape", &RtfPageSetup::landscape, RtfPageSetupMoreProperty + 4},
};

}  // namespace

bool TakeRtfPageSetupWord(RtfPageSetup& setup, std::string_view word, std::optional<int> value) {
    for (const SetupFlag& flag : kFlags)
        if (flag.word == word) {
            // A flag without a parameter turns on; \landscape0 turns it off.
            setup.*flag.value = value.value_or(1) != 0;
            return true;
        }
    for (const SetupWord& known : kWords) {
        if (known.word != word)
            continue;
        const int least = known.isSheet ? 1 : 0;
        // An out-of-range value is dropped, but the word still counts as taken so the caller does
        // not treat it as unknown: \paperw0 or \margl40000 leaves the field as it was.
        if (value && *value >= least && *value <= kLargestLengthTwips)
            setup.*known.value = *value;
        return true;
    }
    return false;
}

QByteArray RtfPageSetupWords(const RtfPageSetup& setup) {
    QByteArray words;
    for (const SetupWord& known : kWords)
        if (const std::optional<int>& value = setup.*known.value)
            words += '\\' + QByteArray(known.word.data(), qsizetype(known.word.size())) +
                     QByteArray::number(*value);
    for (const SetupFlag& flag : kFlags)
        if (setup.*flag.value)
            words += '\\' + QByteArray(flag.word.data(), qsizetype(flag.word.size()));
    return words;
}

QSize RtfSheetTwips(const RtfPageSetup& setup) {
    // For \paperw12240\paperh15840\landscape the sheet becomes 15840 by 12240; a sheet that is
    // already wide is left as written.
    QSize sheet(setup.paperWidth.value_or(kA4Twips.width()),
                setup.paperHeight.value_or(kA4Twips.height()));
    // Word writes the turned sheet's own width and height; older writers the upright ones.
    if (setup.landscape && sheet.width() < sheet.height())
        sheet.transpose();
    return sheet;
}

QMarginsF RtfPageMarginsTwips(const RtfPageSetup& setup, int page) {
    const int inner = setup.marginLeft.value_or(kDefaultSideMarginTwips) + setup.gutter.value_or(0);
    const int outer = setup.marginRight.value_or(kDefaultSideMarginTwips);
    // Pages count from 1, so pages 2, 4, ... are the swapped ones. Example:
    // \margl1440\margr1080\gutter360 with mirroring gives page 1 a left margin of 1800 and a right
    // of 1080, and page 2 a left of 1080 and a right of 1800.
    const bool evenMirrored = setup.mirrored && page % 2 == 0;
    return QMarginsF(evenMirrored ? outer : inner, setup.marginTop.value_or(kDefaultMarginTwips),
                     evenMirrored ? inner : outer,
                     setup.marginBottom.value_or(kDefaultMarginTwips));
}

RtfPageSetup RtfPageSetupOf(const QTextDocument& document) {
    const QTextFrameFormat format = document.rootFrame()->frameFormat();
    RtfPageSetup setup;
    for (const SetupWord& known : kWords)
        if (format.hasProperty(known.property))
            setup.*known.value = format.intProperty(known.property);
    for (const SetupFlag& flag : kFlags)
        setup.*flag.value = format.boolProperty(flag.property);
    return setup;
}

void SetRtfPageSetup(QTextDocument& document, const RtfPageSetup& setup) {
    QTextFrameFormat format = document.rootFrame()->frameFormat();
    for (const SetupWord& known : kWords) {
        if (const std::optional<int>& value = setup.*known.value)
            format.setProperty(known.property, *value);
        else
            format.clearProperty(known.property);
    }
    for (const SetupFlag& flag : kFlags) {
        if (setup.*flag.value)
            format.setProperty(flag.property, true);
        else
            format.clearProperty(flag.property);
    }
    document.rootFrame()->setFrameFormat(format);
}
