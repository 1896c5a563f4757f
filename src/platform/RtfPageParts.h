#pragma once

class QTextDocument;

// Header and footer of a document read from RTF. They are kept beside the body as child
// documents of the body, so that printing can draw them on every page and writing puts them
// back; the body text itself never contains them.
enum class RtfPagePart { Header, Footer };

// The header or footer of `body`, or nullptr when it has none.
QTextDocument* RtfPagePartDocument(const QTextDocument& body, RtfPagePart part);

// Gives `body` a header or footer; `part` becomes a child of `body`, replacing an earlier one.
void SetRtfPagePartDocument(QTextDocument& body, RtfPagePart which, QTextDocument* part);
