#include "platform/RtfCodePages.h"

#include <QHash>

int RtfCodePageForCharset(int charset) {
    switch (charset) {
        case 77:
            return 10000;
        case 78:
            return 10001;
        case 79:
            return 10003;
        case 80:
            return 10008;
        case 81:
            return 10002;
        case 128:
            return 932;
        case 129:
            return 949;
        case 130:
            return 1361;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 254:
            return 437;
        case 255:
            return 850;
        default:
            return 0;
    }
}

QByteArray RtfCodecNameForCodePage(int codePage) {
    switch (codePage) {
        case 437:
            return "IBM437";
        case 850:
            return "IBM850";
        case 852:
            return "IBM852";
        case 866:
            return "IBM866";
        case 874:
            return "windows-874";
        case 932:
            return "Shift_JIS";
        case 936:
            return "GBK";
        case 949:
            return "windows-949";
        case 950:
            return "Big5";
        case 1361:
            return "johab";
        case 10000:
            return "macintosh";
        case 10001:
            return "Shift_JIS";
        case 10002:
            return "Big5";
        case 10003:
            return "EUC-KR";
        case 10008:
            return "GB2312";
        case 65001:
            return "UTF-8";
        default:
            if (codePage >= 1250 && codePage <= 1258)
                return "windows-" + QByteArray::number(codePage);
            return QByteArray();
    }
}

QString RtfSymbolFontText(const QByteArray& bytes, int pseudoCodePage) {
    static const char16_t upperGreek[26] = {0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,
                                            0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D,
                                            0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5,
                                            0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396};
    static const char16_t lowerGreek[26] = {0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
                                            0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD,
                                            0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5,
                                            0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6};
    QString text;
    for (const char ch : bytes) {
        const uchar b = uchar(ch);
        if (pseudoCodePage != RtfSymbolFontCodePage) {
            text += b < 0x20 ? QChar(b) : QChar(char16_t(0xF000 + b));
            continue;
        }
        char16_t u = b;
        if (b >= 'A' && b <= 'Z')
            u = upperGreek[b - 'A'];
        else if (b >= 'a' && b <= 'z')
            u = lowerGreek[b - 'a'];
        else {
            switch (b) {
                case 0x22:
                    u = 0x2200;
                    break;
                case 0x24:
                    u = 0x2203;
                    break;
                case 0x27:
                    u = 0x220B;
                    break;
                case 0x2A:
                    u = 0x2217;
                    break;
                case 0x2D:
                    u = 0x2212;
                    break;
                case 0x40:
                    u = 0x2245;
                    break;
                case 0x5C:
                    u = 0x2234;
                    break;
                case 0x5E:
                    u = 0x22A5;
                    break;
                case 0x7E:
                    u = 0x223C;
                    break;
                case 0xA2:
                    u = 0x2032;
                    break;
                case 0xA3:
                    u = 0x2264;
                    break;
                case 0xA5:
                    u = 0x221E;
                    break;
                case 0xAC:
                    u = 0x2190;
                    break;
                case 0xAD:
                    u = 0x2191;
                    break;
                case 0xAE:
                    u = 0x2192;
                    break;
                case 0xAF:
                    u = 0x2193;
                    break;
                case 0xB0:
                    u = 0x00B0;
                    break;
                case 0xB1:
                    u = 0x00B1;
                    break;
                case 0xB2:
                    u = 0x2033;
                    break;
                case 0xB3:
                    u = 0x2265;
                    break;
                case 0xB4:
                    u = 0x00D7;
                    break;
                case 0xB6:
                    u = 0x2202;
                    break;
                case 0xB7:
                    u = 0x2022;
                    break;
                case 0xB8:
                    u = 0x00F7;
                    break;
                case 0xB9:
                    u = 0x2260;
                    break;
                case 0xBB:
                    u = 0x2248;
                    break;
                case 0xBC:
                    u = 0x2026;
                    break;
                case 0xC6:
                    u = 0x2205;
                    break;
                case 0xD2:
                    u = 0x00AE;
                    break;
                case 0xD3:
                    u = 0x00A9;
                    break;
                case 0xD4:
                    u = 0x2122;
                    break;
                case 0xD5:
                    u = 0x220F;
                    break;
                case 0xD6:
                    u = 0x221A;
                    break;
                case 0xE5:
                    u = 0x2211;
                    break;
                case 0xF2:
                    u = 0x222B;
                    break;
                default:
                    if (b >= 0x80)
                        u = 0xF000 + b;  // no common equivalent: keep the glyph number
                    break;
            }
        }
        text += QChar(u);
    }
    return text;
}

QString RtfSymbolBullets(const QString& text) {
    static const QHash<char16_t, char16_t> bullets = {
        {0xF0B7, 0x2022},                    // Symbol bullet
        {0xF09F, 0x2022},                    // Wingdings small bullet
        {0xF06C, 0x25CF},                    // Wingdings black circle
        {0xF0A7, 0x25AA},                    // Wingdings small square
        {0xF06E, 0x25A0},                    // Wingdings black square
        {0xF06F, 0x25A1},                    // Wingdings white square
        {0xF0A8, 0x25FB},                    // Wingdings white medium square
        {0xF071, 0x2751},                    // Wingdings shadowed square
        {0xF075, 0x25C6},                    // Wingdings black diamond
        {0xF076, 0x2756},                    // Wingdings diamond minus cross
        {0xF0D8, 0x27A2},                    // Wingdings arrowhead
        {0xF0E0, 0x2794},                    // Wingdings arrow
        {0xF0E8, 0x2794}, {0xF0FC, 0x2713},  // Wingdings check mark
        {0xF0FB, 0x2717},                    // Wingdings ballot x
        {0xF0FE, 0x2611},                    // Wingdings ballot box with check
        {0xF0A1, 0x25E6},                    // white bullet
    };
    QString result = text;
    for (QChar& ch : result)
        if (ch.unicode() >= 0xF020 && ch.unicode() <= 0xF0FF)
            ch = QChar(bullets.value(ch.unicode(), ch.unicode()));
    return result;
}
