/*
 * Editing window for document templates and finished documents, built around a ProtectedTextEdit
 * whose document is tracked by edited_ for opening, saving, PDF export and the unsaved-changes
 * question. The constructor builds the menus, the tool bar and the format bar. Each command action
 * is registered in actions_ under its object name, which is how setPreviewMode, the attribute
 * toggles and the selection feedback find them later. Callers set the file, document, title and
 * mail addressee through the entry points before showing the window; the first showEvent then sets
 * the insertion font and the size list. Every editing command marks edited_ changed itself, so
 * reject and newDocument can ask before discarding.
 */
#include "templates/ui/frmRechnung.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QImage>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

#include "clients/ui/SharedFiles.h"
#include "core/CursorGuard.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/SaveFileDialog.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/PdfAttachment.h"
#include "platform/RichTextFootBand.h"
#include "platform/RichTextPrinter.h"
#include "platform/RtfFormat.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/ToolBarIcons.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "templates/SelectionFormat.h"
#include "templates/ui/DocumentPrinting.h"
#include "templates/ui/EditedDocumentCommands.h"
#include "templates/ui/InsertFieldBox.h"
#include "templates/ui/ProtectedTextEdit.h"

namespace {

// One topic serves both the F1 key and the help menu command, so both show the same page.
constexpr int kHelpTopic = HelpTopic::frmRechnung;
constexpr int kSavePdfText = 244;
const QString kTemplateFont = QStringLiteral("Courier New");
constexpr int kTemplateFontSize = 9;
// fillSizeList offers every whole size from kSmallestSize to kLargestSize inclusive: 6 to 64 gives
// 59 entries.
constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 64;
// The text area is a little wider than the line so that the wrapped lines stand free.
constexpr int kTextAreaTwips = 10400;
// Converted with TwipsToPixels in the constructor to give the window's starting height.
constexpr int kWindowHeightTwips = 9000;

// A caption as a tooltip reads it: without the mnemonic marks.
QString withoutMnemonics(QString text) {
    // A doubled ampersand is a literal ampersand, so it is parked as \x01 before the single marks
    // are removed and then turned back into one ampersand: "Save &As" gives "Save As", "A&&B"
    // gives "A&B".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The tooltip of a tool-bar button: menu title and item caption.
QString menuToolTip(int menu, int item) {
    // The menu title and the item caption, both stripped of their marks and joined by one blank.
    return withoutMnemonics(GetText(menu)) + QLatin1Char(' ') + withoutMnemonics(GetText(item));
}

}  // namespace

frmRechnung::frmRechnung(QWidget* parent)
    : QDialog(parent), rtfText_(new ProtectedTextEdit(this)), edited_(rtfText_->document()) {
    setObjectName(QStringLiteral("frmRechnung"));
    // Closing only hides the window; the object lives on, so the caller can still read document()
    // after exec returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setSizeGripEnabled(true);

    rtfText_->setObjectName(QStringLiteral("rtfText"));
    // Lines break at a fixed width taken from RichTextLineWidthTwips rather than at the window's
    // edge, so resizing the window never re-breaks the text.
    rtfText_->setLineWrapMode(QTextEdit::FixedPixelWidth);
    rtfText_->setLineWrapColumnOrWidth(TwipsToPixels(RichTextLineWidthTwips));
    rtfText_->setAcceptRichText(true);
    rtfText_->setMinimumWidth(TwipsToPixels(kTextAreaTwips) / 2);
    // Templates lay out their tables with blanks and tabs, so a constant-pitch font is what
    // text gets when it has none of its own.
    QFont defaultFont(kTemplateFont);
    defaultFont.setStyleHint(QFont::TypeWriter);
    defaultFont.setPointSize(kTemplateFontSize);
    rtfText_->document()->setDefaultFont(defaultFont);

    auto* menuBar = new QMenuBar(this);
    buildMenus(menuBar);
    QToolBar* toolBar = buildToolBar();
    QToolBar* formatBar = buildFormatBar();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(toolBar);
    layout->addWidget(formatBar);
    layout->addWidget(rtfText_, 1);

    // The text box reports typing itself; the commands below mark their own changes, because they
    // edit through the document rather than through keys.
    connect(rtfText_, &ProtectedTextEdit::userEdited, this, [this] { edited_.markChanged(); });
    // Caret moves, selection changes and changes of the insertion format all refresh the font
    // name, size and attribute buttons.
    connect(rtfText_, &QTextEdit::cursorPositionChanged, this, &frmRechnung::showSelectionFormat);
    connect(rtfText_, &QTextEdit::selectionChanged, this, &frmRechnung::showSelectionFormat);
    connect(rtfText_, &QTextEdit::currentCharFormatChanged, this,
            &frmRechnung::showSelectionFormat);

    // Both frame edges plus the vertical scroll bar are added, so the full kTextAreaTwips width
    // fits without a horizontal scroll bar.
    const int frame =
        2 * rtfText_->frameWidth() + rtfText_->verticalScrollBar()->sizeHint().width();
    // The window is never narrower than the format bar, so none of its buttons is cut off.
    const int width = qMax(TwipsToPixels(kTextAreaTwips) + frame, formatBar->sizeHint().width());
    resize(width, TwipsToPixels(kWindowHeightTwips));
    fillSizeList();
}

frmRechnung::~frmRechnung() {
    // Destroying the tool bar takes the focus from a focused size box, which then reports
    // its text as chosen: applying it would reach the text box already gone.
    QObject::disconnect(cboFontSize_, nullptr, this, nullptr);
}

// Creates an action owned by the window, connects it to the handler and registers it in actions_
// by name. Every lookup with actions_.value relies on this registration.
template <class Handler>
QAction* frmRechnung::command(const QString& name, const QString& text, Handler handler) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
    actions_.insert(name, action);
    return action;
}

template <class Handler>
QAction* frmRechnung::toolButton(QToolBar* bar, const QString& key, const QString& icon,
                                 const QString& toolTip, Handler handler) {
    // The action's text is stripped of mnemonic marks, while the tooltip is kept exactly as the
    // caller passed it.
    QAction* action = command(key, withoutMnemonics(toolTip), handler);
    action->setIcon(ToolBarIcon(icon));
    action->setToolTip(toolTip);
    bar->addAction(action);
    // The button that addAction created gets the same object name as the action, so the button can
    // be found by its key as well.
    bar->widgetForAction(action)->setObjectName(key);
    return action;
}

void frmRechnung::buildMenus(QMenuBar* menuBar) {
    QMenu* file = menuBar->addMenu(GetText(Text::File1700));
    file->addAction(
        command(QStringLiteral("mnuFileNew"), GetText(Text::New1701), &frmRechnung::newDocument));
    file->addAction(command(QStringLiteral("mnuFileOpen"), GetText(Text::Open1702),
                            &frmRechnung::openDocument));
    file->addAction(command(QStringLiteral("mnuFileSave"), GetText(Text::Save1703),
                            &frmRechnung::saveDocument));
    file->addAction(command(QStringLiteral("mnuFileSaveAs"), GetText(Text::Save1704),
                            &frmRechnung::saveDocumentAs));
    file->addAction(
        command(QStringLiteral("mnuFileSavePdf"), GetText(kSavePdfText), &frmRechnung::savePdf));
    file->addSeparator();
    file->addAction(command(QStringLiteral("mnuFilePrint"), GetText(Text::Print1705),
                            &frmRechnung::printDocument));
    file->addAction(command(QStringLiteral("mnuFilePrinterSetup"), GetText(Text::PrinterSetup),
                            &frmRechnung::printerSetup));
    file->addAction(command(QStringLiteral("mnuFileMail"), GetText(Text::SendEmail),
                            &frmRechnung::mailDocument));
    file->addSeparator();
    file->addAction(
        command(QStringLiteral("mnuFileClose"), GetText(Text::Close1707), &frmRechnung::reject));

    QMenu* edit = menuBar->addMenu(GetText(Text::Edit1710));
    edit->addAction(
        command(QStringLiteral("mnuEditUndo"), GetText(Text::Undo), &frmRechnung::undo));
    edit->addSeparator();
    QAction* cutAction =
        command(QStringLiteral("mnuEditCut"), GetText(Text::Cut), &frmRechnung::cut);
    // Only cut, copy and paste get keyboard shortcuts here; the other commands are reached through
    // menus and buttons.
    cutAction->setShortcut(QKeySequence(Qt::Key_Delete));
    edit->addAction(cutAction);
    QAction* copyAction =
        command(QStringLiteral("mnuEditCopy"), GetText(Text::Copy1713), &frmRechnung::copy);
    copyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    edit->addAction(copyAction);
    QAction* pasteAction =
        command(QStringLiteral("mnuEditPaste"), GetText(Text::Paste), &frmRechnung::paste);
    pasteAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    edit->addAction(pasteAction);
    edit->addSeparator();
    edit->addAction(
        command(QStringLiteral("mnuEditFont"), GetText(Text::Font), &frmRechnung::chooseFixedFont));
    edit->addAction(command(QStringLiteral("mnuEditColor"), GetText(Text::FontColor),
                            &frmRechnung::chooseColor));
    edit->addAction(command(QStringLiteral("mnuEditPicture"), GetText(Text::InsertPicture),
                            &frmRechnung::insertPicture));
    edit->addSeparator();
    edit->addAction(command(QStringLiteral("mnuEditProtect"), GetText(Text::ProtectFields),
                            &frmRechnung::protectFields));
    edit->addAction(command(QStringLiteral("mnuEditUnprotect"), GetText(Text::UnprotectFields),
                            &frmRechnung::unprotectFields));

    // Help and Close sit directly on the menu bar as actions, with no drop-down menu.
    menuBar->addAction(
        command(QStringLiteral("mnuHelp"), GetText(Text::Help1720), &frmRechnung::showHelp));
    menuBar->addAction(
        command(QStringLiteral("mnuClose"), GetText(Text::Close1725), &frmRechnung::reject));

    // F1 in the text, and anywhere else in the window.
    AddHelpKey(this, kHelpTopic);
}

QToolBar* frmRechnung::buildToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbTools"));
    // The tool bar actions register under their own keys, apart from the menu actions' mnu names.
    // Disabling one therefore leaves the other enabled, which is why setPreviewMode names both.
    toolButton(bar, QStringLiteral("FileNew"), QStringLiteral("file-new"), menuToolTip(1700, 1701),
               &frmRechnung::newDocument);
    toolButton(bar, QStringLiteral("FileOpen"), QStringLiteral("file-open"),
               menuToolTip(1700, 1702), &frmRechnung::openDocument);
    toolButton(bar, QStringLiteral("FileSave"), QStringLiteral("file-save"),
               menuToolTip(1700, 1703), &frmRechnung::saveDocument);
    toolButton(bar, QStringLiteral("FilePrint"), QStringLiteral("file-print"),
               menuToolTip(1700, 1705), &frmRechnung::printDocument);
    toolButton(bar, QStringLiteral("SendByEmail"), QStringLiteral("mail-send"),
               GetText(Text::SendDocumentEmail), &frmRechnung::mailDocument);
    bar->addSeparator();
    toolButton(bar, QStringLiteral("Undo"), QStringLiteral("edit-undo"), menuToolTip(1710, 1711),
               &frmRechnung::undo);
    toolButton(bar, QStringLiteral("Cut"), QStringLiteral("edit-cut"), menuToolTip(1710, 1712),
               &frmRechnung::cut);
    toolButton(bar, QStringLiteral("Copy"), QStringLiteral("edit-copy"), menuToolTip(1710, 1713),
               &frmRechnung::copy);
    toolButton(bar, QStringLiteral("Paste"), QStringLiteral("edit-paste"), menuToolTip(1710, 1714),
               &frmRechnung::paste);
    bar->addSeparator();
    // The close button goes through reject like the menu items, so it too asks about unsaved
    // changes.
    toolButton(bar, QStringLiteral("Close"), QStringLiteral("window-close"),
               withoutMnemonics(GetText(Text::Close1707)), &frmRechnung::reject);
    return bar;
}

QToolBar* frmRechnung::buildFormatBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbFormat"));

    // The box only displays a name and never takes focus. chooseFont, showEvent and
    // showSelectionFormat fill it in.
    txtFontName_ = new QLineEdit(bar);
    txtFontName_->setObjectName(QStringLiteral("txtFontName"));
    txtFontName_->setReadOnly(true);
    txtFontName_->setFocusPolicy(Qt::NoFocus);
    txtFontName_->setFixedWidth(TwipsToPixels(2400));
    bar->addWidget(txtFontName_);

    // These are plain tool buttons, not actions: they are not registered in actions_, and NoFocus
    // keeps the caret in the text while they are clicked.
    auto textButton = [this, bar](const QString& name, const QString& text, int toolTip,
                                  void (frmRechnung::*handler)()) {
        auto* button = new QToolButton(bar);
        button->setObjectName(name);
        button->setText(text);
        button->setToolTip(GetText(toolTip));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, handler);
        bar->addWidget(button);
    };
    textButton(QStringLiteral("cmdFixedFonts"), QStringLiteral("..."), 1730,
               &frmRechnung::chooseFixedFont);
    textButton(QStringLiteral("cmdAllFonts"), QStringLiteral("F"), 1731,
               &frmRechnung::chooseAnyFont);

    // The box is editable, but with NoInsert a typed size never joins the list. The validator
    // limits typing to 1 to 999, and textActivated fires on a pick from the list or on Enter.
    cboFontSize_ = new QComboBox(bar);
    cboFontSize_->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize_->setEditable(true);
    cboFontSize_->setInsertPolicy(QComboBox::NoInsert);
    cboFontSize_->setValidator(new QIntValidator(1, 999, cboFontSize_));
    cboFontSize_->setMinimumContentsLength(3);
    cboFontSize_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(cboFontSize_, &QComboBox::textActivated, this, &frmRechnung::applyFontSize);
    bar->addWidget(cboFontSize_);
    bar->addSeparator();

    // Each toggle is a checkable action keyed by its literal name. The member pointer picks which
    // SelectionFormat attribute toggleAttribute reads, and set writes the new state into a format.
    auto toggle = [this, bar](const char* key, const QString& icon, int toolTip,
                              std::optional<bool> SelectionFormat::*uniform,
                              void (*set)(QTextCharFormat&, bool)) {
        QAction* action =
            toolButton(bar, QString::fromLatin1(key), icon, GetText(toolTip),
                       [this, key, uniform, set] { toggleAttribute(key, uniform, set); });
        action->setCheckable(true);
    };
    toggle("Bold", QStringLiteral("format-bold"), 1733, &SelectionFormat::bold,
           [](QTextCharFormat& format, bool on) {
               format.setFontWeight(on ? QFont::Bold : QFont::Normal);
           });
    toggle("Italic", QStringLiteral("format-italic"), 1734, &SelectionFormat::italic,
           [](QTextCharFormat& format, bool on) { format.setFontItalic(on); });
    toggle("Underline", QStringLiteral("format-underline"), 1735, &SelectionFormat::underline,
           [](QTextCharFormat& format, bool on) { format.setFontUnderline(on); });
    toolButton(bar, QStringLiteral("Color"), QStringLiteral("format-color"),
               withoutMnemonics(GetText(Text::FontColor)), &frmRechnung::chooseColor);
    bar->addSeparator();
    // With AlignAbsolute, left and right mean the page's left and right whatever the layout
    // direction.
    toolButton(bar, QStringLiteral("LeftAligned"), QStringLiteral("align-left"),
               GetText(Text::AlignLeft), [this] { align(Qt::AlignLeft | Qt::AlignAbsolute); });
    toolButton(bar, QStringLiteral("Centered"), QStringLiteral("align-centre"),
               GetText(Text::Center), [this] { align(Qt::AlignHCenter); });
    toolButton(bar, QStringLiteral("RightAligned"), QStringLiteral("align-right"),
               GetText(Text::AlignRight), [this] { align(Qt::AlignRight | Qt::AlignAbsolute); });
    bar->addSeparator();

    auto* label = new QLabel(GetText(Text::InsertField), bar);
    label->setObjectName(QStringLiteral("lblInsertField"));
    label->setContentsMargins(4, 0, 4, 0);
    bar->addWidget(label);
    cboInsertField_ = new InsertFieldBox(bar);
    cboInsertField_->setObjectName(QStringLiteral("cboInsertField"));
    // The field box takes no focus, so the caret stays where insertField will put the placeholder.
    cboInsertField_->setFocusPolicy(Qt::NoFocus);
    connect(cboInsertField_, &InsertFieldBox::fieldChosen, this, &frmRechnung::insertField);
    bar->addWidget(cboInsertField_);
    return bar;
}

// ---- entry points -------------------------------------------------------------------------

void frmRechnung::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void frmRechnung::setFileName(const QString& path) {
    edited_.setFileName(path);
}

bool frmRechnung::loadFile(const QString& path) {
    // Returns edited_'s result, so a failed load reaches the caller as false.
    return edited_.load(path);
}

void frmRechnung::takeDocument(QTextDocument& source) {
    // Through RTF, the form the editor saves in, so that everything saving keeps is kept. The
    // payment slip and the electronic invoice are no text and travel as the document's children.
    QTextDocument* document = rtfText_->document();
    // The source is written to RTF and read back into the text box's document, which replaces its
    // content.
    RtfReader::read(RtfWriter::write(source), document);
    SetFootBand(*document, FootBandOf(source));
    SetPdfAttachment(*document, PdfAttachmentOf(source));
}

void frmRechnung::caretToStart() {
    QTextCursor cursor = rtfText_->textCursor();
    cursor.movePosition(QTextCursor::Start);
    rtfText_->setTextCursor(cursor);
}

void frmRechnung::setPreviewMode() {
    // Disables the menu and tool bar forms of New, Open and Save. Save As, PDF, print and mail
    // stay available.
    for (const char* name : {"mnuFileNew", "mnuFileOpen", "mnuFileSave", "FileNew", "FileOpen"})
        actions_.value(QString::fromLatin1(name))->setEnabled(false);
}

void frmRechnung::setMailAddressee(const DocumentMailAddress& address,
                                   const QString& documentNumber) {
    mailAddress_ = address;
    documentNumber_ = documentNumber;
}

void frmRechnung::setDocumentTitle(const QString& title) {
    documentTitle_ = title;
    // The printer is made lazily. When it already exists it takes the new title at once; otherwise
    // printer() applies documentTitle_ when it creates it.
    if (printer_)
        printer_->setDocName(title);
}

QTextDocument* frmRechnung::document() const {
    return rtfText_->document();
}

// ---- window -------------------------------------------------------------------------------

void frmRechnung::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // opened_ makes the set-up run only on the first show; because closing only hides the window,
    // later shows skip it.
    if (opened_)
        return;
    opened_ = true;
    // Only when the caret is not in protected text does the insertion font become the template
    // font. With a selection, the selected text is left alone and only the name box changes.
    if (!rtfText_->textCursor().charFormat().boolProperty(RtfProtectedProperty)) {
        QTextCharFormat font;
        font.setFontFamilies({kTemplateFont});
        if (!rtfText_->textCursor().hasSelection())
            rtfText_->mergeCurrentCharFormat(font);
        txtFontName_->setText(kTemplateFont);
    }
    // After the insertion font, whose change the selection feedback would show.
    fillSizeList();
    focusText();
}

void frmRechnung::keyPressEvent(QKeyEvent* event) {
    // A word processor's window is not closed by Escape; only by its close commands.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmRechnung::reject() {
    // When the user keeps the document, the window stays open and the caret goes back to the text.
    if (!ConfirmDiscardEditedDocument(edited_)) {
        focusText();
        return;
    }
    QDialog::reject();
}

void frmRechnung::focusText() {
    rtfText_->setFocus();
}

void frmRechnung::fillSizeList() {
    cboFontSize_->clear();
    for (int size = kSmallestSize; size <= kLargestSize; ++size)
        cboFontSize_->addItem(QString::number(size));
    // After a rebuild the size box shows the template size, not the first entry (6).
    cboFontSize_->setCurrentText(QString::number(kTemplateFontSize));
}

// ---- Datei --------------------------------------------------------------------------------

void frmRechnung::newDocument() {
    if (!ConfirmDiscardEditedDocument(edited_))
        return;
    // The document is emptied only after the user has agreed to drop unsaved changes.
    rtfText_->document()->clear();
    // Nothing of the emptied document is left to save.
    edited_.clearChanged();
    // The bold, italic and underline buttons are released, since nothing is selected any more.
    releaseAttributeButtons();
    focusText();
}

void frmRechnung::openDocument() {
    // The buttons are released only when a document was actually loaded; a cancelled open leaves
    // them as they are.
    if (OpenEditedDocument(edited_))
        releaseAttributeButtons();
    focusText();
}

// A template saved in the data folder reaches the server (and the other workstations) at once.
void frmRechnung::saveDocument() {
    // Files are shared only after a save that succeeded; a cancelled or failed save shares
    // nothing.
    if (SaveEditedDocument(edited_))
        ShareChangedFiles();
    focusText();
}

void frmRechnung::saveDocumentAs() {
    if (SaveEditedDocumentAs(edited_))
        ShareChangedFiles();
    focusText();
}

void frmRechnung::savePdf() {
    SaveEditedDocumentAsPdf(
        edited_, documentTitle_.isEmpty() ? QString() : documentTitle_ + QStringLiteral(".pdf"));
    focusText();
}

QPrinter& frmRechnung::printer() {
    if (!printer_) {
        // Made on the first print or printer set-up and kept for the window's lifetime, so set-up
        // choices carry over to later prints.
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The print dialog proposes it as the file to print to.
        printer_->setDocName(documentTitle_);
    }
    return *printer_;
}

void frmRechnung::printDocument() {
    // Prints the number of copies last chosen in printerSetup.
    PrintDocumentCopies(*rtfText_->document(), printer(), copies_);
}

void frmRechnung::printerSetup() {
    // The set-up dialog returns the copy count, which is stored for the next print.
    copies_ = ChoosePrinterSetup(printer(), copies_, this);
}

void frmRechnung::mailDocument() {
    DocumentMailOutcome outcome;
    {
        // Writing the attachment and waiting for the mail program take a moment.
        const BusyCursor busy;
        // The busy cursor is scoped by the braces, so it is gone before any message box below
        // appears.
        outcome = MailDocument(*rtfText_->document(), mailAddress_, documentNumber_,
                               CurrentDataFolder(), ClientMailAttachmentFormat(state().MandNr));
    }
    // The process's working directory is set back to the program's start directory, whatever the
    // mail step left it at.
    QDir::setCurrent(state().startDirectory);
    // A handed-over message needs no word and a missing mail program gets alternatives; every
    // other status is shown as an error.
    switch (outcome.status) {
        case DocumentMailOutcome::Status::Handed:
            break;
        case DocumentMailOutcome::Status::NoMailProgram:
            offerMailAlternatives(outcome);
            break;
        default:
            ShowMessage(DocumentMailOutcomeMessage(outcome), MsgButtons::Ok, MsgIcon::Critical,
                        GetText(Text::Error));
            break;
    }
    focusText();
}

// Without a mail program the message is not lost: the user saves it as an .eml file, which a
// mail program set up later (or on another computer) opens as a draft, or takes the attachment
// from its folder.
void frmRechnung::offerMailAlternatives(const DocumentMailOutcome& outcome) {
    // Yes saves the message as an .eml file, No opens the attachment's folder, and Cancel does
    // nothing.
    const MsgResult choice =
        ShowMessage(DocumentMailOutcomeMessage(outcome), MsgButtons::YesNoCancel, MsgIcon::Question,
                    GetText(Text::Question));
    // The folder of the written attachment; it is both the save dialog's start folder and the
    // folder that No opens.
    const QString folder = QFileInfo(outcome.path).absolutePath();
    if (choice == MsgResult::Yes) {
        FileDialogRequest request;
        request.directory = folder;
        request.fileName = DocumentMailEmlFileName(documentTitle_, outcome.message);
        const QString path =
            AskSaveFileName(request, QStringLiteral("E-Mail"), QStringLiteral(".eml"));
        // A cancelled save dialog returns an empty path, and then nothing is written or reported.
        if (path.isEmpty())
            return;
        const DocumentMailOutcome saved = SaveDocumentMailAsEml(outcome.message, path);
        // Only EmlWritten counts as success; the icon and title follow it, while the text comes
        // from the new outcome.
        const bool written = saved.status == DocumentMailOutcome::Status::EmlWritten;
        ShowMessage(DocumentMailOutcomeMessage(saved), MsgButtons::Ok,
                    written ? MsgIcon::Information : MsgIcon::Critical,
                    GetText(written ? Text::Information : Text::Error));
    } else if (choice == MsgResult::No) {
        // Where no file manager opens it either, the user is told where the attachment is.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
            ShowMessage(AttachmentFolderMessage(outcome.message), MsgButtons::Ok,
                        MsgIcon::Information, GetText(Text::Information));
    }
}

// ---- Bearbeiten ---------------------------------------------------------------------------

void frmRechnung::undo() {
    // The mark is set even when there was nothing to undo.
    rtfText_->undo();
    edited_.markChanged();
    focusText();
}

void frmRechnung::cut() {
    // The document is marked changed only when cutGuarded reports that something was cut.
    if (rtfText_->cutGuarded())
        edited_.markChanged();
    focusText();
}

void frmRechnung::copy() {
    rtfText_->copy();
    focusText();
}

void frmRechnung::paste() {
    // The paste is skipped entirely when the selection may not be replaced; otherwise the document
    // is marked changed.
    if (rtfText_->canReplaceSelection()) {
        rtfText_->pasteGuarded();
        edited_.markChanged();
    }
    focusText();
}

// The dialog starts from the caret's format resolved against the document's default font, so
// attributes that are not set show their real values. Only the family, size, underline, bold and
// italic are copied into the merge. It returns false on cancel, so callers do not mark a change.
bool frmRechnung::chooseFont(bool fixedPitchOnly) {
    const QTextCharFormat current = rtfText_->textCursor().charFormat();
    QFont initial = current.font().resolve(rtfText_->document()->defaultFont());
    QFontDialog dialog(initial, this);
    if (fixedPitchOnly)
        dialog.setOption(QFontDialog::MonospacedFonts);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QFont chosen = dialog.selectedFont();
    QTextCharFormat format;
    format.setFontFamilies({chosen.family()});
    format.setFontPointSize(chosen.pointSizeF());
    format.setFontUnderline(chosen.underline());
    format.setFontWeight(chosen.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chosen.italic());
    rtfText_->mergeCurrentCharFormat(format);
    txtFontName_->setText(chosen.family());
    return true;
}

void frmRechnung::chooseFixedFont() {
    if (chooseFont(true))
        edited_.markChanged();
    focusText();
}

void frmRechnung::chooseAnyFont() {
    // The note comes before the dialog and is shown even when the user then cancels it.
    ShowMessage(GetText(Text::PleaseNoteYouShouldUse), MsgButtons::Ok, MsgIcon::Information);
    // A font chosen from all fonts changes the document like any other: closing must ask.
    if (chooseFont(false))
        edited_.markChanged();
    focusText();
}

void frmRechnung::chooseColor() {
    const QColor current = rtfText_->textColor();
    // When the text colour is not valid, the dialog starts at black.
    QColorDialog dialog(current.isValid() ? current : QColor(Qt::black), this);
    if (dialog.exec() == QDialog::Accepted) {
        QTextCharFormat format;
        format.setForeground(dialog.selectedColor());
        rtfText_->mergeCurrentCharFormat(format);
        edited_.markChanged();
    }
    focusText();
}

void frmRechnung::insertPicture() {
    FileDialogRequest request;
    request.filters = {QStringLiteral("bitmap (*.bmp)"), QStringLiteral("PNG (*.png)"),
                       QStringLiteral("JPEG (*.jpg *.jpeg)")};
    const QString path = DialogService::instance().openFileName(request);
    // An empty path from a cancelled dialog also gives a null image, which the test below rejects.
    const QImage picture(path);
    // A file that is no picture is passed over without a word, like a cancelled dialog.
    if (!path.isEmpty() && !picture.isNull() && rtfText_->canReplaceSelection()) {
        // A fresh UUID gives each inserted picture its own resource name, so a second picture
        // never replaces the first one's image.
        const QUrl name(
            QStringLiteral("picture-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        rtfText_->document()->addResource(QTextDocument::ImageResource, name, picture);
        QTextImageFormat format;
        format.setName(name.toString());
        // The picture is inserted at its own pixel size.
        format.setWidth(picture.width());
        format.setHeight(picture.height());
        rtfText_->textCursor().insertImage(format);
        // Closing without the question would lose the picture.
        edited_.markChanged();
    }
    focusText();
}

void frmRechnung::Feldschutzroutine(FieldProtectionMode mode, bool quiet) {
    // The caret position is kept because applying protection changes the document. It is restored
    // clamped to characterCount()-1, the last valid position: a caret at 120 in a document now 101
    // characters long goes to 100.
    const int caret = rtfText_->textCursor().position();
    ApplyFieldProtection(rtfText_->document(), mode);
    // quiet leaves out the message; both callers shown here pass false, so the user always sees
    // it.
    if (!quiet)
        ShowMessage(
            GetText(mode == FieldProtectionMode::Protect ? Text::InsertedFieldsNowWriteProtected
                                                         : Text::FieldProtectionHasBeenRemoved),
            MsgButtons::Ok, MsgIcon::Information);
    QTextCursor cursor = rtfText_->textCursor();
    cursor.setPosition(qMin(caret, rtfText_->document()->characterCount() - 1));
    rtfText_->setTextCursor(cursor);
    focusText();
    // Protecting or unprotecting changes the document's formatting, so closing must ask.
    edited_.markChanged();
}

void frmRechnung::protectFields() {
    Feldschutzroutine(FieldProtectionMode::Protect, false);
}

void frmRechnung::unprotectFields() {
    Feldschutzroutine(FieldProtectionMode::Unprotect, false);
}

void frmRechnung::showHelp() {
    ShowHelp(kHelpTopic);
}

// ---- format bar ---------------------------------------------------------------------------

void frmRechnung::toggleAttribute(const char* key, std::optional<bool> SelectionFormat::*uniform,
                                  void (*set)(QTextCharFormat&, bool)) {
    // UniformFormat gives each attribute as an optional that is empty when the selection mixes on
    // and off.
    const std::optional<bool> before = UniformFormat(rtfText_->textCursor()).*uniform;
    // On when it was off throughout the selection, off otherwise (also for a mixed one).
    const bool on = before.has_value() && !*before;
    QTextCharFormat format;
    set(format, on);
    rtfText_->mergeCurrentCharFormat(format);
    // The button shows the state just applied, not the state read before.
    actions_.value(QString::fromLatin1(key))->setChecked(on);
    edited_.markChanged();
    focusText();
}

void frmRechnung::align(Qt::Alignment alignment) {
    rtfText_->setAlignment(alignment);
    edited_.markChanged();
    focusText();
}

void frmRechnung::applyFontSize() {
    bool number = false;
    // The text is trimmed before parsing, so " 12 " gives 12. Non-numbers and sizes of zero or
    // below change nothing and mark nothing.
    const int size = cboFontSize_->currentText().trimmed().toInt(&number);
    if (!number || size <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(size);
    rtfText_->mergeCurrentCharFormat(format);
    // A new size is an edit: without the mark, closing would drop it without asking.
    edited_.markChanged();
    focusText();
}

void frmRechnung::insertField(const QString& placeholder) {
    if (rtfText_->canReplaceSelection()) {
        QTextCursor cursor = rtfText_->textCursor();
        // The field is ordinary text, also right after a protected placeholder.
        QTextCharFormat format = cursor.charFormat();
        format.clearProperty(RtfProtectedProperty);
        // The placeholder takes the caret's font, minus protection, and the cursor is set back so
        // the caret lands after it.
        cursor.insertText(placeholder, format);
        rtfText_->setTextCursor(cursor);
        edited_.markChanged();
    }
    focusText();
}

void frmRechnung::showSelectionFormat() {
    const SelectionFormat shown = UniformFormat(rtfText_->textCursor());
    // Family and size are shown only when uniform; a mixed selection leaves the boxes showing what
    // they showed before.
    if (shown.family)
        txtFontName_->setText(*shown.family);
    if (shown.pointSize)
        cboFontSize_->setCurrentText(QString::number(*shown.pointSize));
    // Each button key is paired with its attribute; an attribute that is mixed in the selection
    // leaves its button unchanged.
    const std::pair<const char*, const std::optional<bool>*> buttons[] = {
        {"Bold", &shown.bold}, {"Italic", &shown.italic}, {"Underline", &shown.underline}};
    for (const auto& [key, state] : buttons) {
        if (state->has_value())
            actions_.value(QString::fromLatin1(key))->setChecked(**state);
    }
}

void frmRechnung::releaseAttributeButtons() {
    // Unchecks the three toggle buttons without touching the text; used after the document is
    // replaced.
    for (const char* key : {"Bold", "Italic", "Underline"})
        actions_.value(QString::fromLatin1(key))->setChecked(false);
}
