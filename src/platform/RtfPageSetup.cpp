#include "platform/RtfPageSetup.h"

#include <QTextDocument>
#include <QTextFrame>

#include "platform/RtfFormat.h"

namespace {

// Word processors offer sheets up to 22 inches on a side.
constexpr int kLargestLengthTwips = 22 * 1440;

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
};

}  // namespace

bool TakeRtfPageSetupWord(RtfPageSetup& setup, std::string_view word, int value) {
    for (const SetupWord& known : kWords) {
        if (known.word != word)
            continue;
        const int least = known.isSheet ? 1 : 0;
        if (value >= least && value <= kLargestLengthTwips)
            setup.*known.value = value;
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
    return words;
}

RtfPageSetup RtfPageSetupOf(const QTextDocument& document) {
    const QTextFrameFormat format = document.rootFrame()->frameFormat();
    RtfPageSetup setup;
    for (const SetupWord& known : kWords)
        if (format.hasProperty(known.property))
            setup.*known.value = format.intProperty(known.property);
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
    document.rootFrame()->setFrameFormat(format);
}
