/*
 * Breaks RTF bytes into tokens one at a time: group braces, control words with an optional signed
 * parameter, control symbols, hex-escaped bytes, \bin binary runs and plain text runs. next()
 * dispatches on the byte at pos_ and hands backslashes to readControl, which advances pos_ itself;
 * that position into the unchanging byte array is the only state. Oversized words and parameters
 * are consumed whole but cut short, and every token except End moves past at least one byte.
 */
#include "platform/RtfTokenizer.h"

#include <limits>

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns -1 for any byte that is not a hex digit, which is how the hex escape stops after fewer
// than two digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Control words are at most 32 letters and parameters fit a signed 16/32-bit
// value; longer runs are consumed but cut so malformed input cannot overflow.
constexpr int MaxWordLength = 32;
// Ten digits can exceed int, so the value is built in qint64 and clamped afterwards.
constexpr int MaxParameterDigits = 10;

}  // namespace

RtfToken RtfTokenizer::next() {
    RtfToken token;
    const qsizetype size = data_.size();
    while (pos_ < size) {
        const char c = data_.at(pos_);
        switch (c) {
            case '{':
                ++pos_;
                token.type = RtfToken::GroupStart;
                return token;
            case '}':
                ++pos_;
                token.type = RtfToken::GroupEnd;
                return token;
            case '\\':
                // A lone backslash at the very end makes readControl report End; the loop then
                // continues, finds pos_ at the end and returns End itself.
                readControl(token);
                if (token.type != RtfToken::End)
                    return token;
                continue;
            case '\r':
            case '\n':
                ++pos_;  // line ends in RTF source carry no meaning
                continue;
            default: {
                // Text runs stop at any brace, backslash or line end, so "ab\ncd" comes out as two
                // Text tokens, "ab" and "cd".
                const qsizetype start = pos_;
                while (pos_ < size) {
                    const char t = data_.at(pos_);
                    if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n')
                        break;
                    ++pos_;
                }
                token.type = RtfToken::Text;
                token.data = data_.mid(start, pos_ - start);
                return token;
            }
        }
    }
    token.type = RtfToken::End;
    return token;
}

void RtfTokenizer::readControl(RtfToken& token) {
    const qsizetype size = data_.size();
    ++pos_;  // backslash
    if (pos_ >= size) {
        token.type = RtfToken::End;
        return;
    }
    const char c = data_.at(pos_);
    if (isLetter(c)) {
        const qsizetype start = pos_;
        while (pos_ < size && isLetter(data_.at(pos_)))
            ++pos_;
        token.type = RtfToken::ControlWord;
        // Letters past the 32nd are skipped but not kept, so a 40-letter word compares only on its
        // first 32.
        token.word = data_.mid(start, qMin<qsizetype>(pos_ - start, MaxWordLength));
        bool negative = false;
        // A minus counts only when a digit follows: "\li-720" gives parameter -720, while in
        // "\li-x" the minus stays and is read as text by the next call.
        if (pos_ + 1 < size && data_.at(pos_) == '-' && isDigit(data_.at(pos_ + 1))) {
            negative = true;
            ++pos_;
        }
        if (pos_ < size && isDigit(data_.at(pos_))) {
            qint64 value = 0;
            int digits = 0;
            while (pos_ < size && isDigit(data_.at(pos_))) {
                // Digits past the tenth are consumed without changing the value; "\fs123456789012"
                // keeps 1234567890, which the clamp below cuts to 2147483647.
                if (digits++ < MaxParameterDigits)
                    value = value * 10 + (data_.at(pos_) - '0');
                ++pos_;
            }
            if (negative)
                value = -value;
            value = qBound(qint64(std::numeric_limits<int>::min()), value,
                           qint64(std::numeric_limits<int>::max()));
            token.hasParameter = true;
            token.parameter = int(value);
        }
        // One space after a control word is its delimiter and belongs to it, so "\b text" yields
        // the Text token "text" without the space.
        if (pos_ < size && data_.at(pos_) == ' ')
            ++pos_;
        // "\bin5" takes the next five bytes raw, braces and backslashes included; a negative count
        // takes none and a count past the end takes only what is left.
        if (token.word == "bin" && token.hasParameter) {
            const qsizetype length = qBound(qsizetype(0), qsizetype(token.parameter), size - pos_);
            token.type = RtfToken::Binary;
            token.data = data_.mid(pos_, length);
            pos_ += length;
        }
        return;
    }
    if (c == '\'') {
        ++pos_;
        int value = 0;
        int digits = 0;
        // At most two hex digits are read: "\'e9" gives the byte 0xE9, "\'e" gives 0x0E, and a
        // third digit is left for the next token as text.
        while (digits < 2 && pos_ < size && hexValue(data_.at(pos_)) >= 0) {
            value = value * 16 + hexValue(data_.at(pos_));
            ++pos_;
            ++digits;
        }
        if (digits == 0) {  // a lone \' carries no byte
            token.type = RtfToken::ControlSymbol;
            token.word = QByteArray(1, '\'');
            return;
        }
        token.type = RtfToken::HexByte;
        token.data = QByteArray(1, char(value));
        return;
    }
    // Any other character after the backslash, such as "{", "~" or "*", becomes a one-character
    // control symbol.
    ++pos_;
    token.type = RtfToken::ControlSymbol;
    token.word = QByteArray(1, c);
}
