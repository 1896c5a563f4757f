/*
 * Lists the current client's document templates and drives adding, cloning, changing the type of,
 * deleting and editing them. The list shows each template's description with ".rtf" appended;
 * selectedDescription() strips that ending again before calling the template functions. Every
 * change goes through frmVorlage for the entry, then through the template-management functions on
 * directory_ and folder_, with ShareChangedFiles() afterwards. After a successful add or type
 * change, the template opens in frmRechnung.
 */
#include "templates/ui/frmVorlagen.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "clients/ShippedTemplates.h"
#include "clients/TemplateFiles.h"
#include "clients/ui/SharedFiles.h"
#include "core/DialogService.h"
#include "core/FileHelpers.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/HelpTopics.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/ui/DatabaseOpenReport.h"
#include "templates/ui/frmRechnung.h"
#include "templates/ui/frmVorlage.h"

namespace {
constexpr int kHelpTopic = HelpTopic::frmVorlagen;
const QString kExtension = QStringLiteral(".rtf");

QPushButton* command(QWidget* parent, const char* name, int text) {
    auto* button = new QPushButton(GetText(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so a button never becomes the Enter default just by having the focus.
    button->setAutoDefault(false);
    return button;
}

void report(const TemplateOutcome& outcome) {
    if (!outcome.done())
        ShowMessage(outcome.message, MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
}
}  // namespace

frmVorlagen::frmVorlagen(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmVorlagen"));
    setWindowTitle(GetText(Text::EditDocumentTemplates));
    // Opens the directory database into directory_, which every add, type change and delete below
    // works on.
    OpenDatabaseOrReport(directory_, CurrentDirectoryDatabase());
    folder_ = TemplateFolder(state().MandNr);

    auto* label = new QLabel(GetText(Text::DocumentTemplate), this);
    lstVorlagen_ = new QListWidget(this);
    lstVorlagen_->setObjectName(QStringLiteral("lstVorlagen"));
    label->setBuddy(lstVorlagen_);
    cmdAendern_ = command(this, "cmdAendern", 103);
    cmdKlonen_ = command(this, "cmdKlonen", 919);
    cmdNeu_ = command(this, "cmdNeu", 84);
    cmdLoeschen_ = command(this, "cmdLoeschen", 104);
    cmdSchliessen_ = command(this, "cmdSchliessen", 101);
    cmdSprachsatz_ = command(this, "cmdSprachsatz", 930);
    cmdSprachsatz_->setToolTip(GetText(Text::AddShippedTemplatesOtherLanguage));

    auto* list = new QVBoxLayout;
    list->addWidget(label);
    list->addWidget(lstVorlagen_, 1);
    auto* commands = new QVBoxLayout;
    // Pushes the buttons down by the label's height so they start level with the list.
    commands->addSpacing(label->sizeHint().height());
    for (QPushButton* b : {cmdAendern_, cmdKlonen_, cmdNeu_, cmdLoeschen_})
        commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(cmdSprachsatz_);
    commands->addWidget(cmdSchliessen_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(commands);

    // Only a chosen file is acted on: the list makes its first row current when it gets the
    // focus, without choosing it.
    connect(lstVorlagen_, &QListWidget::itemSelectionChanged, this,
            [this] { enableActions(true); });
    connect(cmdNeu_, &QPushButton::clicked, this, [this] {
        // A new template starts as a copy of TemplateMain.rt0 from the start directory, and a
        // clone as a copy of the selected template's file.
        addTemplate(TemplateDialogMode::New,
                    ResolveFileName(state().startDirectory, QStringLiteral("TemplateMain.rt0")));
    });
    connect(cmdKlonen_, &QPushButton::clicked, this, [this] {
        addTemplate(TemplateDialogMode::Clone, TemplatePath(selectedDescription()));
    });
    connect(cmdAendern_, &QPushButton::clicked, this, &frmVorlagen::changeTemplate);
    connect(cmdLoeschen_, &QPushButton::clicked, this, &frmVorlagen::deleteTemplate);
    connect(cmdSchliessen_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSprachsatz_, &QPushButton::clicked, this, &frmVorlagen::addOtherLanguageSet);
    AddHelpKey(this, kHelpTopic);

    refresh();
    RememberWindowSize(this, QSize(TwipsToPixels(6000), TwipsToPixels(6000)));
    CentreWindow(this);
}

void frmVorlagen::refresh() {
    lstVorlagen_->clear();
    // The client's list: the shipped templates of the other language only once added.
    for (const QString& description : TemplateList(state().MandNr))
        lstVorlagen_->addItem(description + kExtension);
    // After every refill nothing is selected, and the commands that need a selection are disabled.
    lstVorlagen_->setCurrentRow(-1);
    enableActions(false);
}

void frmVorlagen::addOtherLanguageSet() {
    // Language 1 adds the German set and any other value adds the English one. The count is
    // negative on a database error, zero when every template was already there, and otherwise the
    // number of templates added.
    const bool english = state().Sprache == 1;
    const int added = AddShippedTemplateSet(
        directory_, state().MandNr, english ? TemplateLanguage::German : TemplateLanguage::English,
        english);
    if (added < 0) {
        ShowMessage(
            GetText(Text::UnexpectedErrorOccurred) + QLatin1Char('\n') + directory_.errorText(),
            MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
        return;
    }
    if (added > 0)
        ShareChangedFiles();
    ShowMessage(added > 0 ? GetText(Text::TemplatesAdded) + QStringLiteral(" %1").arg(added)
                          : GetText(Text::EveryShippedTemplateOtherLanguage),
                MsgButtons::Ok, MsgIcon::Information, GetText(Text::Information));
    refresh();
}

void frmVorlagen::enableActions(bool enabled) {
    // False always disables the buttons. True still needs a selected item.
    const bool selected = enabled && !lstVorlagen_->selectedItems().isEmpty();
    for (QPushButton* b : {cmdAendern_, cmdKlonen_, cmdLoeschen_})
        b->setEnabled(selected);
}

QString frmVorlagen::selectedDescription() const {
    const QList<QListWidgetItem*> chosen = lstVorlagen_->selectedItems();
    // "Rechnung.rtf" gives "Rechnung". With nothing selected, the result is empty, which the
    // callers treat as nothing to act on.
    return chosen.isEmpty() ? QString() : chosen.first()->text().chopped(kExtension.size());
}

void frmVorlagen::addTemplate(TemplateDialogMode mode, const QString& sourceFile) {
    frmVorlage dialog(mode, folder_, {}, {}, this);
    // Stops on Cancel or an empty result. AddTemplate creates both the file and the row.
    if (dialog.exec() != QDialog::Accepted || dialog.result().isEmpty())
        return;
    const QString description = dialog.result();
    const TemplateOutcome added = AddTemplate(directory_, state().MandNr, folder_, sourceFile,
                                              description, dialog.typeCode());
    report(added);
    if (added.done()) {
        // The other workstations see the new template with its row at once.
        ShareChangedFiles();
        // On success the new template opens straight away in the editor. The list is refilled
        // afterwards either way.
        editTemplate(description, TemplatePath(description));
    }
    refresh();
}

void frmVorlagen::changeTemplate() {
    const QString description = selectedDescription();
    if (description.isEmpty())
        return;
    frmVorlage dialog(TemplateDialogMode::Change, folder_, description,
                      TemplateType(directory_, state().MandNr, description), this);
    if (dialog.exec() != QDialog::Accepted || dialog.result().isEmpty())
        return;
    const TemplateOutcome stored =
        StoreTemplateType(directory_, state().MandNr, description, dialog.typeCode());
    report(stored);
    if (stored.done()) {
        const QString path = TemplatePath(description);
        editTemplate(QDir::toNativeSeparators(path), path);
    }
}

void frmVorlagen::deleteTemplate() {
    const QString description = selectedDescription();
    if (description.isEmpty())
        return;
    if (ShowMessage(GetText(Text::DoYouReallyWantDeleteDocument), MsgButtons::YesNo,
                    MsgIcon::Question, description + kExtension, 1) != MsgResult::Yes)
        return;
    const TemplateOutcome deleted =
        DeleteTemplate(directory_, state().MandNr, folder_, description);
    // Changes are shared and the list is refilled before any failure is reported.
    ShareChangedFiles();
    refresh();
    report(deleted);
}

void frmVorlagen::editTemplate(const QString& caption, const QString& path) {
    frmRechnung editor(this);
    editor.setCaption(caption);
    editor.setFileName(path);
    // A file that cannot be loaded is reported with its native path, and the editor is never
    // shown.
    if (!editor.loadFile(path)) {
        ShowMessage(GetText(Text::DocumentTemplateMissingCannotRead) + QLatin1Char(' ') +
                        QDir::toNativeSeparators(path),
                    MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
        return;
    }
    editor.caretToStart();
    // Blocks until the editor closes; anything saved there is shared afterwards.
    editor.showModal();
    // What the editor saved.
    ShareChangedFiles();
}
