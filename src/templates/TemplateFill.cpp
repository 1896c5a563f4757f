/*
 * Fills the placeholders of a QTextDocument one occurrence at a time. Each text fill goes through
 * replaceNext, and FillImageField does the same steps itself: findNext locates the next occurrence
 * from the placeholder's stored search cursor, placeholderFormat takes over the format of the
 * placeholder's first character and marks it as filled, and the replacement cursor is stored back
 * in searchFrom_ as the next search point. Undo stays switched off from construction to
 * destruction, so every fill must run while the filler lives. How a value is fitted depends on
 * whether the occurrence stands in a table cell.
 */
#include "templates/TemplateFill.h"

#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include "core/Amount.h"
#include "core/NumberFormat.h"
#include "core/NumberText.h"
#include "platform/RtfFormat.h"
#include "templates/TemplateSearch.h"

// left() cuts first and leftJustified() then pads: "Hamburg" in width 5 gives "Hambu", and "Ulm"
// gives "Ulm  ".
QString FixedWidthText(const QString& value, int width) {
    return value.left(width).leftJustified(width, QLatin1Char(' '));
}

// Prepending `width` blanks and keeping the last `width` characters both pads and cuts. For
// example, "12,50" in width 8 gives "   12,50", and "1234567890" in width 4 gives "7890".
QString RightAlignedText(const QString& value, int width) {
    return (QString(width, QLatin1Char(' ')) + value).right(width);
}

// A blank or empty text gives an empty result. A text ToNumber rejects comes back unchanged,
// untrimmed.
QString AmountPatternText(const QString& displayed) {
    if (displayed.trimmed().isEmpty())
        return {};
    bool error = false;
    const double value = ToNumber(displayed, &error);
    if (error)
        return displayed;
    return AmountText(Amount::fromDouble(value));
}

namespace {

// The decision "a placeholder in a table cell is trimmed" lives here: the widths of the
// fixed-width kinds line values up in a monospaced font only, while a table cell lines its
// value up by its own paragraph alignment, which padding would spoil. So in a cell the value
// is neither padded nor cut; amounts keep their number formatting.
QString fittedText(const QString& value, TemplateFiller::Fit fit, int width, bool inTableCell) {
    switch (fit) {
        case TemplateFiller::Fit::AsIs:
            return value;
        case TemplateFiller::Fit::Fixed:
            return inTableCell ? value.trimmed() : FixedWidthText(value, width);
        case TemplateFiller::Fit::Right:
            return inTableCell ? value.trimmed() : RightAlignedText(value, width);
    }
    // Reached only for a Fit value outside the three enumerators.
    return value;
}

}  // namespace

TemplateFiller::TemplateFiller(QTextDocument& document)
    : document_(document), undoWasEnabled_(document.isUndoRedoEnabled()) {
    document_.setUndoRedoEnabled(false);
}

TemplateFiller::~TemplateFiller() {
    // Runs while undo is still switched off.
    ClearFilledValueMarks(document_);
    document_.setUndoRedoEnabled(undoWasEnabled_);
}

bool TemplateFiller::FillField(const QString& placeholder, const QString& value) {
    return replaceNext(placeholder, value, Fit::AsIs, 0);
}

bool TemplateFiller::FillField(const QString& placeholder, const QString& value,
                               const QTextCharFormat& emphasis) {
    return replaceNext(placeholder, value, Fit::AsIs, 0, emphasis);
}

bool TemplateFiller::FillFixedField(const QString& placeholder, const QString& value) {
    // The width is the length of the spelling searched for, so a 7-character placeholder yields a
    // 7-character value outside tables.
    return replaceNext(placeholder, value, Fit::Fixed, int(placeholder.size()));
}

bool TemplateFiller::FillNumberField(const QString& placeholder, const QString& value) {
    return replaceNext(placeholder, value, Fit::Right, int(placeholder.size()));
}

bool TemplateFiller::FillAmountField(const QString& placeholder, const QString& displayedAmount) {
    return FillNumberField(placeholder, AmountPatternText(displayedAmount));
}

bool TemplateFiller::FillTotalField(const QString& placeholder, const QString& displayedTotal) {
    // Unlike FillNumberField, the width is kTotalFieldWidth and not the placeholder's length.
    return replaceNext(placeholder, AmountPatternText(displayedTotal), Fit::Right,
                       kTotalFieldWidth);
}

bool TemplateFiller::FillImageField(const QString& placeholder, const QImage& image,
                                    const QSizeF& box) {
    QTextCursor found = findNext(placeholder);
    if (found.isNull())
        return false;
    QTextCharFormat format = placeholderFormat(found);
    if (image.isNull() || box.isEmpty()) {
        // With no picture to show, the placeholder is replaced by empty text that still carries
        // the filled-value mark.
        found.insertText(QString(), format);
    } else {
        // The counter makes each resource name unique within this filler: the first image is
        // "filled-image-1".
        const QString name = QStringLiteral("filled-image-%1").arg(++imageCount_);
        document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat picture;
        picture.merge(format);
        picture.setName(name);
        // The image keeps its proportions: 400×200 in a 100×100 box becomes 100×50.
        const QSizeF size = QSizeF(image.size()).scaled(box, Qt::KeepAspectRatio);
        picture.setWidth(size.width());
        picture.setHeight(size.height());
        found.removeSelectedText();
        found.insertImage(picture);
    }
    // The search point is the cursor after the inserted image, as for text fills.
    searchFrom_.insert(placeholder.toCaseFolded(), found);
    return true;
}

QTextCursor TemplateFiller::findNext(const QString& placeholder) {
    // An empty placeholder finds nothing, so every Fill method returns false for it.
    if (placeholder.isEmpty())
        return {};
    // Case-folding the key makes spellings that differ only in case share one search point.
    const QString key = placeholder.toCaseFolded();
    auto from = searchFrom_.find(key);
    QTextCursor found =
        FindTemplateText(document_, placeholder, from == searchFrom_.end() ? 0 : from->position());
    if (found.isNull()) {
        QTextCursor end(&document_);
        end.movePosition(QTextCursor::End);
        // Storing the document end makes later searches for a placeholder that was not found start
        // there and end at once.
        searchFrom_.insert(key, end);
    }
    return found;
}

QTextCharFormat TemplateFiller::placeholderFormat(const QTextCursor& found) const {
    QTextCursor first(&document_);
    // A cursor's charFormat is that of the character before its position, so start + 1 yields the
    // format of the placeholder's first character.
    first.setPosition(found.selectionStart() + 1);
    QTextCharFormat format = first.charFormat();
    format.clearProperty(RtfProtectedProperty);
    format.setProperty(FilledValueProperty, true);
    return format;
}

bool TemplateFiller::replaceNext(const QString& placeholder, const QString& value, Fit fit,
                                 int width, const QTextCharFormat& emphasis) {
    QTextCursor found = findNext(placeholder);
    if (found.isNull())
        return false;
    QTextCharFormat format = placeholderFormat(found);
    // The default empty emphasis adds nothing to the format.
    format.merge(emphasis);
    // A non-null table means the occurrence is in a table cell, where fittedText trims instead of
    // padding or cutting.
    found.insertText(fittedText(value, fit, width, found.currentTable() != nullptr), format);
    // The cursor now stands after the value and moves with later edits of the document.
    searchFrom_.insert(placeholder.toCaseFolded(), found);
    return true;
}
