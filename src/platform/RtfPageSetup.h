#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QSize>

#include <optional>
#include <string_view>

class QTextDocument;

// The sheet and margins a document was made for in its word processor, in twips, as RTF's
// document-format words give them (\paperw, \paperh, \margl, \margr, \margt, \margb, \gutter,
// \headery, \footery, \margmirror, \landscape). The reader keeps them with the document and the
// writer writes them back, so that a document saved as RTF opens elsewhere on the paper and
// with the margins of its template. Printing lays the document out with its own margins
// (RichTextMargins) whatever these say.
struct RtfPageSetup {
    std::optional<int> paperWidth;
    std::optional<int> paperHeight;
    std::optional<int> marginLeft;
    std::optional<int> marginRight;
    std::optional<int> marginTop;
    std::optional<int> marginBottom;
    std::optional<int> gutter;        // added to the inner margin (the left one unless mirrored)
    std::optional<int> headerTop;     // \headery: the header's top from the sheet's top edge
    std::optional<int> footerBottom;  // \footery: the footer's bottom from the sheet's lower edge
    bool mirrored = false;            // \margmirror: left and right margins are inside and outside
    bool landscape = false;           // \landscape: the sheet lies on its long side

    bool operator==(const RtfPageSetup&) const = default;
};

// Takes `value` (given or not) into `setup` when `word` is one of the document-format words
// above; false for any other word. A length word without a value is passed over; so is a value
// no sheet can have (negative, a sheet without size, more than 22 inches, the largest sheet
// word processors offer), as word processors pass it over.
bool TakeRtfPageSetupWord(RtfPageSetup& setup, std::string_view word, std::optional<int> value);

// The words of the values `setup` holds, "\paperw11906\paperh16838\margl1134..."; empty when
// it holds none.
QByteArray RtfPageSetupWords(const RtfPageSetup& setup);

// The sheet in twips as `setup` has it: the paper's size (A4 where it gives none), turned on
// its long side for \landscape.
QSize RtfSheetTwips(const RtfPageSetup& setup);
// The margins of page `page` (1 = first) in twips, left, top, right, bottom (RTF's defaults of
// 1800 left and right and 1440 top and bottom where `setup` gives none). The gutter widens the
// inner margin: the left one, or with mirrored margins the right one of even pages, whose
// left and right margins are those of odd pages swapped.
QMarginsF RtfPageMarginsTwips(const RtfPageSetup& setup, int page);

// The page set-up kept with `document` (as properties of its root frame, which copies of the
// document keep); all values empty when it has none.
RtfPageSetup RtfPageSetupOf(const QTextDocument& document);
void SetRtfPageSetup(QTextDocument& document, const RtfPageSetup& setup);
