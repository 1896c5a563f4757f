#include "platform/RtfFields.h"

#include <QRegularExpression>

std::optional<RtfSymbolField> RtfParseSymbolField(const QByteArray& instruction) {
    static const QRegularExpression code(QStringLiteral("^\\s*SYMBOL\\s+(0x[0-9a-f]+|[0-9]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fontSwitch(QStringLiteral("\\\\f\\s*(?:\"([^\"]*)\"|(\\S+))"));
    static const QRegularExpression sizeSwitch(QStringLiteral("\\\\s\\s*([0-9]+(?:\\.[0-9]+)?)"));
    static const QRegularExpression unicodeSwitch(QStringLiteral("\\\\u\\b"));
    // Latin-1 maps each byte to one character, so the switches and digits are found whatever bytes
    // surround them.
    const QString text = QString::fromLatin1(instruction);
    const QRegularExpressionMatch codeMatch = code.match(text);
    if (!codeMatch.hasMatch())
        return std::nullopt;
    bool valid = false;
    const QString number = codeMatch.captured(1);
    RtfSymbolField field;
    // A "0x" prefix in any letter case reads the rest as hex, so "0xE0" and "224" give the same
    // code. Both paths set `valid`.
    field.code = number.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                     ? number.mid(2).toUInt(&valid, 16)
                     : number.toUInt(&valid, 10);
    // Control characters and values past the last Unicode code point are refused, along with
    // numbers that do not parse.
    if (!valid || field.code < 0x20 || field.code > 0x10FFFF)
        return std::nullopt;
    if (const QRegularExpressionMatch font = fontSwitch.match(text); font.hasMatch())
        field.font = font.captured(1).isEmpty() ? font.captured(2) : font.captured(1);
    if (const QRegularExpressionMatch size = sizeSwitch.match(text); size.hasMatch())
        field.halfPoints = qBound(2, qRound(size.captured(1).toDouble() * 2), 3276);
    field.unicode = unicodeSwitch.match(text).hasMatch();
    return field;
}

QByteArray RtfFieldName(const QByteArray& instruction) {
    // An empty or blank instruction gives an empty name, because value(0) of the split list is
    // then an empty array.
    return instruction.trimmed().split(' ').value(0).toUpper();
}
