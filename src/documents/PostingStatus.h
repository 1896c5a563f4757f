#pragma once

#include <QString>
#include <QStringList>

// HEAD.Status holds the posted word of the language that was active when the document was
// posted ("verbucht" or "posted"); anything else, normally the empty text, means unposted.
// Every reader accepts both languages' words, whatever the interface language is now.

// Both languages' posted words, German first.
QStringList PostedStatusWords();

// The word to store when posting now, in the current interface language.
QString PostedStatusWord();

// True when a stored Status marks the document as posted.
bool IsPostedStatus(const QString& status);

// Every spelling under which HEAD.DokTyp may hold a type: its code ("INVOICE") and its German
// and English names ("Rechnung", "Invoice") that older documents were stored with. Empty for an
// unknown code.
QStringList StoredTypeSpellings(const QString& code);
