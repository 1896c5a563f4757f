/*
 * Imports items or addresses from a chosen text file and writes the column-title file. importFile
 * disables the commands and runs runImport. runImport opens the client database and checks the
 * whole file first. It writes the check's error lines, stops with the error window if any line is
 * faulty, and only then imports, showing a progress window for large files. Each early return
 * inside runImport still goes back through importFile, which re-enables the commands and restores
 * the status text. writeTitleFile works separately and needs no database.
 */
#include "exchange/ui/frmDataImport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "core/CursorGuard.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextHelpers.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "exchange/DataImport.h"
#include "exchange/ui/ExchangeCommands.h"
#include "exchange/ui/frmImportError.h"
#include "platform/HelpTopics.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/frmProgress.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/ui/DatabaseOpenReport.h"

namespace {

// Files with more lines than this show their progress in a window of their own.
constexpr qsizetype kProgressLines = 2000;

// At most this many skipped lines are named in the closing message; the rest are counted.
constexpr int kNamedSkippedLines = 30;

// Shared by the import dialog and the title-file dialog, so both offer the same filters.
QStringList textFilters() {
    return {QStringLiteral("Text (*.txt)"), QStringLiteral("(*.*)")};
}

// Shows the specific reason first, then a blank line, then the general unexpected-error text.
void showUnexpected(const QString& reason) {
    ShowMessage(reason + QStringLiteral("\n\n") + GetText(Text::UnexpectedErrorOccurred),
                MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Error));
}

}  // namespace

frmDataImport::frmDataImport(ExchangeKind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
    const bool items = kind == ExchangeKind::Items;
    setObjectName(QStringLiteral("frmDataImport"));
    setWindowTitle(GetText(items ? Text::DataImportItems : Text::DataImportAddresses));

    auto* layout = new QVBoxLayout(this);
    auto* lblHinweis =
        new QLabel(GetText(items ? Text::ImportFileMustTextFileBilanzoInvoiceFormat2403
                                 : Text::ImportFileMustTextFileBilanzoInvoiceFormat2404),
                   this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setWordWrap(true);
    layout->addWidget(lblHinweis);

    auto* titleRow = new QHBoxLayout;
    lblStatus_ = new QLabel(GetText(Text::ClickAdjacentButtonCreateTxt), this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setWordWrap(true);
    lblStatus_->setMinimumWidth(360);
    cmdTitelzeile_ = new QPushButton(GetText(Text::GenerateColumnHeaders), this);
    cmdTitelzeile_->setObjectName(QStringLiteral("cmdTitelzeile"));
    // Not auto-default, so the button does not become the dialog's default button when it takes
    // the focus.
    cmdTitelzeile_->setAutoDefault(false);
    titleRow->addWidget(lblStatus_, 1);
    titleRow->addWidget(cmdTitelzeile_, 0, Qt::AlignBottom);
    layout->addSpacing(8);
    layout->addLayout(titleRow);

    const DialogCommands commands = AddExchangeCommands(this, layout, HelpTopic::frmDataImport);
    cmdOK_ = commands.confirm;
    cmdSchliessen_ = commands.cancel;

    connect(cmdOK_, &QPushButton::clicked, this, &frmDataImport::importFile);
    connect(cmdTitelzeile_, &QPushButton::clicked, this, &frmDataImport::writeTitleFile);
    AddHelpKey(this, HelpTopic::frmDataImport);
    adjustSize();
    CentreWindow(this);
}

// The close button is disabled too, so the window cannot be closed through it while an import
// runs.
void frmDataImport::setBusy(bool busy) {
    cmdOK_->setEnabled(!busy);
    cmdSchliessen_->setEnabled(!busy);
    cmdTitelzeile_->setEnabled(!busy);
}

void frmDataImport::importFile() {
    FileDialogRequest request;
    request.title = windowTitle();
    request.directory = CurrentDataFolder();
    request.filters = textFilters();
    const QString path = DialogService::instance().openFileName(request);
    if (path.isEmpty())
        return;
    setBusy(true);
    runImport(path);
    setBusy(false);
    // Runs however runImport ended, so the initial hint comes back after success, refusal or
    // error.
    lblStatus_->setText(GetText(Text::ClickAdjacentButtonCreateTxt));
}

void frmDataImport::runImport(const QString& path) {
    // The busy cursor and the local connection last for the whole run and end at any return.
    BusyCursor hourglass;
    Database db;
    // OpenDatabaseOrReport reports its own failure, so this function just stops.
    if (!OpenDatabaseOrReport(db, CurrentClientDatabase()))
        return;

    lblStatus_->setText(GetText(Text::InspectingImportFile));
    // Forces the status text to paint now, because the check that follows runs on the GUI thread.
    lblStatus_->repaint();
    const ImportCheck check = CheckImportFile(db, kind_, path);
    // A refusal is a rejection of the file, shown with its path; a failed check without one is an
    // unexpected error.
    if (check.refusal) {
        lblStatus_->clear();
        ShowMessage(check.refusal->message() + QStringLiteral("\n") + path, MsgButtons::Ok,
                    MsgIcon::Exclamation, GetText(Text::Error));
        return;
    }
    if (!check.ok) {
        showUnexpected(check.error);
        return;
    }
    QString writeError;
    const QString errorPath = ImportErrorFilePath();
    const QStringList errorLines = ImportErrorLines(check);
    // The error file is written after every completed check, not only a faulty one. A write
    // failure is reported but does not stop the import.
    if (!WriteImportErrorFile(errorPath, errorLines, &writeError)) {
        ShowMessage(GetText(Text::ErrorWritingFile) + errorPath.toUpper(), MsgButtons::Ok,
                    MsgIcon::Exclamation, GetText(Text::Error));
    }
    // With any faulty line nothing is imported, and the error window shows the same lines that
    // went into the file.
    if (check.faulty()) {
        lblStatus_->clear();
        ShowMessage(GetText(Text::DataImportCannotCarriedOut), MsgButtons::Ok, MsgIcon::None,
                    GetText(Text::Information));
        frmImportError(errorLines, this).exec();
        return;
    }

    lblStatus_->setText(GetText(Text::ImportingData));
    std::unique_ptr<frmProgress> progress;
    // The progress window appears only above the limit: a file of 2000 lines gets none, one of
    // 2001 gets one.
    if (check.lines > kProgressLines)
        progress = std::make_unique<frmProgress>();
    const ImportResult result =
        ImportCheckedFile(db, kind_, path, check, [&](qsizetype done, qsizetype total) {
            if (progress)
                progress->setText(GetText(Text::ImportingData) +
                                  QStringLiteral("  %1 / %2").arg(done).arg(total));
        });
    // Closes the progress window before any message box.
    progress.reset();
    if (!result.ok) {
        showUnexpected(result.error);
        return;
    }
    // Skipped lines do not stop the import: this lists at most 30 of them and counts the rest, and
    // then the success message still follows.
    if (!result.skippedLines.isEmpty()) {
        ShowMessage(NamedItems(result.skippedLines, kNamedSkippedLines, QStringLiteral("\n")),
                    MsgButtons::Ok, MsgIcon::Information, GetText(Text::ErrorImportFile));
    }
    ShowMessage(GetText(Text::DataHasBeenImported), MsgButtons::Ok, MsgIcon::Information,
                GetText(Text::Information));
}

// Proposes the same file name that the export window uses for this kind.
void frmDataImport::writeTitleFile() {
    FileDialogRequest request;
    request.title = GetText(Text::GenerateColumnHeaders);
    request.directory = CurrentDataFolder();
    request.fileName = ExchangeFileName(kind_);
    request.filters = textFilters();
    const QString path = DialogService::instance().saveFileName(request);
    if (path.isEmpty())
        return;
    if (!WriteImportTitleFile(path, kind_)) {
        ShowMessage(GetText(Text::ErrorWritingFile) + path.toUpper(), MsgButtons::Ok,
                    MsgIcon::Exclamation, GetText(Text::Error));
        return;
    }
    ShowMessage(GetText(Text::FileHasBeenGenerated), MsgButtons::Ok, MsgIcon::None,
                GetText(Text::Information));
}
