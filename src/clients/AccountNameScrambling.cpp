/*
 * Turns account names into hex text and back by XOR with a repeating key. Each UTF-16 unit of the
 * name is XORed with the key unit at the same position modulo the key length and written as four
 * upper-case hex digits. UnscrambleAccountName reverses this, so it needs the same key.
 */
#include "clients/AccountNameScrambling.h"

namespace {

// The value of a hex digit, or -1.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

}  // namespace

QString AccountNameKey(const QString& keyText, int keyLength) {
    // No key is produced when the key text is no longer than kPlainKeyTextLength or the length is
    // not positive; a length beyond the text's size yields the whole text.
    if (keyText.size() <= kPlainKeyTextLength || keyLength <= 0)
        return {};
    return keyText.left(keyLength);
}

QString ScrambleAccountName(const QString& name, const QString& key) {
    QString scrambled;
    scrambled.reserve(name.size() * 4);
    for (qsizetype i = 0; i < name.size(); ++i) {
        // E.g. 'A' (0x41) with key unit 0x20 gives 0x61, written "0061".
        const char16_t unit = name[i].unicode() ^ key[i % key.size()].unicode();
        scrambled += QStringLiteral("%1").arg(unit, 4, 16, QLatin1Char('0')).toUpper();
    }
    return scrambled;
}

bool UnscrambleAccountName(const QString& scrambled, const QString& key, QString& name) {
    // Input must be whole groups of four digits; any other length, or a character that is not a
    // hex digit, returns false and leaves name unchanged.
    if (scrambled.size() % 4 != 0)
        return false;
    QString plain;
    plain.reserve(scrambled.size() / 4);
    for (qsizetype i = 0; i < scrambled.size(); i += 4) {
        int unit = 0;
        for (qsizetype k = i; k < i + 4; ++k) {
            const int digit = hexValue(scrambled[k]);
            if (digit < 0)
                return false;
            unit = unit * 16 + digit;
        }
        const qsizetype index = i / 4;
        plain += QChar(static_cast<char16_t>(unit ^ key[index % key.size()].unicode()));
    }
    name = plain;
    return true;
}
