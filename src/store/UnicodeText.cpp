/*
 * Case-insensitive LIKE matching on UTF-16 text and a two-pass collation on UTF-8 bytes.
 * UnicodeLike hands raw UTF-16 ranges to likeMatch, which compares each unit through fold.
 * UnicodeCompare runs compareText twice: first on base letters from the baseLetter table, built
 * once on first use, and only on a tie again on folded letters, so accents break the tie. Both
 * passes lower-case ASCII inline and decode other bytes with nextCodePoint; code points beyond the
 * BMP compare by their value.
 */
#include "store/UnicodeText.h"

#include <QString>
#include <vector>

namespace {

// Case folding of one UTF-16 unit; letters outside the BMP are compared as they stand.
inline char16_t fold(char16_t c) {
    // ASCII skips the QChar lookup and only A to Z change, by adding 32: 'A' (65) gives 'a' (97).
    if (c < 128)
        return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
    // Other units take Qt's case folding of that single unit.
    return QChar(c).toCaseFolded().unicode();
}

// Returns whether the whole text range matches the whole pattern range; both are half-open, and
// the escape counts only when hasEscape is set.
bool likeMatch(const char16_t* p, const char16_t* pEnd, const char16_t* t, const char16_t* tEnd,
               char16_t escape, bool hasEscape) {
    // Iterative matching with back-tracking to the last "%" (linear in practice).
    const char16_t* starP = nullptr;
    const char16_t* starT = nullptr;
    while (t < tEnd) {
        if (p < pEnd) {
            char16_t pc = *p;
            // An escape makes the next pattern unit literal, still folded. An escape as the last
            // pattern unit is not special and is handled by the branches below.
            if (hasEscape && pc == escape && p + 1 < pEnd) {
                if (fold(p[1]) == fold(*t)) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (pc == u'%') {
                // Remember the position after "%" and the text position it began at; the "%" first
                // matches nothing.
                starP = ++p;
                starT = t;
                continue;
            } else if (pc == u'_' || fold(pc) == fold(*t)) {
                ++p;
                ++t;
                continue;
            }
        }
        // A mismatch with no "%" before it is final.
        if (!starP)
            return false;
        // Back-track: the last "%" swallows one more text unit. Pattern "%b" against "ab": "b"
        // fails on "a", starT moves to "b", then "b" matches and both ranges end.
        p = starP;
        t = ++starT;
    }
    // The text is used up, so only trailing "%" may remain, each matching nothing.
    while (p < pEnd && *p == u'%')
        ++p;
    return p == pEnd;
}

// The letter a character is built on, folded: "Ä" and "á" give "a". Collation compares these
// first, so that umlauts and accented letters sort with their base letter.
char16_t baseLetter(char16_t c) {
    // Built once for all 65536 UTF-16 units, since C++ initialises a function-local static only
    // once, then looked up by index.
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(0x10000);
        for (int i = 0; i < 0x10000; ++i) {
            const QChar ch(static_cast<char16_t>(i));
            char16_t base = static_cast<char16_t>(i);
            // Only canonical decompositions count, so compatibility forms keep their own code; one
            // level of decomposition is taken and its first unit is the base.
            if (ch.decompositionTag() == QChar::Canonical) {
                const QString decomposed = ch.decomposition();
                if (!decomposed.isEmpty())
                    base = decomposed.at(0).unicode();
            }
            // The base is folded as well, so upper- and lower-case forms map to the same key.
            t[i] = fold(base);
        }
        return t;
    }();
    return table[c];
}

// Reads one code point of UTF-8 text; malformed bytes count as themselves.
inline char32_t nextCodePoint(const unsigned char*& p, const unsigned char* end) {
    // Advances p past the lead byte and every continuation byte it takes.
    const unsigned char c = *p++;
    if (c < 0x80)
        return c;
    int extra = 0;
    char32_t cp = 0;
    // The lead byte gives the count of continuation bytes and its payload bits. "ü" is C3 BC: cp
    // starts as 0x03, then (0x03 << 6) | 0x3C gives 0xFC.
    if ((c & 0xE0) == 0xC0)
        extra = 1, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        extra = 2, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        extra = 3, cp = c & 0x07;
    else
        return c;
    // Stops early at the end or at a byte that is not 10xxxxxx, leaving that byte for the next
    // call and returning the partial value.
    for (int i = 0; i < extra && p < end && (*p & 0xC0) == 0x80; ++i)
        cp = (cp << 6) | (*p++ & 0x3F);
    return cp;
}

// The table covers only the BMP, so larger code points are their own key.
inline char32_t keyOf(char32_t cp, bool primary) {
    if (cp >= 0x10000)
        return cp;
    return primary ? baseLetter(char16_t(cp)) : fold(char16_t(cp));
}

// Returns -1, 0 or 1; primary selects base-letter keys, otherwise folded letters with accents
// kept.
int compareText(const unsigned char* a, int na, const unsigned char* b, int nb, bool primary) {
    const unsigned char* ea = a + na;
    const unsigned char* eb = b + nb;
    while (a < ea && b < eb) {
        // Plain ASCII letters and digits, the common case, need no decoding.
        if (*a < 0x80 && *b < 0x80) {
            const unsigned char ca = (*a >= 'A' && *a <= 'Z') ? *a + 32 : *a;
            const unsigned char cb = (*b >= 'A' && *b <= 'Z') ? *b + 32 : *b;
            if (ca != cb)
                return ca < cb ? -1 : 1;
            ++a, ++b;
            continue;
        }
        // When either side is not ASCII both are decoded, so an ASCII letter meets the key of a
        // multi-byte one: in the primary pass "u" and "ü" (0xFC, base "u") tie.
        const char32_t ka = keyOf(nextCodePoint(a, ea), primary);
        const char32_t kb = keyOf(nextCodePoint(b, eb), primary);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    // A proper prefix sorts first: "Zur" comes before "Zurich".
    if (a < ea)
        return 1;
    if (b < eb)
        return -1;
    return 0;
}

}  // namespace

bool UnicodeLike(const QString& pattern, const QString& text, QChar escape) {
    const auto* p = reinterpret_cast<const char16_t*>(pattern.utf16());
    const auto* t = reinterpret_cast<const char16_t*>(text.utf16());
    // Lengths are counted in UTF-16 units; a null escape turns escaping off.
    return likeMatch(p, p + pattern.size(), t, t + text.size(), escape.unicode(), !escape.isNull());
}

int UnicodeCompare(const char* a, int lengthA, const char* b, int lengthB) {
    const auto* pa = reinterpret_cast<const unsigned char*>(a);
    const auto* pb = reinterpret_cast<const unsigned char*>(b);
    // A tie in the first pass, such as "Zurich" against "Zürich", goes to the second, where "ü"
    // (0xFC) sorts after "u" (0x75).
    const int primary = compareText(pa, lengthA, pb, lengthB, true);
    if (primary != 0)
        return primary;
    return compareText(pa, lengthA, pb, lengthB, false);
}
