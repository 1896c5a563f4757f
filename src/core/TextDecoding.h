#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

// The encodings of text files that come from outside (import files, report layouts, company
// files). A byte-order mark names UTF-8, UTF-16 little-endian or UTF-16 big-endian, as
// spreadsheets write their "Unicode text"; a file without one is UTF-8 when it is valid UTF-8,
// else Windows-1252, the code page of older files.
enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Windows1252 };

struct ByteOrderMark {
    TextEncoding encoding = TextEncoding::Utf8;
    int length = 0;  // bytes of the mark; 0 when there is none
};

// The mark at the start of a file (`start`: its first bytes, at least three when it has them).
ByteOrderMark ReadByteOrderMark(QByteArrayView start);

// Whether bytes given piece by piece are valid UTF-8 (no overlong forms, surrogates or code
// points beyond U+10FFFF). A character may be split between two pieces.
class Utf8Check {
public:
    void add(QByteArrayView bytes);
    // Some byte so far is no part of a valid character.
    bool invalid() const { return invalid_; }
    // Every byte so far belongs to a whole, valid character.
    bool valid() const { return !invalid_ && pending_ == 0; }

private:
    bool invalid_ = false;
    int pending_ = 0;                         // continuation bytes still expected
    unsigned char low_ = 0x80, high_ = 0xBF;  // the range of the next continuation byte
};

// Decodes a file's bytes given piece by piece; a character may be split between two pieces.
// Bytes that form no character of the encoding (in UTF-16 also a surrogate without its other
// half) become U+FFFD and are noted.
class TextDecoder {
public:
    explicit TextDecoder(TextEncoding encoding);
    QString decode(QByteArrayView bytes);
    // Some bytes so far formed no character.
    bool hasError() const;
    // After the last piece: its last character was cut off.
    bool cutOff() const;

private:
    TextEncoding encoding_;
    QStringDecoder decoder_;
    Utf8Check utf8_;
    qint64 bytes_ = 0;
    bool invalid_ = false;      // a lone surrogate in UTF-16
    bool highPending_ = false;  // the last piece ended in the first half of a surrogate pair
};

// The text of a whole file's bytes by the rule above (the byte-order mark dropped).
QString DecodeTextFile(QByteArrayView bytes);
