/*
 * Keeps the catalogue of label sheets and each client's chosen sheet in the settings store, and
 * draws filled labels into the sheet's cells. LabelSheetOutput opens its painter on the first
 * label, counts the labels on the current sheet and starts a new page when the sheet is full.
 * PdfLabelSheetOutput wraps one around a QPdfWriter writing into a QSaveFile. It opens that file
 * on the first label or in finish, and commits it only in finish; destroying it earlier cancels
 * the file.
 */
#include "templates/LabelSheet.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>

#include "core/FailureTexts.h"
#include "core/ProgramState.h"
#include "platform/RichTextPrinter.h"
#include "platform/SettingsStore.h"

namespace {

constexpr double kMmPerInch = 25.4;

// One key per client, e.g. client 12 gives "12 LabelSheet".
QString choiceKey(int clientNumber) {
    return QStringLiteral("%1 LabelSheet").arg(clientNumber);
}

}  // namespace

// Fields in order: text number, columns, rows, label width and height, left, top, column pitch,
// row pitch. The 99.1 mm sheet's pitch is 99.1 + 2.5 = 101.6, and 2 × 4.65 + 2 × 99.1 + 2.5 = 210
// mm, the A4 width.
const QList<LabelSheet>& LabelSheets() {
    // The usual A4 sheets of the label makers, without gaps unless stated.
    static const QList<LabelSheet> sheets{
        {3210, 3, 8, 70, 36, 0, 4.5, 70, 36},
        {3211, 2, 8, 105, 37, 0, 0.5, 105, 37},
        {3212, 3, 7, 70, 42.3, 0, 0.45, 70, 42.3},
        // 99.1 x 38.1 mm with a gap of 2.5 mm between the columns.
        {3213, 2, 7, 99.1, 38.1, 4.65, 15.15, 101.6, 38.1},
    };
    return sheets;
}

int LabelSheetChoice(int clientNumber) {
    bool ok = false;
    const int index =
        GetSetting(kAppInvoice, state().installationSection, choiceKey(clientNumber), "0")
            .toInt(&ok);
    // A stored value that is not a number or is out of range gives the first sheet; e.g. "7" with
    // four sheets gives 0.
    return ok && index >= 0 && index < LabelSheets().size() ? index : 0;
}

void SetLabelSheetChoice(int clientNumber, int index) {
    SaveSetting(kAppInvoice, state().installationSection, choiceKey(clientNumber),
                QString::number(index));
}

// 1440 twips make an inch, so 5 mm is 1440 × 5 / 25.4 ≈ 283 and 3 mm ≈ 170.
RichTextMargins LabelMargins() {
    RichTextMargins margins;
    margins.left = 283;
    margins.right = 283;
    margins.top = 170;
    margins.bottom = 170;
    return margins;
}

LabelSheetOutput::LabelSheetOutput(QPagedPaintDevice& device, const LabelSheet& sheet)
    : device_(device), sheet_(sheet) {}

// Ends the painter when finish was never called, so the device is not left with an active painter.
LabelSheetOutput::~LabelSheetOutput() {
    if (painter_.isActive())
        painter_.end();
}

bool LabelSheetOutput::printLetter(const QTextDocument& label, QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Painting begins only with the first label; the first page counts as sheet 1.
    if (!painter_.isActive()) {
        if (!painter_.begin(&device_))
            return fail(PrinterFaultMessage(PrinterFault::NotOpened));
        sheets_ = 1;
    } else if (placed_ == sheet_.labelsPerSheet()) {
        if (!device_.newPage())
            return fail(PrinterFaultMessage(PrinterFault::PageRefused, sheets_ + 1));
        placed_ = 0;
        ++sheets_;
    }
    // Device dots per millimetre, e.g. 1200 dpi gives about 47.24.
    const double dpmm = device_.logicalDpiX() / kMmPerInch;
    const QPageLayout page = device_.pageLayout();
    // Measured from the sheet's edge, whatever margin the device keeps itself.
    const QPointF origin = page.paintRectPixels(device_.logicalDpiX()).topLeft();
    // Labels fill a row before the next one. On a 3 × 8 sheet the fifth label (placed_ 4) goes to
    // column 1, row 1, with its corner at 0 + 70 = 70 mm across and 4.5 + 36 = 40.5 mm down.
    const int column = placed_ % sheet_.columns;
    const int row = placed_ / sheet_.columns;
    const QPointF corner(sheet_.left + column * sheet_.columnPitch,
                         sheet_.top + row * sheet_.rowPitch);
    const QSizeF size(sheet_.labelWidth * dpmm, sheet_.labelHeight * dpmm);
    // The label is laid out on a page of the label's own size; only its first page is drawn, so
    // text beyond one label is not printed.
    const RichTextPages pages(label, &device_, size, LabelMargins());
    // Saving and restoring keeps the translation and clip from carrying over to the next label.
    painter_.save();
    painter_.translate(corner * dpmm - origin);
    // A label's text never runs onto its neighbour.
    painter_.setClipRect(QRectF(QPointF(0, 0), size));
    pages.drawPage(painter_, 1);
    painter_.restore();
    ++placed_;
    return true;
}

bool LabelSheetOutput::finish(QString* error) {
    if (painter_.isActive() && !painter_.end()) {
        if (error)
            *error = PrinterFaultMessage(PrinterFault::NotFinished);
        return false;
    }
    return true;
}

PdfLabelSheetOutput::PdfLabelSheetOutput(const QString& path, const LabelSheet& sheet)
    : path_(path), sheet_(sheet), file_(path) {}

// labels_ goes first because its destructor ends the painter on pdf_. cancelWriting then leaves
// the target file as it was.
PdfLabelSheetOutput::~PdfLabelSheetOutput() {
    labels_.reset();
    pdf_.reset();
    file_.cancelWriting();
}

bool PdfLabelSheetOutput::open(QString* error) {
    // QSaveFile writes to a temporary file; the target is replaced only by commit.
    if (!file_.open(QIODevice::WriteOnly)) {
        if (error)
            *error = FileNotWrittenMessage(path_, file_.errorString());
        return false;
    }
    pdf_ = std::make_unique<QPdfWriter>(&file_);
    pdf_->setResolution(RichTextPdfResolution);
    pdf_->setPageSize(QPageSize(QPageSize::A4));
    // Zero margins make the painter's origin the paper edge, matching the sheet's coordinates.
    pdf_->setPageMargins(QMarginsF(0, 0, 0, 0));
    labels_ = std::make_unique<LabelSheetOutput>(*pdf_, sheet_);
    return true;
}

bool PdfLabelSheetOutput::printLetter(const QTextDocument& label, QString* error) {
    // The file and writer are created on the first label.
    if (!labels_ && !open(error))
        return false;
    return labels_->printLetter(label, error);
}

bool PdfLabelSheetOutput::finish(QString* error) {
    // No label at all still gives a file: one empty sheet.
    if (!labels_ && !open(error))
        return false;
    // A painter begun and ended on the writer gives the one empty page.
    if (labels_->sheets() == 0) {
        QPainter blank(pdf_.get());
        blank.end();
    }
    if (!labels_->finish(error))
        return false;
    // The label output and writer are destroyed before commit, so nothing writes into file_ after
    // it is committed.
    labels_.reset();
    pdf_.reset();
    if (!file_.commit()) {
        if (error)
            *error = FileNotWrittenMessage(path_, file_.errorString());
        return false;
    }
    return true;
}
