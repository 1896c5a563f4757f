/*
 * Adjusts the table rows of a layout copy that carry a row height (RtfRowHeightProperty) before Qt
 * lays them out. Frames are walked depth first, and each table row with a height is measured one
 * cell at a time, using fixed column widths, cell padding and a line-by-line text layout on the
 * given device. When the tallest cell falls short of the height, the difference becomes extra
 * padding on that cell. A negative height also crops the cell's pictures to fit before measuring.
 */
#include "platform/RichTextRowHeights.h"

#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include "platform/RtfFormat.h"

namespace {

// Padding of the four sides of one cell, in layout units.
struct CellPadding {
    double top, bottom, left, right;
};

// Each side uses the cell's own padding when set, otherwise the table's cellPadding; e.g. a table
// padding of 2 and a cell top padding of 5 give {5, 2, 2, 2}.
CellPadding paddingOf(const QTextTableCellFormat& cell, const QTextTableFormat& table) {
    const double standard = table.cellPadding();
    const auto side = [&](QTextFormat::Property property) {
        return cell.hasProperty(property) ? cell.doubleProperty(property) : standard;
    };
    return {side(QTextFormat::TableCellTopPadding), side(QTextFormat::TableCellBottomPadding),
            side(QTextFormat::TableCellLeftPadding), side(QTextFormat::TableCellRightPadding)};
}

// The height `block` takes in a cell `width` wide, as the layout will give it: its lines, their
// line spacing, its pictures and its spacing above and below.
double blockHeight(const QTextDocument& document, const QTextBlock& block, double width,
                   QPaintDevice* device) {
    const QTextBlockFormat format = block.blockFormat();
    QFont font = document.defaultFont();
    // The block's character format is resolved over the document's default font, so any attribute
    // the block leaves unset comes from the document.
    font = block.charFormat().font().resolve(font);
    QTextLayout layout(block.text(), font, device);
    QList<QTextLayout::FormatRange> ranges = block.textFormats();
    double pictures = 0;
    // Each range's font is resolved the same way. Only the tallest picture counts, and it is a
    // lower bound for the block's height rather than an addition to it.
    for (QTextLayout::FormatRange& range : ranges) {
        range.format.setFont(range.format.font().resolve(font));
        if (range.format.isImageFormat())
            pictures = qMax(pictures, range.format.toImageFormat().height());
    }
    layout.setFormats(ranges);
    QTextOption option;
    option.setTabs(format.tabPositions());
    // A word wider than the cell is broken instead of running past it, so every line stays within
    // `available`.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const double available = width - format.leftMargin() - format.rightMargin();
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Only the first line loses the text indent; qMax keeps the width positive when margins
        // and indent exceed the cell.
        line.setLineWidth(
            qMax(1.0, available - (line.lineNumber() == 0 ? format.textIndent() : 0)));
        double lineHeight = line.height();
        // For example, a 20-unit line becomes 30 at ProportionalHeight 150, becomes exactly
        // lineHeight at FixedHeight, and is only ever raised at MinimumHeight.
        switch (format.lineHeightType()) {
            case QTextBlockFormat::ProportionalHeight:
                lineHeight *= format.lineHeight() / 100.0;
                break;
            case QTextBlockFormat::FixedHeight:
                lineHeight = format.lineHeight();
                break;
            case QTextBlockFormat::MinimumHeight:
                lineHeight = qMax(lineHeight, format.lineHeight());
                break;
            default:
                break;
        }
        height += lineHeight;
    }
    layout.endLayout();
    return qMax(height, pictures) + format.topMargin() + format.bottomMargin();
}

// Cuts the pictures of `cell` taller than `room` to it, keeping their upper part.
void cutPictures(QTextDocument& document, const QTextTableCell& cell, double room) {
    // One entry per character position, because a picture fragment of length n holds n pictures
    // with one format.
    struct Cut {
        int position;
        QTextImageFormat format;
    };
    QList<Cut> cuts;
    // Positions are gathered first and formats are changed afterwards, so the fragments being
    // walked are not altered during the walk.
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        const QTextBlock block = it.currentBlock();
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat() && format.toImageFormat().height() > room)
                for (int i = 0; i < fragment.fragment().length(); ++i)
                    cuts.append({fragment.fragment().position() + i, format.toImageFormat()});
        }
    }
    for (const Cut& cut : std::as_const(cuts)) {
        const QImage image =
            document.resource(QTextDocument::ImageResource, QUrl(cut.format.name()))
                .value<QImage>();
        QTextImageFormat format = cut.format;
        if (!image.isNull()) {
            // The rows kept are in proportion to the room; e.g. an image 200 pixels tall shown 100
            // high, with a room of 50, keeps 100 rows under the name "<name>#100". qMax keeps at
            // least one row.
            const int rows = qMax(1, qRound(image.height() * room / format.height()));
            const QString name = format.name() + QStringLiteral("#%1").arg(rows);
            // The cropped copy goes under a new name, so the full image stays available under its
            // own name.
            document.addResource(QTextDocument::ImageResource, QUrl(name),
                                 image.copy(0, 0, image.width(), rows));
            format.setName(name);
        }
        // The height is set even when no image was found, so the picture still fits the row.
        format.setHeight(room);
        QTextCursor cursor(&document);
        cursor.setPosition(cut.position);
        cursor.setPosition(cut.position + 1, QTextCursor::KeepAnchor);
        // The selection covers exactly one character, and its whole format is replaced rather than
        // merged.
        cursor.setCharFormat(format);
    }
}

void applyToTable(QTextDocument& document, QTextTable* table, QPaintDevice* device) {
    const QTextTableFormat tableFormat = table->format();
    const QList<QTextLength> widths = tableFormat.columnWidthConstraints();
    for (int row = 0; row < table->rows(); ++row) {
        int height = 0;
        // The first cell in the row with a nonzero height supplies it, and the search stops there.
        for (int column = 0; column < table->columns() && height == 0; ++column)
            height = table->cellAt(row, column).format().intProperty(RtfRowHeightProperty);
        if (height == 0)
            continue;
        // Only the sign decides whether pictures are cut; e.g. -720 twips gives a target of 720 /
        // 15 = 48 layout units.
        const double target = qAbs(height) / RtfTwipsPerUnit;
        // Starting at -1 lets any measured cell replace it, even one with no content.
        double tallest = -1;
        QTextTableCell tallestCell;
        bool measured = true;
        for (int column = 0; column < table->columns() && measured;) {
            const QTextTableCell cell = table->cellAt(row, column);
            // The column jumps past the cell's span, so a merged cell is visited once.
            column = cell.column() + cell.columnSpan();
            // Cells that start in an earlier row or span several rows are skipped, because their
            // height does not belong to this row alone.
            if (cell.row() != row || cell.rowSpan() > 1)
                continue;
            double width = 0;
            for (int c = cell.column(); c < cell.column() + cell.columnSpan(); ++c) {
                // Measuring needs fixed widths for every spanned column; one percentage or
                // variable column leaves the whole row unchanged.
                if (c >= widths.size() || widths.at(c).type() != QTextLength::FixedLength)
                    measured = false;
                else
                    width += widths.at(c).rawValue();
            }
            const CellPadding padding = paddingOf(cell.format().toTableCellFormat(), tableFormat);
            width -= padding.left + padding.right;
            if (!measured)
                break;
            // Cutting comes before measuring, so the content height already uses the cropped
            // picture heights.
            if (height < 0)
                cutPictures(document, cell, qMax(1.0, target - padding.top - padding.bottom));
            double content = padding.top + padding.bottom;
            for (auto it = cell.begin(); !it.atEnd() && measured; ++it) {
                if (it.currentFrame())
                    measured = false;  // a nested table: its height is not known here
                else
                    content += blockHeight(document, it.currentBlock(), width, device);
            }
            if (content > tallest) {
                tallest = content;
                tallestCell = cell;
            }
        }
        // The row is left as is when any cell could not be measured, when no cell was measured, or
        // when the content already reaches the target.
        if (!measured || !tallestCell.isValid() || tallest >= target)
            continue;
        QTextTableCellFormat format = tallestCell.format().toTableCellFormat();
        const CellPadding padding = paddingOf(format, tableFormat);
        // Only the tallest cell gets the extra; e.g. a target of 48 and a tallest cell of 30 give
        // 18, split 9 above and 9 below when centred.
        const double extra = target - tallest;
        switch (format.verticalAlignment()) {
            case QTextCharFormat::AlignMiddle:
                format.setTopPadding(padding.top + extra / 2);
                format.setBottomPadding(padding.bottom + extra / 2);
                break;
            case QTextCharFormat::AlignBottom:
                format.setTopPadding(padding.top + extra);
                break;
            // Top-aligned cells, or cells with no alignment set, take the whole extra below their
            // text.
            default:
                format.setBottomPadding(padding.bottom + extra);
                break;
        }
        tallestCell.setFormat(format);
    }
}

void applyToFrame(QTextDocument& document, QTextFrame* frame, QPaintDevice* device) {
    // Child frames are handled before the frame itself, so nested tables are adjusted before their
    // enclosing table.
    for (QTextFrame* child : frame->childFrames())
        applyToFrame(document, child, device);
    if (auto* table = qobject_cast<QTextTable*>(frame))
        applyToTable(document, table, device);
}

}  // namespace

void RichTextApplyRowHeights(QTextDocument& copy, QPaintDevice* device) {
    applyToFrame(copy, copy.rootFrame(), device);
}
