#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What a SYMBOL field's instruction names (SYMBOL 224 \f "Wingdings" \s 9.5): the character's
// code, the font and size it is shown in, and whether the code is Unicode (\u) rather than a
// byte of the font.
struct RtfSymbolField {
    uint code = 0;
    std::optional<QString> font;
    int halfPoints = 0;  // 0: the text's size
    bool unicode = false;
};

// The SYMBOL field of `instruction`; empty when it is none or names no character.
std::optional<RtfSymbolField> RtfParseSymbolField(const QByteArray& instruction);

// The field's name, upper case: the first word of its instruction.
QByteArray RtfFieldName(const QByteArray& instruction);
