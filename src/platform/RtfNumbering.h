#pragma once

#include <QString>

#include <string_view>

// How RTF counts note marks (\ftnnar, \ftnnalc, \ftnnauc, \ftnnrlc, \ftnnruc, \ftnnchi and their
// \aftnn... twins for endnotes) and old-style paragraph numbers (\pndec, \pnlcltr, \pnucltr,
// \pnlcrm, \pnucrm).
enum class RtfNumbering { Arabic, LowerLetter, UpperLetter, LowerRoman, UpperRoman, Chicago };
inline constexpr int kRtfNumberings = 6;

// The end of the note numbering words for `numbering`: "ar" of \ftnnar and \aftnnar, "alc",
// "auc", "rlc", "ruc", "chi".
std::string_view RtfNoteNumberingWord(RtfNumbering numbering);

// The text of `number` (from 1): 1, a, A, i, I, or *, †, ‡, § and then doubled (**, ††...);
// letters go on after z as aa, bb, as word processors count them.
QString RtfNumberText(int number, RtfNumbering numbering);
