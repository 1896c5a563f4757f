#pragma once

#include <QString>

// The read-only text table: every visible text by its German number (10..3503); the English
// text stands at the number plus 4000. The table is compiled into the program as a resource;
// core/TextIds.h, generated from it, names every number (GetText(Text::Information)).

// The text with number language offset + n; the empty text when the table has no such number.
QString GetText(int n);

// The text with exactly this number (no offset added); empty when absent.
QString TextByNumber(int number);

// Switches the language offset for the length of one operation and restores it afterwards
// (document generation looks placeholder names up in both languages this way).
class LanguageOffsetSwitch {
public:
    explicit LanguageOffsetSwitch(int offset);
    ~LanguageOffsetSwitch();
    LanguageOffsetSwitch(const LanguageOffsetSwitch&) = delete;
    LanguageOffsetSwitch& operator=(const LanguageOffsetSwitch&) = delete;

private:
    int saved_;
};
