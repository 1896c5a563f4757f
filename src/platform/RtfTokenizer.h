#pragma once

#include <QByteArray>

// Splits RTF bytes into tokens. Every call to next() consumes at least one
// byte until End, so a caller's loop always terminates.
struct RtfToken {
    enum Type { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, Text, HexByte, Binary };
    Type type = End;
    QByteArray word;  // control word letters, or the symbol character
    bool hasParameter = false;
    int parameter = 0;
    QByteArray data;  // Text bytes, the HexByte byte, or Binary data
};

class RtfTokenizer {
public:
    explicit RtfTokenizer(const QByteArray& rtf) : data_(rtf) {}

    RtfToken next();
    bool atEnd() const { return pos_ >= data_.size(); }
    qsizetype position() const { return pos_; }

private:
    void readControl(RtfToken& token);

    const QByteArray data_;
    qsizetype pos_ = 0;
};
