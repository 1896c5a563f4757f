#pragma once

#include <QHash>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTextCursor>
#include <QTextFormat>

class QTextDocument;

// Filling placeholders of a loaded template. A placeholder is found in the document's text
// as the reader sees it, letter case ignored, also when its characters carry different
// formatting. Each call replaces the first remaining occurrence of its placeholder; the value
// takes over the character formatting of the placeholder's first character (font, size,
// bold, underline, colour) and is never protected, whatever the placeholder was.
//
// The widths below apply to placeholders in running text. A placeholder that stands in a table
// cell is filled with its value trimmed, neither padded nor cut (amounts keep their number
// formatting): the cell's paragraph alignment lines it up, in any font.

// The value as a fixed-width text field: its first `width` characters, padded with blanks
// at the end to exactly `width`.
QString FixedWidthText(const QString& value, int width);
// The value right-aligned in `width` characters; a longer value loses its leading characters.
QString RightAlignedText(const QString& value, int width);
// An amount as the document form displays it, rewritten in the amount pattern
// "##,###,###,##0.00" with the locale's separators. An empty text stays empty and a text that
// is not a number is kept as it is.
QString AmountPatternText(const QString& displayed);

// Width of the document total's field, whatever the spelling of its placeholder.
inline constexpr int kTotalFieldWidth = 15;

// The fill operations on one document. While a filler lives, undo is switched off on the
// document (a generated document has no earlier state worth returning to) and the filled
// values are marked so that later searches skip them; the destructor removes the marks and
// restores undo.
//
// Every search starts where the last fill of the same placeholder ended instead of at the
// start of the document, so filling a long list stays linear. That keeps the "first remaining
// occurrence" meaning because nothing before that point can hold an unfilled occurrence: the
// earlier ones are filled, and filled values are never searched. When a placeholder is not
// found its search point moves to the end of the document. Text inserted later by list block
// expansion is a copy of text before it, which therefore holds no unfilled occurrence of a
// placeholder whose search point lies beyond it.
class TemplateFiller {
public:
    explicit TemplateFiller(QTextDocument& document);
    ~TemplateFiller();
    TemplateFiller(const TemplateFiller&) = delete;
    TemplateFiller& operator=(const TemplateFiller&) = delete;

    QTextDocument& document() { return document_; }

    // How a value is fitted to the width of its placeholder outside table cells.
    enum class Fit { AsIs, Fixed, Right };

    // Kind F: the value as it is. Returns whether an occurrence was filled.
    bool FillField(const QString& placeholder, const QString& value);
    // Kind F with `emphasis` (bold, underline, ...) merged into the placeholder's format.
    bool FillField(const QString& placeholder, const QString& value,
                   const QTextCharFormat& emphasis);
    // Kind T: FixedWidthText with the width of the placeholder searched for.
    bool FillFixedField(const QString& placeholder, const QString& value);
    // Kind R: RightAlignedText with the width of the placeholder searched for.
    bool FillNumberField(const QString& placeholder, const QString& value);
    // Kind N: FillNumberField with the value in the amount pattern.
    bool FillAmountField(const QString& placeholder, const QString& displayedAmount);
    // The document total: the amount pattern, right-aligned in kTotalFieldWidth.
    bool FillTotalField(const QString& placeholder, const QString& displayedTotal);

    // A picture in place of the placeholder, scaled to fit `box` (in the document's units)
    // with its proportions kept; a null image only removes the placeholder.
    bool FillImageField(const QString& placeholder, const QImage& image, const QSizeF& box);

private:
    QTextCursor findNext(const QString& placeholder);
    QTextCharFormat placeholderFormat(const QTextCursor& found) const;
    bool replaceNext(const QString& placeholder, const QString& value, Fit fit, int width,
                     const QTextCharFormat& emphasis = {});

    QTextDocument& document_;
    QHash<QString, QTextCursor> searchFrom_;  // by case-folded placeholder
    bool undoWasEnabled_;
    int imageCount_ = 0;
};
