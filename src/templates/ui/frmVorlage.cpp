/*
 * Asks for a template's description and its document type, then checks the entry before accepting.
 * The type list is filled from the document type rules, with the code of each rule stored in the
 * item; the current item's code is kept in typeCode_ as the selection moves. In Change mode, the
 * description box is disabled and the prompt is hidden, so only the type can change. confirm()
 * hands the text, type, mode and folder to CheckTemplateEntry and accepts only an entry that
 * passes. On success it stores the trimmed description for result().
 */
#include "templates/ui/frmVorlage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/DialogService.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/DocumentTypes.h"
#include "platform/HelpTopics.h"
#include "platform/ui/DialogCommands.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"

namespace {
constexpr int kHelpTopic = HelpTopic::frmVorlage;
constexpr int kCodeRole = Qt::UserRole;

// Maps the mode to its caption text number. Change, and any value not listed, gets 922.
int captionText(TemplateDialogMode mode) {
    switch (mode) {
        case TemplateDialogMode::New:
            return 924;
        case TemplateDialogMode::Clone:
            return 923;
        case TemplateDialogMode::Change:
            break;
    }
    return 922;
}
}  // namespace

frmVorlage::frmVorlage(TemplateDialogMode mode, const QString& templateFolder,
                       const QString& description, const QString& typeCode, QWidget* parent)
    : QDialog(parent), mode_(mode), templateFolder_(templateFolder), typeCode_(typeCode) {
    setObjectName(QStringLiteral("frmVorlage"));
    setWindowTitle(GetText(captionText(mode)));

    lstTypen_ = new QTreeWidget(this);
    lstTypen_->setObjectName(QStringLiteral("lstTypen"));
    lstTypen_->setRootIsDecorated(false);
    lstTypen_->setHeaderLabels({GetText(Text::DocumentType2860), GetText(Text::Notes2861)});
    lstTypen_->header()->setSectionsMovable(false);
    for (const DocumentTypeRule& rule : DocumentTypes()) {
        auto* item =
            new QTreeWidgetItem(lstTypen_, {GetText(rule.nameText), GetText(rule.descriptionText)});
        item->setData(0, kCodeRole, rule.code);
        // The type passed in is preselected. If no rule has that code, nothing is selected and
        // typeCode_ keeps the passed value.
        if (rule.code == typeCode)
            lstTypen_->setCurrentItem(item);
    }
    // At least the classic widths, wider where a language's names need it.
    int listWidth = 0;
    for (const auto& [column, twips] : {std::pair{0, 2000}, std::pair{1, 5000}}) {
        lstTypen_->resizeColumnToContents(column);
        // Each column gets the larger of its contents plus 12 pixels and its classic width in
        // twips. For example, contents of 150 pixels against a twips width of 133 give 162.
        lstTypen_->setColumnWidth(column,
                                  qMax(lstTypen_->columnWidth(column) + 12, TwipsToPixels(twips)));
        listWidth += lstTypen_->columnWidth(column);
    }
    connect(lstTypen_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            typeCode_ = item->data(0, kCodeRole).toString();
    });

    lblPrompt_ = new QLabel(this);
    lblPrompt_->setWordWrap(true);
    if (mode == TemplateDialogMode::New)
        lblPrompt_->setText(GetText(Text::PleaseEnterDescriptionNewDocument));
    else if (mode == TemplateDialogMode::Clone)
        lblPrompt_->setText(GetText(Text::PleaseEnterDescriptionClonedDocument));
    lblPrompt_->setVisible(mode != TemplateDialogMode::Change);
    txtboxDateiname_ = new QLineEdit(description, this);
    txtboxDateiname_->setObjectName(QStringLiteral("txtboxDateiname"));
    txtboxDateiname_->setEnabled(mode != TemplateDialogMode::Change);
    lblPrompt_->setBuddy(txtboxDateiname_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstTypen_, 1);
    layout->addWidget(lblPrompt_);
    layout->addWidget(txtboxDateiname_);
    auto* buttons = new QHBoxLayout;
    const DialogCommands commands =
        AddDialogCommands(this, buttons, {.helpName = "cmdHilfe", .helpTopic = kHelpTopic});
    layout->addLayout(buttons);
    connect(commands.confirm, &QPushButton::clicked, this, &frmVorlage::confirm);
    AddHelpKey(this, kHelpTopic);

    // The default width is the two columns plus 48 pixels of margin.
    RememberWindowSize(this, QSize(listWidth + 48, TwipsToPixels(4600)));
    CentreWindow(this);
    QWidget* first =
        mode == TemplateDialogMode::Change ? static_cast<QWidget*>(lstTypen_) : txtboxDateiname_;
    // Posted to the event loop so the focus is set once the dialog is showing. In Change mode the
    // type list gets it, since the description cannot be edited.
    QTimer::singleShot(0, first, [first] { first->setFocus(); });
}

void frmVorlage::confirm() {
    // The check gets the untrimmed text. Only an accepted entry is stored trimmed.
    const TemplateEntryCheck check =
        CheckTemplateEntry(txtboxDateiname_->text(), typeCode_, mode_, templateFolder_);
    if (!check.accepted()) {
        // The icon and the Error title appear only when the check asks for an error title.
        // Otherwise the message shows without either.
        ShowMessage(check.message(txtboxDateiname_->text()), MsgButtons::Ok,
                    check.errorTitle ? MsgIcon::Exclamation : MsgIcon::None,
                    check.errorTitle ? GetText(Text::Error) : QString());
        // Focus goes back to the field the check found fault with. For the description, the text
        // is also selected for retyping.
        if (check.field == TemplateEntryCheck::Field::Type) {
            lstTypen_->setFocus();
        } else {
            txtboxDateiname_->setFocus();
            txtboxDateiname_->selectAll();
        }
        return;
    }
    result_ = txtboxDateiname_->text().trimmed();
    accept();
}
