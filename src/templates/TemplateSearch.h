#pragma once

#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>

// Searching a template's text while it is being filled. Text that a fill has written carries
// FilledValueProperty in its character format and is never found again: a company name or a
// remark that happens to contain "[Firma RA]" or "EndBlock" stays as the user typed it.

inline constexpr int FilledValueProperty = QTextFormat::UserProperty + 0x46;

// The first occurrence of `text` at or after `from` outside filled values, searched in the
// text as the reader sees it (across changes of formatting, not across paragraphs), letter
// case ignored unless `flags` say otherwise; a null cursor when there is none.
QTextCursor FindTemplateText(const QTextDocument& document, const QString& text, int from = 0,
                             QTextDocument::FindFlags flags = {});

// Removes FilledValueProperty from the whole document once filling is over, so that the
// editor and the RTF writer see ordinary text.
void ClearFilledValueMarks(QTextDocument& document);
