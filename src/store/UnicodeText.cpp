#include "store/UnicodeText.h"

#include <sqlite3.h>

#include <QString>
#include <vector>

namespace {

// Case folding of one UTF-16 unit; letters outside the BMP are compared as they stand.
inline char16_t fold(char16_t c) {
    if (c < 128)
        return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
    return QChar(c).toCaseFolded().unicode();
}

bool likeMatch(const char16_t* p, const char16_t* pEnd, const char16_t* t, const char16_t* tEnd,
               char16_t escape, bool hasEscape) {
    // Iterative matching with back-tracking to the last "%" (linear in practice).
    const char16_t* starP = nullptr;
    const char16_t* starT = nullptr;
    while (t < tEnd) {
        if (p < pEnd) {
            char16_t pc = *p;
            if (hasEscape && pc == escape && p + 1 < pEnd) {
                if (fold(p[1]) == fold(*t)) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (pc == u'%') {
                starP = ++p;
                starT = t;
                continue;
            } else if (pc == u'_' || fold(pc) == fold(*t)) {
                ++p;
                ++t;
                continue;
            }
        }
        if (!starP)
            return false;
        p = starP;
        t = ++starT;
    }
    while (p < pEnd && *p == u'%')
        ++p;
    return p == pEnd;
}

QString textArg(sqlite3_value* value) {
    const void* data = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    return data ? QString(reinterpret_cast<const QChar*>(data), bytes / 2) : QString();
}

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const QString e = textArg(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(context, UnicodeLike(textArg(argv[0]), textArg(argv[1]), escape) ? 1 : 0);
}

// The letter a character is built on, folded: "Ä" and "á" give "a". Collation compares these
// first, so that umlauts and accented letters sort with their base letter.
char16_t baseLetter(char16_t c) {
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> t(0x10000);
        for (int i = 0; i < 0x10000; ++i) {
            const QChar ch(static_cast<char16_t>(i));
            char16_t base = static_cast<char16_t>(i);
            if (ch.decompositionTag() == QChar::Canonical) {
                const QString decomposed = ch.decomposition();
                if (!decomposed.isEmpty())
                    base = decomposed.at(0).unicode();
            }
            t[i] = fold(base);
        }
        return t;
    }();
    return table[c];
}

int compareUnits(const char16_t* pa, int na, const char16_t* pb, int nb,
                 char16_t (*key)(char16_t)) {
    const int n = na < nb ? na : nb;
    for (int i = 0; i < n; ++i) {
        const char16_t ca = key(pa[i]);
        const char16_t cb = key(pb[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

// Letter case never matters; the base letter decides first, the accent only between texts
// that are otherwise the same ("Zurich" < "Zürich" < "Zusatz").
int collate(void*, int lenA, const void* a, int lenB, const void* b) {
    const auto* pa = static_cast<const char16_t*>(a);
    const auto* pb = static_cast<const char16_t*>(b);
    const int primary = compareUnits(pa, lenA / 2, pb, lenB / 2, baseLetter);
    if (primary != 0)
        return primary;
    return compareUnits(pa, lenA / 2, pb, lenB / 2, fold);
}

}  // namespace

bool UnicodeLike(const QString& pattern, const QString& text, QChar escape) {
    const auto* p = reinterpret_cast<const char16_t*>(pattern.utf16());
    const auto* t = reinterpret_cast<const char16_t*>(text.utf16());
    return likeMatch(p, p + pattern.size(), t, t + text.size(), escape.unicode(), !escape.isNull());
}

bool RegisterUnicodeText(sqlite3* handle) {
    if (!handle)
        return false;
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_function(handle, "like", 2, flags, nullptr, likeFunction, nullptr,
                                      nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "like", 3, flags, nullptr, likeFunction, nullptr,
                                       nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_collation(handle, "UNOCASE", SQLITE_UTF16_ALIGNED, nullptr,
                                        collate) == SQLITE_OK;
    return ok;
}
