#pragma once

#include <QPixmap>

// Small pictures of the languages: the flags of Germany, Austria and Switzerland for German,
// the flag of the United Kingdom for English.
QPixmap GermanLanguagePicture(int country, int height);  // country 0 D, 1 A, 2 CH
QPixmap EnglishLanguagePicture(int height);
