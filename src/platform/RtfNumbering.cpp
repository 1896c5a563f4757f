/*
 * Turns a note or paragraph number into its mark text in one of RTF's numbering styles, and gives
 * each style's RTF word ending. Numbers below 1, and roman numbers from 4000 up, fall back to
 * arabic digits. Letter and sign marks repeat one symbol, at most 100 times.
 */
#include "platform/RtfNumbering.h"

#include <utility>

namespace {

QString romanText(int number) {
    static const std::pair<int, const char*> parts[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    // Greedy: each value is taken off as often as it fits, largest first, so 1994 gives m, cm, xc,
    // iv: "mcmxciv".
    for (const auto& [value, letters] : parts)
        for (; number >= value; number -= value)
            text += QLatin1String(letters);
    return text;
}

}  // namespace

QString RtfNumberText(int number, RtfNumbering numbering) {
    if (number < 1)
        return QString::number(number);
    switch (numbering) {
        case RtfNumbering::Arabic:
            break;
        case RtfNumbering::LowerLetter:
        case RtfNumbering::UpperLetter: {
            const char16_t first = numbering == RtfNumbering::LowerLetter ? u'a' : u'A';
            // The letter cycles every 26 and gains one more copy each cycle: 28 gives (27 / 26 +
            // 1) = 2 copies of 'a' + 27 % 26, "bb".
            return QString(qMin((number - 1) / 26 + 1, 100),
                           QChar(char16_t(first + (number - 1) % 26)));
        }
        case RtfNumbering::LowerRoman:
        case RtfNumbering::UpperRoman:
            if (number >= 4000)
                break;
            return numbering == RtfNumbering::LowerRoman ? romanText(number)
                                                         : romanText(number).toUpper();
        case RtfNumbering::Chicago: {
            static const char16_t signs[] = {u'*', u'\u2020', u'\u2021', u'\u00A7'};
            // The same scheme over four signs: 6 gives two copies of signs[1], "††".
            return QString(qMin((number - 1) / 4 + 1, 100), QChar(signs[(number - 1) % 4]));
        }
    }
    return QString::number(number);
}

std::string_view RtfNoteNumberingWord(RtfNumbering numbering) {
    // Indexed by the enum's value, so this order must follow RtfNumbering's.
    static constexpr std::string_view words[kRtfNumberings] = {"ar",  "alc", "auc",
                                                               "rlc", "ruc", "chi"};
    return words[int(numbering)];
}
