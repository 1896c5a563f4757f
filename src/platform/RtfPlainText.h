#pragma once

#include <QString>

class QTextDocument;

// The document's body as plain text: one line per paragraph, table rows as
// one line with the cells separated by tabs, line breaks as new lines.
QString RtfBodyText(const QTextDocument& document);
