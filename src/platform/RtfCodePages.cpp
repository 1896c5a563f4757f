/*
 * Two lookups used when reading RTF text: one turns a font charset number into a code page number,
 * and the other turns a code page number into a codec name. Inputs that are not listed give 0 and
 * an empty name, respectively.
 */
#include "platform/RtfCodePages.h"

// 0 stands for any charset not listed here, including negative ones.
int RtfCodePageForCharset(int charset) {
    switch (charset) {
        case 0:
            return 1252;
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

// Several code pages share one codec name; for example, both 932 and 10001 give "Shift_JIS". The
// names 852, 866 and 65001 come from no charset in RtfCodePageForCharset.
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
            // The range is built from the number itself, so 1251 gives "windows-1251"; numbers
            // outside every case give an empty array.
            if (codePage >= 1250 && codePage <= 1258)
                return "windows-" + QByteArray::number(codePage);
            return QByteArray();
    }
}
