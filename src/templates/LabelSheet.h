#pragma once

#include <QList>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <memory>

#include "templates/MailMerge.h"

class QPagedPaintDevice;
class QPdfWriter;

// Address labels on A4 label sheets: mail merge with a label template fills one label per
// address and places the labels row by row into the cells of the sheet, a new sheet when one is
// full.

// The geometry of one kind of sheet, in millimetres from the sheet's top left corner.
struct LabelSheet {
    int textNumber = 0;  // its name in the text table
    int columns = 1;
    int rows = 1;
    double labelWidth = 0;
    double labelHeight = 0;
    double left = 0;         // first column
    double top = 0;          // first row
    double columnPitch = 0;  // from one column's left edge to the next one's
    double rowPitch = 0;

    int labelsPerSheet() const { return columns * rows; }
};

// The common sheets, the one that is chosen unless another is: A4 3 x 8 labels 70 x 36 mm.
const QList<LabelSheet>& LabelSheets();

// The client's chosen sheet (an index of LabelSheets(), kept in the settings store).
int LabelSheetChoice(int clientNumber);
void SetLabelSheetChoice(int clientNumber, int index);

// The text margins inside each label, in twips: 5 mm left and right, 3 mm top and bottom.
RichTextMargins LabelMargins();

// Labels drawn onto a printer or another paged device that is set to A4.
class LabelSheetOutput : public MailMergeOutput {
public:
    // `device` must outlive the output; nothing is drawn before the first label.
    LabelSheetOutput(QPagedPaintDevice& device, const LabelSheet& sheet);
    ~LabelSheetOutput() override;
    bool printLetter(const QTextDocument& label, QString* error) override;
    bool finish(QString* error) override;
    int sheets() const { return sheets_; }

private:
    QPagedPaintDevice& device_;
    LabelSheet sheet_;
    QPainter painter_;
    int placed_ = 0;  // labels on the current sheet
    int sheets_ = 0;
};

// Labels into one A4 PDF file, written when the run ends; the file is replaced only then.
class PdfLabelSheetOutput : public MailMergeOutput {
public:
    PdfLabelSheetOutput(const QString& path, const LabelSheet& sheet);
    ~PdfLabelSheetOutput() override;
    bool printLetter(const QTextDocument& label, QString* error) override;
    bool finish(QString* error) override;

private:
    bool open(QString* error);

    QString path_;
    LabelSheet sheet_;
    QSaveFile file_;
    std::unique_ptr<QPdfWriter> pdf_;
    std::unique_ptr<LabelSheetOutput> labels_;
};
