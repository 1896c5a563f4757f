#pragma once

#include <QList>
#include <QStringList>
#include <QTextCursor>

class QTextDocument;
struct TemplateValues;

// Fills a loaded template with a document's values as document generation does: for the
// German spellings of the placeholders and then for the English ones, three passes each.
// Every pass fills, in this order, the address fields (invoice and delivery address
// alternating, then the letter salutation), the fixed-width header fields, expands the list
// block (only the first pass finds its markers), fills the list placeholders line by line,
// then the total, the VAT statement and the payment terms. So each header placeholder is
// filled at up to three places per spelling, and a fourth occurrence stays as written.
// Literal placeholders such as "[Seite]" are left alone. The page headers and footers (the
// first-page ones too) are filled the same way as the body, each on its own. A paragraph that held
// only address placeholders and blanks, all filled empty, is removed.
void FillTemplate(QTextDocument& document, const TemplateValues& values);

// The spellings, in both languages, of the address placeholders whose line goes when they are
// all empty (company, title, name, streets, postcode and town, country).
QStringList AddressLineSpellings();

// In the address lines (paragraphs found by AddressLineSpellings) each placeholder whose value
// is empty is removed before the fill, with the blank after it, so that "[Adr.-Anrede RA]
// [Vorname Name RA]" without a title does not start with a blank.
void DropEmptyAddressValues(const QList<QTextCursor>& addressLines, const TemplateValues& values);
