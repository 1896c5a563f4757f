/*
 * Builds the dialog that asks for a database server: a prompt, the shared server fields and the
 * dialog's commands, with OK enabled only while the fields report themselves complete. OK hands
 * the decision to the server fields, which return a URI or an empty text, and only a non-empty URI
 * closes the dialog as accepted.
 */
#include "clients/ui/frmServer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "clients/ui/ServerFields.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/WindowPlacement.h"

frmServer::frmServer(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmServer"));
    setWindowTitle(GetText(Text::CopyDataServer).remove(QLatin1Char('&')));
    auto* prompt = new QLabel(GetText(Text::WhichDatabaseServerShallData), this);
    prompt->setWordWrap(true);
    server_ = new ServerFields(this);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = AddDialogCommands(this, buttons, {.confirmText = 556}).confirm;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(server_, 1);
    layout->addLayout(buttons);

    // Called once right away so OK starts disabled for incomplete fields, then again on every
    // change of the fields.
    const auto complete = [this, ok] { ok->setEnabled(server_->isComplete()); };
    connect(server_, &ServerFields::changed, this, complete);
    connect(ok, &QPushButton::clicked, this, &frmServer::confirm);
    complete();
    resize(TwipsToPixels(7000), sizeHint().height());
    CentreWindow(this);
}

void frmServer::confirm() {
    // An empty answer keeps the dialog open for another try; only a non-empty URI is stored and
    // accepts.
    uri_ = server_->confirm(ServerAnswer::NoData,
                            GetText(Text::AlreadyHoldsDataProgramData).arg(server_->uri()));
    if (!uri_.isEmpty())
        accept();
}
