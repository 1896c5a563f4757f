#pragma once

#include <memory>

class QTextDocument;

// Header and footer of a document read from RTF. They are kept beside the body as child
// documents of the body, so that printing can draw them on every page and writing puts them
// back; the body text itself never contains them.
//
// A document with a title page (RTF \titlepg) shows its first-page header and footer
// (\headerf, \footerf) on page 1 instead of the others; a first-page part it does not have
// leaves page 1 without one. Without the title page the first-page parts are kept (and written
// back) but not printed.
enum class RtfPagePart { Header, Footer, FirstHeader, FirstFooter };

// Every page part, for those who handle each of them alike.
inline constexpr RtfPagePart kRtfPageParts[] = {RtfPagePart::Header, RtfPagePart::Footer,
                                                RtfPagePart::FirstHeader, RtfPagePart::FirstFooter};

// The header or footer of `body`, or nullptr when it has none.
QTextDocument* RtfPagePartDocument(const QTextDocument& body, RtfPagePart part);

// Gives `body` a header or footer; `part` becomes a child of `body`, replacing an earlier one.
void SetRtfPagePartDocument(QTextDocument& body, RtfPagePart which, QTextDocument* part);

// Whether page 1 of `body` takes the first-page header and footer.
bool RtfTitlePage(const QTextDocument& body);
void SetRtfTitlePage(QTextDocument& body, bool titlePage);

// Gives `body` the parts a reader read (by RtfPagePart, each may be empty) and whether it has a
// title page. Without a title page a first-page part is never printed; where the document has
// no main part of that kind it stands in for it, so that what the author saw on the first page
// is still printed.
void SetRtfPageParts(QTextDocument& body, std::unique_ptr<QTextDocument> (&parts)[4],
                     bool titlePage);
