#pragma once

#include <QByteArray>

#include <optional>
#include <string_view>

class QTextDocument;

// The sheet and margins a document was made for in its word processor, in twips, as RTF's
// document-format words give them (\paperw, \paperh, \margl, \margr, \margt, \margb). The
// reader keeps them with the document and the writer writes them back, so that a document
// saved as RTF opens elsewhere on the paper and with the margins of its template. Printing
// lays the document out with its own margins (RichTextMargins) whatever these say.
struct RtfPageSetup {
    std::optional<int> paperWidth;
    std::optional<int> paperHeight;
    std::optional<int> marginLeft;
    std::optional<int> marginRight;
    std::optional<int> marginTop;
    std::optional<int> marginBottom;

    bool operator==(const RtfPageSetup&) const = default;
};

// Takes `value` into `setup` when `word` is one of the six words; false for any other word.
// A value no sheet can have (negative, a sheet without size, more than 22 inches, the largest
// sheet word processors offer) is passed over, as word processors pass it over.
bool TakeRtfPageSetupWord(RtfPageSetup& setup, std::string_view word, int value);

// The words of the values `setup` holds, "\paperw11906\paperh16838\margl1134..."; empty when
// it holds none.
QByteArray RtfPageSetupWords(const RtfPageSetup& setup);

// The page set-up kept with `document` (as properties of its root frame, which copies of the
// document keep); all values empty when it has none.
RtfPageSetup RtfPageSetupOf(const QTextDocument& document);
void SetRtfPageSetup(QTextDocument& document, const RtfPageSetup& setup);
