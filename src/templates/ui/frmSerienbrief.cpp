/*
 * Prints mail-merge letters or label sheets from a template for the addresses of a filtered list,
 * either to a printer or into one PDF file. The constructor puts a template choice and a
 * label-sheet choice above the inherited list. Print passes through print(), which picks the
 * output, and printTo(), which reads the template, fills the sender's fields once and hands the
 * template, the list's rows and the output to RunMailMerge with a progress callback. The
 * label-sheet choice is stored per client as soon as it changes, and it is shown only while a
 * label template is chosen.
 */
#include "templates/ui/frmSerienbrief.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextDocument>
#include <QVBoxLayout>

#include "clients/TemplateFiles.h"
#include "core/CursorGuard.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/SaveFileDialog.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ui/frmKunden.h"
#include "platform/RtfReader.h"
#include "templates/ClientFields.h"
#include "templates/DocumentOutput.h"
#include "templates/LabelSheet.h"

namespace {

constexpr int kCaptionText = 3200;
constexpr int kChooseTemplateText = 3201;
constexpr int kDoneText = 3202;
constexpr int kPrintText = 105;
constexpr int kCancelText = 100;
constexpr int kProgressText = 249;
constexpr int kNotPrintedText = 250;
constexpr int kCancelledText = 251;
constexpr int kLabelSheetText = 3203;

// Copies the address list's definition and changes only its kind, so this window remembers its
// filter apart from the address list while sharing its columns.
ListDefinition mailMergeDefinition() {
    ListDefinition d = frmKunden::addressListDefinition();
    // Its own filter memory; the columns, their headings and layout are the address list's.
    d.kind = QStringLiteral("Serienbrief");
    return d;
}

}  // namespace

frmSerienbrief::frmSerienbrief(QWidget* parent) : ListWindow(mailMergeDefinition(), parent) {
    setObjectName(QStringLiteral("frmSerienbrief"));
    comboVorlage_ = new QComboBox(this);
    comboVorlage_->setObjectName(QStringLiteral("comboVorlage"));
    comboVorlage_->addItems(TemplateList(state().MandNr));
    // No template is chosen at first, so Print stays disabled until the user picks one.
    comboVorlage_->setCurrentIndex(-1);
    comboVorlage_->setMinimumContentsLength(30);
    auto* label = new QLabel(GetText(kChooseTemplateText), this);
    label->setBuddy(comboVorlage_);
    comboEtiketten_ = new QComboBox(this);
    comboEtiketten_->setObjectName(QStringLiteral("comboEtiketten"));
    for (const LabelSheet& sheet : LabelSheets())
        comboEtiketten_->addItem(GetText(sheet.textNumber));
    // The stored sheet choice of the current client is restored; the connection below writes each
    // later change back under the same client number.
    comboEtiketten_->setCurrentIndex(LabelSheetChoice(state().MandNr));
    labelEtiketten_ = new QLabel(GetText(kLabelSheetText), this);
    labelEtiketten_->setBuddy(comboEtiketten_);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(comboVorlage_);
    row->addWidget(labelEtiketten_);
    row->addWidget(comboEtiketten_);
    row->addStretch();
    // Index 0 puts the choice row above everything the list window has already laid out.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, row);

    // The list is only read here: no record commands, and the layout is the address list's.
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdTakeOver, cmdSaveLayout})
        b->hide();
    cmdPrint->setText(GetText(kPrintText));
    connect(cmdPrint, &QPushButton::clicked, this, &frmSerienbrief::print);
    connect(comboVorlage_, &QComboBox::currentIndexChanged, this,
            &frmSerienbrief::updateButtonStates);
    connect(comboEtiketten_, &QComboBox::currentIndexChanged, this,
            [](int index) { SetLabelSheetChoice(state().MandNr, index); });
    // Called last, once both combo boxes and their connections exist.
    finishOpening();
}

// Runs after the base class has set the buttons. The null checks cover calls made before the
// constructor has created the combo boxes.
void frmSerienbrief::updateButtonStates() {
    ListWindow::updateButtonStates();
    // A locked list keeps the states the base class gave it.
    if (isListLocked())
        return;
    // Hidden again on every update, after the base class's pass over the buttons.
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdTakeOver, cmdSaveLayout})
        b->hide();
    if (comboVorlage_)
        cmdPrint->setEnabled(comboVorlage_->currentIndex() >= 0 && rowCount() > 0);
    // The sheet matters only for a label template.
    if (comboEtiketten_) {
        const bool labels = printsLabels();
        comboEtiketten_->setVisible(labels);
        labelEtiketten_->setVisible(labels);
    }
    setWindowTitle(GetText(kCaptionText));
}

void frmSerienbrief::print() {
    // With no printer installed, the user is asked for a PDF file name instead, proposed as the
    // caption text plus ".pdf". An empty answer means the user cancelled.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // Without a printer the letters go into a PDF file.
        FileDialogRequest request;
        request.title = GetText(kCaptionText);
        request.fileName = GetText(kCaptionText) + QStringLiteral(".pdf");
        const QString path =
            AskSaveFileName(request, QStringLiteral("PDF"), QStringLiteral(".pdf"));
        if (path.isEmpty())
            return;
        printToPdf(path);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // No page range is offered, since the run prints the whole list.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Printing to a file would write every letter's job over the one before: one PDF instead.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        printToPdf(printer.outputFileName());
        return;
    }
    if (printsLabels()) {
        // Label output always uses A4, whatever page size the print dialog chose.
        printer.setPageSize(QPageSize(QPageSize::A4));
        LabelSheetOutput output(printer, chosenLabelSheet());
        printTo(output);
        return;
    }
    PrinterMailMergeOutput output(printer);
    printTo(output);
}

bool frmSerienbrief::printsLabels() const {
    return comboVorlage_ && comboVorlage_->currentIndex() >= 0 &&
           TemplateType(comboVorlage_->currentText()) == QLatin1String("ADRLABEL");
}

LabelSheet frmSerienbrief::chosenLabelSheet() const {
    const int index = comboEtiketten_->currentIndex();
    // With no sheet chosen (index -1), the first sheet is used. QList::value gives a default-built
    // sheet for an index past the end.
    return LabelSheets().value(index < 0 ? 0 : index);
}

QList<MailMergeAddress> frmSerienbrief::listAddresses() const {
    // Every row of the filtered list, also those the grid has not read yet.
    QSqlQuery rows = allRows(MailMergeAddressFields());
    QList<MailMergeAddress> addresses;
    // Every row is read into memory before returning.
    while (rows.next())
        addresses.append(MailMergeAddressFromRow(rows));
    return addresses;
}

MailMergeOutcome frmSerienbrief::printToPdf(const QString& path) {
    if (printsLabels()) {
        PdfLabelSheetOutput output(path, chosenLabelSheet());
        return printTo(output);
    }
    PdfMailMergeOutput output(path);
    return printTo(output);
}

MailMergeOutcome frmSerienbrief::printTo(MailMergeOutput& output) {
    QTextDocument templateDocument;
    const QString path = TemplatePath(comboVorlage_->currentText());
    // A template that cannot be read ends the run with a message and a default outcome, before the
    // address list is read.
    if (!RtfReader::readFile(path, &templateDocument).ok) {
        DocumentOutputOutcome missing;
        missing.status = DocumentOutputOutcome::Status::TemplateMissing;
        missing.path = path;
        ShowMessage(DocumentOutputMessage(missing), MsgButtons::Ok, MsgIcon::Critical,
                    GetText(Text::Error));
        return {};
    }
    // The sender's data is the same in every letter: filled once, before the copies.
    FillClientFields(templateDocument, CurrentTemplateClient());
    const QList<MailMergeAddress> addresses = listAddresses();
    // The range runs from 0 to the number of addresses. The window only appears if the run lasts
    // longer than 500 ms, and it blocks this window while it is shown.
    QProgressDialog progress(GetText(kProgressText), GetText(kCancelText), 0, int(addresses.size()),
                             this);
    progress.setWindowTitle(GetText(kCaptionText));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    MailMergeOutcome outcome;
    {
        // The busy cursor ends with this block, so the closing messages show with the normal
        // cursor.
        const BusyCursor busy;
        outcome =
            RunMailMerge(templateDocument, addresses, output, [&progress](int done, int total) {
                progress.setValue(done);
                // The label counts from one: done 0 of total 5 reads " 1 / 5".
                progress.setLabelText(GetText(kProgressText) +
                                      QStringLiteral(" %1 / %2").arg(done + 1).arg(total));
                // Lets the Cancel button be clicked during the run. The callback returns false
                // once it has been pressed.
                QApplication::processEvents();
                return !progress.wasCanceled();
            });
    }
    progress.reset();

    // A cancelled run reports how many letters were printed. Otherwise it reports the failed count
    // out of all addresses with the first error, or, if none failed, a plain done message.
    if (outcome.cancelled) {
        ShowMessage(GetText(kCancelledText) + QStringLiteral(" %1").arg(outcome.printed),
                    MsgButtons::Ok, MsgIcon::Information, GetText(Text::Information));
    } else if (outcome.failed > 0) {
        ShowMessage(GetText(kNotPrintedText) +
                        QStringLiteral(" %1 / %2\n").arg(outcome.failed).arg(outcome.addresses) +
                        outcome.firstError,
                    MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Warning));
    } else {
        ShowMessage(GetText(kDoneText), MsgButtons::Ok, MsgIcon::Information,
                    GetText(Text::Information));
    }
    return outcome;
}
