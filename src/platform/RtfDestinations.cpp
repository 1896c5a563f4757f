/*
 * Decides whether the reader drops the contents of an RTF group, judged by the group's first
 * control word. The lookup is a fixed set of word names that is built once, on the first call, and
 * then shared by every later call. The function holds no other state, so calls can come in any
 * order and no set-up call is needed. A word outside the set gives false, and the group's text is
 * kept in the body.
 */
#include "platform/RtfDestinations.h"

#include <unordered_set>

// Words are compared exactly, byte by byte. Letter case counts, so "mmathPr" is found but
// "mmathpr" is not. The set holds bare names, so callers pass the word without its backslash or
// any numeric parameter. The views point at string literals, which last for the whole program, so
// the set never refers to freed memory.
bool RtfIsSkippedDestination(std::string_view word) {
    // Looked up for most words: a set of views, as hashing a QByteArray with Qt's seed took a
    // large part of the reading time.
    static const std::unordered_set<std::string_view> words = {"info",
                                                               "footnote",
                                                               "object",
                                                               "themedata",
                                                               "colorschememapping",
                                                               "datastore",
                                                               "latentstyles",
                                                               "listtable",
                                                               "listoverridetable",
                                                               "rsidtbl",
                                                               "generator",
                                                               "xmlnstbl",
                                                               "filetbl",
                                                               "revtbl",
                                                               "pgdsctbl",
                                                               "template",
                                                               "annotation",
                                                               "atnid",
                                                               "atnauthor",
                                                               "xe",
                                                               "tc",
                                                               "private",
                                                               "userprops",
                                                               "docvar",
                                                               "ftnsep",
                                                               "ftnsepc",
                                                               "aftnsep",
                                                               "aftnsepc",
                                                               "ftncn",
                                                               "aftncn",
                                                               "shprslt",
                                                               "nonshppict",
                                                               "objdata",
                                                               "blipuid",
                                                               "mmathPr",
                                                               "listpicture",
                                                               "fchars",
                                                               "lchars",
                                                               "bkmkstart",
                                                               "bkmkend",
                                                               "protusertbl",
                                                               "wgrffmtfilter",
                                                               "passwordhash",
                                                               "do"};
    // count() on a set can only be 0 or 1. Any word not listed gives false, including an empty
    // word or an unknown destination, and so the reader keeps that group's text.
    return words.count(word) > 0;
}
