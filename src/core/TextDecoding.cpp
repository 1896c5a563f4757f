/*
 * Finds and applies the encoding of outside text files. ReadByteOrderMark recognises a byte-order
 * mark. When there is none, Utf8Check decides between UTF-8 and Windows-1252. TextDecoder then
 * turns pieces of bytes into text and keeps the state that spans pieces: a pending UTF-8 sequence,
 * a high surrogate at the end of a piece, and the byte count. This lets hasError and cutOff report
 * on the whole input after the last piece. DecodeTextFile runs the same steps over one buffer.
 */
#include "core/TextDecoding.h"

#include <cstring>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes keep their
// Latin-1 (control character) meaning.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromWindows1252(QByteArrayView bytes) {
    // Windows-1252 maps each byte to exactly one UTF-16 unit, so the text's length is known in
    // advance and filled in place.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

QStringDecoder::Encoding qtEncoding(TextEncoding encoding) {
    switch (encoding) {
        case TextEncoding::Utf16LE:
            return QStringDecoder::Utf16LE;
        case TextEncoding::Utf16BE:
            return QStringDecoder::Utf16BE;
        case TextEncoding::Utf8:
        case TextEncoding::Windows1252:
            break;
    }
    // Windows-1252 falls through to UTF-8 only to give decoder_ a value, because decode() never
    // hands those bytes to decoder_.
    return QStringDecoder::Utf8;
}

}  // namespace

ByteOrderMark ReadByteOrderMark(QByteArrayView start) {
    // The three-byte UTF-8 mark is tested first; the UTF-16 marks are the two byte orders of
    // U+FEFF.
    if (start.startsWith("\xEF\xBB\xBF"))
        return {TextEncoding::Utf8, 3};
    if (start.startsWith("\xFF\xFE"))
        return {TextEncoding::Utf16LE, 2};
    if (start.startsWith("\xFE\xFF"))
        return {TextEncoding::Utf16BE, 2};
    // With no mark, length stays 0, so the caller knows it must guess the encoding.
    return {};
}

void Utf8Check::add(QByteArrayView bytes) {
    // Once a byte has failed, later pieces are not examined, so invalid() stays set.
    if (invalid_)
        return;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        // Plain ASCII, the bulk of most files, eight bytes at a time.
        if (pending_ == 0) {
            while (end - p >= 8) {
                quint64 word;
                // memcpy reads the eight bytes without an aligned load; any set high bit ends the
                // fast path, and that byte is checked one at a time.
                std::memcpy(&word, p, 8);
                if (word & 0x8080808080808080ULL)
                    break;
                p += 8;
            }
            if (p == end)
                return;
        }
        const auto b = static_cast<unsigned char>(*p++);
        if (pending_ > 0) {
            // Only the first continuation byte has a narrowed range; after it the range returns to
            // 0x80..0xBF for the rest of the sequence.
            if (b < low_ || b > high_) {
                invalid_ = true;
                return;
            }
            low_ = 0x80;
            high_ = 0xBF;
            --pending_;
            continue;
        }
        if (b < 0x80)
            continue;
        // The lead byte fixes the length and the range of the first continuation byte, which
        // rules out overlong forms, surrogates and code points beyond U+10FFFF.
        if (b >= 0xC2 && b <= 0xDF) {
            pending_ = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            pending_ = 2;
            if (b == 0xE0)
                low_ = 0xA0;
            else if (b == 0xED)
                high_ = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            pending_ = 3;
            if (b == 0xF0)
                low_ = 0x90;
            else if (b == 0xF4)
                high_ = 0x8F;
        } else {
            invalid_ = true;
            return;
        }
    }
}

// ConvertInitialBom keeps a leading U+FEFF as a character instead of dropping it; DecodeTextFile
// removes the mark itself before decoding.
TextDecoder::TextDecoder(TextEncoding encoding)
    : encoding_(encoding),
      decoder_(qtEncoding(encoding), QStringDecoder::Flag::ConvertInitialBom) {}

QString TextDecoder::decode(QByteArrayView bytes) {
    // The count of all bytes so far lets cutOff detect an odd UTF-16 total.
    bytes_ += bytes.size();
    if (encoding_ == TextEncoding::Windows1252)
        return fromWindows1252(bytes);
    if (encoding_ == TextEncoding::Utf8) {
        utf8_.add(bytes);
        return decoder_.decode(bytes);
    }
    // The UTF-16 decoder passes surrogates on as they come; each must stand in a pair, whose
    // halves may lie in two pieces.
    QString text = decoder_.decode(bytes);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A high surrogate at the end of the previous piece is completed by a low surrogate at the
        // start of this piece; otherwise the input is flagged and this character is checked as
        // usual.
        if (highPending_) {
            highPending_ = false;
            if (c.isLowSurrogate())
                continue;
            invalid_ = true;
        }
        const bool paired =
            c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (paired) {
            ++i;
        } else if (c.isHighSurrogate() && i + 1 == text.size()) {
            // A high surrogate in the last position is left unreplaced until the next piece shows
            // its other half.
            highPending_ = true;
        } else if (c.isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
            invalid_ = true;
        }
    }
    return text;
}

bool TextDecoder::hasError() const {
    switch (encoding_) {
        case TextEncoding::Windows1252:
            return false;
        case TextEncoding::Utf8:
            return decoder_.hasError() || utf8_.invalid();
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE:
            break;
    }
    return decoder_.hasError() || invalid_;
}

bool TextDecoder::cutOff() const {
    switch (encoding_) {
        case TextEncoding::Windows1252:
            return false;
        case TextEncoding::Utf8:
            // A UTF-8 sequence still waiting for continuation bytes, with no error so far, means
            // the input ended inside a character.
            return !utf8_.invalid() && !utf8_.valid();
        case TextEncoding::Utf16LE:
        case TextEncoding::Utf16BE:
            break;
    }
    return bytes_ % 2 != 0 || highPending_;
}

QString DecodeTextFile(QByteArrayView bytes) {
    const ByteOrderMark mark = ReadByteOrderMark(bytes);
    TextEncoding encoding = mark.encoding;
    // Without a mark, the whole buffer is tested. For example, a lone 0xE9 byte followed by ASCII
    // lacks its continuation bytes, so the file is read as Windows-1252.
    if (mark.length == 0) {
        Utf8Check check;
        check.add(bytes);
        encoding = check.valid() ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    }
    TextDecoder decoder(encoding);
    return decoder.decode(bytes.sliced(mark.length));
}
