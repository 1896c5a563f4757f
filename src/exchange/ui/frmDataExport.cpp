/*
 * Runs an export window in one of two ways. For an ExchangeKind, the writer exports master data
 * from db_, which is opened on the current client database. Otherwise the caller passes the
 * caption, the proposed file name and the writer. Both constructors end in buildWindow, which adds
 * the options panel and keeps OK enabled only while the panel has a delimiter. exportFile asks for
 * a target path, runs the writer under a busy cursor and reports success or the writer's message.
 */
#include "exchange/ui/frmDataExport.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CursorGuard.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "exchange/DataExport.h"
#include "exchange/ui/ExchangeCommands.h"
#include "exchange/ui/ExportOptionsPanel.h"
#include "platform/HelpTopics.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/ui/DatabaseOpenReport.h"

frmDataExport::frmDataExport(ExchangeKind kind, QWidget* parent)
    : QDialog(parent), fileName_(ExchangeFileName(kind)) {
    setWindowTitle(
        GetText(kind == ExchangeKind::Items ? Text::DataExportItems : Text::DataExportAddresses));
    OpenDatabaseOrReport(db_, CurrentClientDatabase());
    // The lambda reads db_ through `this` each time it is called, so it uses the dialog's own
    // connection and is valid only while the dialog lives.
    writer_ = [this, kind](const QString& path, const GridExportOptions& options) {
        return ExportMasterData(db_, kind, path, options);
    };
    buildWindow();
}

frmDataExport::frmDataExport(const QString& caption, const QString& fileName, Writer writer,
                             QWidget* parent)
    : QDialog(parent), fileName_(fileName), writer_(std::move(writer)) {
    setWindowTitle(caption);
    buildWindow();
}

void frmDataExport::buildWindow() {
    setObjectName(QStringLiteral("frmDataExport"));
    auto* layout = new QVBoxLayout(this);
    options_ = new ExportOptionsPanel(this);
    layout->addWidget(options_);
    const DialogCommands commands = AddExchangeCommands(this, layout, HelpTopic::frmDataExport);
    cmdOK_ = commands.confirm;
    // Disabled at first because the panel starts with no delimiter chosen.
    cmdOK_->setEnabled(false);

    // Recomputed on every delimiterChanged, whether a button was clicked or the own delimiter was
    // edited.
    connect(options_, &ExportOptionsPanel::delimiterChanged, this,
            [this] { cmdOK_->setEnabled(options_->hasDelimiter()); });
    connect(cmdOK_, &QPushButton::clicked, this, &frmDataExport::exportFile);
    AddHelpKey(this, HelpTopic::frmDataExport);
    adjustSize();
    CentreWindow(this);
}

void frmDataExport::exportFile() {
    // Checks the same rule as the button state, because exportFile is a public slot and can be
    // called without the button.
    if (!options_->hasDelimiter())
        return;
    FileDialogRequest request;
    request.title = windowTitle();
    request.directory = CurrentDataFolder();
    request.fileName = fileName_;
    request.filters = {QStringLiteral("Text (*.txt)"), QStringLiteral("(*.*)")};
    const QString path = DialogService::instance().saveFileName(request);
    // An empty path means the file dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    GridExportResult result;
    {
        // The inner scope ends the busy cursor before any message box opens.
        BusyCursor hourglass;
        result = writer_(path, options_->options());
    }
    if (!result.ok) {
        ShowMessage(result.message, MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Error));
        return;
    }
    ShowMessage(GetText(Text::DataHasBeenExported), MsgButtons::Ok, MsgIcon::None,
                GetText(Text::Information));
}
