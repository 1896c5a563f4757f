#pragma once

#include <memory>

class QTextDocument;

// A copy of a document read from RTF with what it keeps beside the body: headers and footers
// with the title-page flag, and footnotes. QTextDocument::clone() copies the body alone.
std::unique_ptr<QTextDocument> CopyRtfDocument(const QTextDocument& document);
