/*
 * Runs the print and export dialog of a list window: the user picks a report layout, meaning a set
 * of the list's columns with widths, a paper size and an orientation, stored as a file in the
 * client's template folder with an extension chosen by the list kind. Each entry in entries_
 * stands for the list column with the same index, so the preview table's columns and the list
 * grid's columns line up with it one to one. The dialog has three modes. Choosing has no report
 * chosen. Chosen has a report read, and it can then be printed, exported, changed, cloned or
 * deleted. Editing lets the columns, page and widths be changed until they are saved or cancelled.
 * While the dialog is open the list is locked, and its grid is enabled only during editing, so
 * that column widths dragged there can be taken over. closeEvent reverses this.
 */
#include "templates/ui/frmListeDrucken.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "clients/ui/SharedFiles.h"
#include "core/DialogService.h"
#include "core/FileHelpers.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextHelpers.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "exchange/ui/frmDataExport.h"
#include "masterdata/ItemList.h"
#include "masterdata/ItemStock.h"
#include "masterdata/ListRowsModel.h"
#include "masterdata/ui/ListWindow.h"
#include "platform/Help.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "templates/ReportExport.h"
#include "templates/ui/GridPrinterDialog.h"

namespace {

// The preview table has this many rows, and its maximum height is worked out from the same count,
// so only the header and these rows show.
constexpr int kPreviewRows = 3;

// The widths of the preview's sheet box in portrait and landscape.
constexpr int kSheetPortraitTwips = 10079;
constexpr int kSheetLandscapeTwips = 14055;

// The button is not auto-default, so taking focus does not make it the default button that Enter
// presses. The object name lets the button be found by name.
QPushButton* makeButton(const char* objectName, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    return b;
}

// True when an installed printer can take A3 paper.
bool a3Available() {
    // The search stops at the first printer offering A3. With no printers installed the result is
    // false, and buildWindow then disables the A3 choice.
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo& printer : printers)
        for (const QPageSize& size : printer.supportedPageSizes())
            if (size.id() == QPageSize::A3)
                return true;
    return false;
}

// At most this many unreadable lines of a report are named; the rest are counted.
constexpr int kNamedSkippedLines = 30;

// A report that cannot be read, or only in part, is told rather than shown as if it were
// empty or whole.
void tellReadProblems(const ReportReadResult& read, const QString& path) {
    QString message;
    if (read.tooLarge) {
        // The limit is shown in whole kilobytes by integer division; a limit of 524288 bytes reads
        // "512 KB".
        message = GetText(Text::ReportTooLargeNotOpened) +
                  QStringLiteral(" %1 KB\n").arg(MaxReportFileBytes / 1024) + path;
    } else if (!read.ok) {
        message = GetText(Text::ReportCouldNotRead) + ' ' + path + '\n' + read.error;
    } else if (!read.skippedLines.isEmpty()) {
        QStringList numbers;
        for (const int line : read.skippedLines)
            numbers << QString::number(line);
        message = GetText(Text::SomeLinesReportCouldNot) + ' ' +
                  NamedItems(numbers, kNamedSkippedLines, QStringLiteral(", ")) + '\n' + path;
    }
    if (!message.isEmpty())
        ShowMessage(message, MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Warning));
}

}  // namespace

// The extension is the only thing that tells one list kind's reports from another's in the shared
// template folder. Any other kind gets an empty extension.
QString frmListeDrucken::reportExtension(const QString& kind) {
    if (kind == QLatin1String("Adressen"))
        return QStringLiteral(".grc");
    if (kind == QLatin1String("Artikel"))
        return QStringLiteral(".gra");
    if (kind == QLatin1String("Dokumente"))
        return QStringLiteral(".grr");
    return {};
}

// The order matters. Entries must exist before buildWindow, because the preview table's column
// count is taken from entries_. The widgets must exist before takeOverListWidths, which refreshes
// the preview. Every entry starts hidden with width 0 until the widths are read from the grid.
frmListeDrucken::frmListeDrucken(ListWindow* list)
    : QDialog(list),
      list_(list),
      kind_(list->definition().kind),
      extension_(reportExtension(kind_)) {
    setObjectName(QStringLiteral("frmListeDrucken"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The document list's last column (its row marker) is not offered.
    QList<ListColumn> columns = list->definition().columns;
    if (kind_ == QLatin1String("Dokumente") && !columns.isEmpty())
        columns.removeLast();
    // List columns beyond MaxReportColumns are never offered. Index i is kept as the entry's
    // position, and takeOverListWidths reads grid column i for it.
    for (int i = 0; i < columns.size() && i < MaxReportColumns; ++i) {
        const ListColumn& c = columns.at(i);
        entries_.append({ReportColumnEntry(i, GetText(c.headerText)), c, 0, false});
    }
    buildWindow();
    takeOverListWidths();
    list_->setListLocked(true);
    setMode(Mode::Choosing);
    refreshReportList();
    refreshEntryLists();
    refreshPreview();
    AddHelpKey(this, list->definition().helpTopic);
}

frmListeDrucken::~frmListeDrucken() = default;

// Builds the widgets and layouts, wires each button and list to its handler, and sets the texts
// and the starting size. The page and column frames are shown only in Editing mode, which setMode
// controls.
void frmListeDrucken::buildWindow() {
    reportFrame_ = new QGroupBox(this);
    chooseLabel_ = new QLabel(reportFrame_);
    reports_ = new QListWidget(reportFrame_);
    reports_->setObjectName(QStringLiteral("lstReports"));
    cmdChange_ = makeButton("cmdAendern", reportFrame_);
    cmdClone_ = makeButton("cmdKlonen", reportFrame_);
    cmdNew_ = makeButton("cmdNeu", reportFrame_);
    cmdDelete_ = makeButton("cmdLoeschen", reportFrame_);
    cmdPrint_ = makeButton("cmdDrucken", reportFrame_);
    cmdExport_ = makeButton("cmdExportieren", reportFrame_);
    cmdHelp_ = makeButton("cmdHilfe", reportFrame_);
    chooseLabel_->setBuddy(reports_);
    auto* reportButtons = new QGridLayout;
    reportButtons->addWidget(cmdChange_, 0, 0);
    reportButtons->addWidget(cmdClone_, 0, 1);
    reportButtons->addWidget(cmdNew_, 1, 0);
    reportButtons->addWidget(cmdDelete_, 1, 1);
    reportButtons->addWidget(cmdPrint_, 2, 0);
    reportButtons->addWidget(cmdExport_, 2, 1);
    reportButtons->addWidget(cmdHelp_, 3, 0, 1, 2);
    auto* reportLayout = new QVBoxLayout(reportFrame_);
    reportLayout->addWidget(chooseLabel_);
    reportLayout->addWidget(reports_, 1);
    reportLayout->addLayout(reportButtons);

    pageFrame_ = new QGroupBox(this);
    formatFrame_ = new QGroupBox(pageFrame_);
    optA4_ = new QRadioButton(QStringLiteral("A4"), formatFrame_);
    optLetter_ = new QRadioButton(QStringLiteral("US Letter"), formatFrame_);
    optA3_ = new QRadioButton(QStringLiteral("A3"), formatFrame_);
    // Only the button is disabled. A report read from file can still set paper_ to A3.
    optA3_->setEnabled(a3Available());
    auto* formatLayout = new QVBoxLayout(formatFrame_);
    for (QRadioButton* b : {optA4_, optLetter_, optA3_})
        formatLayout->addWidget(b);
    orientationFrame_ = new QGroupBox(pageFrame_);
    optPortrait_ = new QRadioButton(orientationFrame_);
    optLandscape_ = new QRadioButton(orientationFrame_);
    auto* orientationLayout = new QVBoxLayout(orientationFrame_);
    orientationLayout->addWidget(optPortrait_);
    orientationLayout->addWidget(optLandscape_);
    orientationLayout->addStretch();
    auto* pageLayout = new QHBoxLayout(pageFrame_);
    pageLayout->addWidget(formatFrame_);
    pageLayout->addWidget(orientationFrame_);

    columnFrame_ = new QGroupBox(this);
    hiddenLabel_ = new QLabel(columnFrame_);
    shownLabel_ = new QLabel(columnFrame_);
    hidden_ = new QListWidget(columnFrame_);
    hidden_->setObjectName(QStringLiteral("lstEinblenden"));
    shown_ = new QListWidget(columnFrame_);
    shown_->setObjectName(QStringLiteral("lstAusblenden"));
    hiddenLabel_->setBuddy(hidden_);
    shownLabel_->setBuddy(shown_);
    cmdShowAll_ = makeButton("cmdAlleEinblenden", columnFrame_);
    cmdHideAll_ = makeButton("cmdAlleAusblenden", columnFrame_);
    cmdCancel_ = makeButton("cmdAbbrechen", columnFrame_);
    cmdSave_ = makeButton("cmdReportSpeichern", columnFrame_);
    hint_ = new QLabel(this);
    hint_->setWordWrap(true);
    auto* columnLayout = new QGridLayout(columnFrame_);
    columnLayout->addWidget(hiddenLabel_, 0, 0);
    columnLayout->addWidget(shownLabel_, 0, 1);
    columnLayout->addWidget(hidden_, 1, 0);
    columnLayout->addWidget(shown_, 1, 1);
    columnLayout->addWidget(cmdShowAll_, 2, 0);
    columnLayout->addWidget(cmdHideAll_, 2, 1);
    columnLayout->addWidget(cmdCancel_, 3, 0);
    columnLayout->addWidget(cmdSave_, 3, 1);

    previewCaption_ = new QLabel(this);
    previewCaption_->setObjectName(QStringLiteral("lblVorschau"));
    // One preview column per entry, shown or not, so column i of the preview is always entry i.
    // Hidden entries are hidden columns.
    preview_ = new QTableWidget(kPreviewRows, int(entries_.size()), this);
    preview_->setObjectName(QStringLiteral("grdVorschau"));
    preview_->verticalHeader()->hide();
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setSelectionMode(QAbstractItemView::NoSelection);
    preview_->setFocusPolicy(Qt::NoFocus);
    // The extra 6 pixels are added on top of the header height and the row heights.
    preview_->setMaximumHeight(preview_->horizontalHeader()->sizeHint().height() +
                               kPreviewRows * preview_->verticalHeader()->defaultSectionSize() + 6);
    sheet_ = new QLabel(this);
    sheet_->setObjectName(QStringLiteral("lblBlatt"));
    sheet_->setFrameShape(QFrame::Box);
    sheet_->setAlignment(Qt::AlignCenter);
    warning_ = new QLabel(this);
    warning_->setObjectName(QStringLiteral("lblWarnung"));
    warning_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    cmdClose_ = makeButton("cmdSchliessen", this);

    auto* top = new QHBoxLayout;
    top->addWidget(reportFrame_, 1);
    auto* editing = new QVBoxLayout;
    editing->addWidget(pageFrame_);
    editing->addWidget(columnFrame_, 1);
    editing->addWidget(hint_);
    top->addLayout(editing, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(sheet_);
    bottom->addWidget(warning_, 1);
    bottom->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(previewCaption_);
    layout->addWidget(preview_);
    layout->addLayout(bottom);

    // The lists pass item texts, and setShown and chooseReport match entries and files by that
    // text. Every entry whose text equals the clicked one is toggled.
    connect(reports_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseReport(item->text()); });
    connect(hidden_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showEntry(item->text()); });
    connect(shown_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { hideEntry(item->text()); });
    connect(cmdChange_, &QPushButton::clicked, this, &frmListeDrucken::changeReport);
    connect(cmdClone_, &QPushButton::clicked, this, &frmListeDrucken::cloneReport);
    connect(cmdNew_, &QPushButton::clicked, this, &frmListeDrucken::newReport);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmListeDrucken::deleteReport);
    connect(cmdPrint_, &QPushButton::clicked, this, &frmListeDrucken::print);
    connect(cmdExport_, &QPushButton::clicked, this, &frmListeDrucken::exportReport);
    connect(cmdHelp_, &QPushButton::clicked, this,
            [this] { ShowHelp(list_->definition().helpTopic); });
    connect(cmdShowAll_, &QPushButton::clicked, this, &frmListeDrucken::showAll);
    connect(cmdHideAll_, &QPushButton::clicked, this, &frmListeDrucken::hideAll);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmListeDrucken::cancelEditing);
    connect(cmdSave_, &QPushButton::clicked, this, &frmListeDrucken::saveReport);
    // Closing goes through closeEvent, which asks about unsaved changes first.
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::close);
    // These buttons are connected to clicked and not toggled. refreshPreview calls setChecked,
    // which does not emit clicked, so updating the buttons does not call setPaper or
    // setOrientation again.
    connect(optA4_, &QRadioButton::clicked, this, [this] { setPaper(ReportPaper::A4); });
    connect(optLetter_, &QRadioButton::clicked, this, [this] { setPaper(ReportPaper::USLetter); });
    connect(optA3_, &QRadioButton::clicked, this, [this] { setPaper(ReportPaper::A3); });
    connect(optPortrait_, &QRadioButton::clicked, this,
            [this] { setOrientation(QPageLayout::Portrait); });
    connect(optLandscape_, &QRadioButton::clicked, this,
            [this] { setOrientation(QPageLayout::Landscape); });
    applyTexts();
    resize(TwipsToPixels(11500), TwipsToPixels(7600));
}

// Also runs on every language change, through changeEvent. The ampersands that mark access keys
// are removed from the window title.
void frmListeDrucken::applyTexts() {
    QString caption = GetText(Text::PrintExport);
    caption.remove(QLatin1Char('&'));
    setWindowTitle(caption);
    reportFrame_->setTitle(GetText(Text::Report));
    chooseLabel_->setText(GetText(Text::ChooseReport));
    cmdChange_->setText(GetText(Text::Edit103));
    cmdClone_->setText(GetText(Text::Clone919));
    cmdNew_->setText(GetText(Text::New84));
    cmdDelete_->setText(GetText(Text::Delete104));
    cmdPrint_->setText(GetText(Text::Print2845));
    cmdExport_->setText(GetText(Text::Export2852));
    cmdHelp_->setText(GetText(Text::Help30));
    pageFrame_->setTitle(GetText(Text::Page2832));
    formatFrame_->setTitle(GetText(Text::Format2833));
    orientationFrame_->setTitle(GetText(Text::Orientation));
    optPortrait_->setText(GetText(Text::Portrait2835));
    optLandscape_->setText(GetText(Text::Landscape2836));
    columnFrame_->setTitle(GetText(Text::ShowHideColumns));
    hiddenLabel_->setText(GetText(Text::Show2838));
    shownLabel_->setText(GetText(Text::Hide));
    cmdShowAll_->setText(GetText(Text::ShowAll));
    cmdHideAll_->setText(GetText(Text::HideAll));
    cmdCancel_->setText(GetText(Text::Cancel2842));
    cmdSave_->setText(GetText(Text::SaveReport));
    hint_->setText(GetText(Text::PleaseNoteYouCanSet));
    cmdClose_->setText(GetText(Text::Close101));
}

// Widths are re-read from the list only while editing, because that is the only time the grid
// accepts width changes.
void frmListeDrucken::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        applyTexts();
    // Coming back from the list window, where the user may have changed column widths.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && mode_ == Mode::Editing)
        takeOverListWidths();
    QDialog::changeEvent(event);
}

// The name is split at extension_'s length instead of replacing the extension. For example,
// "Kunden.GRC" with ".grc" gives the stem "Kunden" and the extension ".GRC". An empty result
// counts as a refused name in refusedName.
QString frmListeDrucken::reportPath(const QString& fileName) const {
    // The listed file keeps the letter case of its extension.
    const qsizetype stem = fileName.size() - extension_.size();
    return ReportLayoutPath(TemplateFolder(state().MandNr), fileName.left(stem),
                            fileName.mid(stem));
}

// An empty path means ReportLayoutPath did not accept the name. The user is told which name
// (without its extension), and true tells the caller to stop. A non-empty path passes silently.
bool frmListeDrucken::refusedName(const QString& fileName, const QString& path) const {
    if (!path.isEmpty())
        return false;
    ShowMessage(FileNameRefusalMessage(fileName.left(fileName.size() - extension_.size())),
                MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Error));
    return true;
}

// Only plain files are listed, sorted by name without regard to case. The extension is matched
// without regard to case as well, so ".GRA" files count as ".gra".
QStringList frmListeDrucken::reportNames() const {
    QStringList names;
    const QDir folder(TemplateFolder(state().MandNr));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files)
        if (file.endsWith(extension_, Qt::CaseInsensitive))
            names.append(file);
    return names;
}

void frmListeDrucken::refreshReportList() {
    reports_->clear();
    reports_->addItems(reportNames());
}

// The pointers point into entries_ and follow its order, which is the column order used for
// saving, printing and exporting. They stay valid only while entries_ is not resized.
QList<frmListeDrucken::Entry*> frmListeDrucken::shownEntries() {
    QList<Entry*> shown;
    for (Entry& e : entries_)
        if (e.shown)
            shown.append(&e);
    return shown;
}

QList<const frmListeDrucken::Entry*> frmListeDrucken::shownEntries() const {
    QList<const Entry*> shown;
    for (const Entry& e : entries_)
        if (e.shown)
            shown.append(&e);
    return shown;
}

// Each entry goes into exactly one of the two lists. The show-all and hide-all buttons are enabled
// only while editing and only when there is something to move.
void frmListeDrucken::refreshEntryLists() {
    hidden_->clear();
    shown_->clear();
    for (const Entry& e : entries_)
        (e.shown ? shown_ : hidden_)->addItem(e.entry);
    const bool editing = mode_ == Mode::Editing;
    cmdShowAll_->setEnabled(editing && hidden_->count() > 0);
    cmdHideAll_->setEnabled(editing && shown_->count() > 0);
}

// fit.fits is indexed by position among the shown entries, so shownIndex counts only shown
// entries. An index past the end of fits gives false, and that column is marked as not fitting.
// Each width is scaled by previewScale before it is turned into pixels; for example, 1440 twips at
// a scale of 0.5 is drawn as 720 twips. The headings of hidden columns are left unchanged.
void frmListeDrucken::refreshPreview() {
    const ReportPageFormat format = ReportPageFormatFor(paper_, orientation_);
    QList<int> widths;
    for (const Entry* e : shownEntries())
        widths.append(e->reportWidthTwips);
    const ReportFit fit = ReportColumnsFit(widths, format.widthLimitTwips);
    tooWide_ = fit.tooWide;
    int shownIndex = 0;
    for (int i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_.at(i);
        preview_->setColumnHidden(i, !e.shown);
        if (!e.shown)
            continue;
        auto* heading = new QTableWidgetItem(ReportColumnHeading(e.entry));
        const bool fits = fit.fits.value(shownIndex++);
        heading->setBackground(fits ? QColor(0x9c, 0xe0, 0x9c) : QColor(0xf0, 0x8c, 0x8c));
        heading->setData(Qt::UserRole, fits);
        preview_->setHorizontalHeaderItem(i, heading);
        preview_->setColumnWidth(i,
                                 TwipsToPixels(qRound(e.reportWidthTwips * format.previewScale)));
    }
    warning_->setText(tooWide_ ? GetText(Text::LayoutNeedsMoreThanOnePageWidth) : QString());
    const int sheetTwips =
        orientation_ == QPageLayout::Portrait ? kSheetPortraitTwips : kSheetLandscapeTwips;
    // The sheet box is drawn to scale, wider in landscape than in portrait.
    sheet_->setMinimumWidth(TwipsToPixels(sheetTwips) / 8);
    sheet_->setText(
        GetText(orientation_ == QPageLayout::Portrait ? Text::Portrait2846 : Text::Landscape2847) +
        ' ' + ReportPaperName(paper_));
    previewCaption_->setText(title_.isEmpty() ? list_->titleText() : title_);
    optA4_->setChecked(paper_ == ReportPaper::A4);
    optLetter_->setChecked(paper_ == ReportPaper::USLetter);
    optA3_->setChecked(paper_ == ReportPaper::A3);
    optPortrait_->setChecked(orientation_ == QPageLayout::Portrait);
    optLandscape_->setChecked(orientation_ == QPageLayout::Landscape);
}

// Entering Editing marks the layout as unsaved even before anything changes, and any other mode
// clears that mark. Printing and export need a chosen report with at least one shown column.
// Saving needs at least two shown columns. The report list is locked while editing.
void frmListeDrucken::setMode(Mode mode) {
    mode_ = mode;
    const bool editing = mode == Mode::Editing;
    const bool chosen = mode == Mode::Chosen;
    pageFrame_->setVisible(editing);
    columnFrame_->setVisible(editing);
    hint_->setVisible(editing);
    unsaved_ = editing;
    cmdNew_->setEnabled(!editing);
    for (QPushButton* b : {cmdChange_, cmdClone_, cmdDelete_})
        b->setEnabled(chosen);
    cmdPrint_->setEnabled(chosen && !shownEntries().isEmpty());
    cmdExport_->setEnabled(chosen && !shownEntries().isEmpty());
    cmdSave_->setEnabled(editing && shownEntries().size() >= 2);
    reports_->setEnabled(!editing);
    // The list's grid takes width changes only while a report is edited.
    list_->grid()->setEnabled(editing);
    refreshEntryLists();
}

// Grid column i gives entry i its width in twips. This holds because entries_ was built from the
// list's columns in the same order.
void frmListeDrucken::takeOverListWidths() {
    const QTableView* grid = list_->grid();
    for (int i = 0; i < entries_.size(); ++i)
        entries_[i].reportWidthTwips = PixelsToTwips(grid->columnWidth(i));
    refreshPreview();
}

// Returns whether the caller may go on. Cancel stops it. Yes goes on only if the save succeeds.
// Any other answer throws the changes away.
bool frmListeDrucken::settleUnsaved() {
    if (!unsaved_)
        return true;
    switch (ShowMessage(GetText(Text::DoYouWantSaveYour), MsgButtons::YesNoCancel,
                        MsgIcon::Question, GetText(Text::Question))) {
        case MsgResult::Cancel:
            return false;
        case MsgResult::Yes:
            return saveReport();
        default:
            unsaved_ = false;
            return true;
    }
}

// All entries are hidden first, so a report that cannot be read leaves no columns shown. The
// orientation word is compared with the texts of the current language. A word matching neither
// leaves the previous orientation in place. Columns are matched by entry text, and unknown entries
// are skipped. Shown columns follow entries_ order, not the order in the file.
void frmListeDrucken::readReport(const QString& fileName) {
    fileName_ = fileName;
    title_ = fileName.left(fileName.size() - extension_.size()) + QStringLiteral(" - ") +
             state().clientName;
    for (Entry& e : entries_)
        e.shown = false;
    const ReportReadResult read = ReadReportLayout(reportPath(fileName));
    tellReadProblems(read, reportPath(fileName));
    if (read.ok) {
        paper_ = read.layout.paper;
        if (read.layout.orientationWord == GetText(Text::Portrait2846))
            orientation_ = QPageLayout::Portrait;
        else if (read.layout.orientationWord == GetText(Text::Landscape2847))
            orientation_ = QPageLayout::Landscape;
        for (const ReportLayoutColumn& column : read.layout.columns) {
            for (Entry& e : entries_) {
                if (e.entry == column.entry) {
                    e.shown = true;
                    e.reportWidthTwips = column.widthTwips;
                }
            }
        }
    }
    refreshEntryLists();
    refreshPreview();
}

// A click while editing is ignored. Otherwise any unsaved layout must be settled before another
// report is read.
void frmListeDrucken::chooseReport(const QString& fileName) {
    if (mode_ == Mode::Editing || !settleUnsaved())
        return;
    readReport(fileName);
    setMode(Mode::Chosen);
}

// An empty result means the caller should stop: the user entered nothing, or the name was refused
// and already reported. The two numbers are text ids passed to GetText.
QString frmListeDrucken::askReportName(int promptText, int titleText) const {
    const QString name = AskText(GetText(promptText), GetText(titleText)).trimmed();
    if (name.isEmpty())
        return {};
    // The name becomes a file in the client's folder and must stay there.
    if (refusedName(name + extension_, reportPath(name + extension_)))
        return {};
    return name;
}

// The file is not written until saveReport runs. The new layout starts with no columns, in
// portrait, keeps the current paper and takes the widths from the list.
void frmListeDrucken::newReport() {
    if (!settleUnsaved())
        return;
    const QString name = askReportName(2849, 2850);
    if (name.isEmpty())
        return;
    if (FileNameExists(TemplateFolder(state().MandNr), name + extension_)) {
        ShowMessage(GetText(Text::NameExistsAlready), MsgButtons::Ok, MsgIcon::None,
                    GetText(Text::Error));
        return;
    }
    fileName_ = name + extension_;
    title_ = name + QStringLiteral(" - ") + state().clientName;
    for (Entry& e : entries_)
        e.shown = false;
    orientation_ = QPageLayout::Portrait;
    takeOverListWidths();
    setMode(Mode::Editing);
    refreshPreview();
}

// The source is the chosen report, and the clone button is enabled only in Chosen mode. After
// copying, the clone is read and opened for editing.
void frmListeDrucken::cloneReport() {
    const QString name = askReportName(2854, 2855);
    if (name.isEmpty())
        return;
    const QString source = reportPath(fileName_);
    const QString target = reportPath(name + extension_);
    if (refusedName(fileName_, source))
        return;
    if (FileNameExists(TemplateFolder(state().MandNr), name + extension_)) {
        ShowMessage(GetText(Text::FileAlreadyExisting), MsgButtons::Ok, MsgIcon::Exclamation,
                    GetText(Text::Error));
        return;
    }
    // QFile::copy never replaces an existing file.
    if (!QFile::copy(source, target)) {
        ShowMessage(GetText(Text::ReportCouldNotCopied) + ' ' + target, MsgButtons::Ok,
                    MsgIcon::Critical, GetText(Text::Error));
        return;
    }
    ShareChangedFiles();
    refreshReportList();
    readReport(name + extension_);
    setMode(Mode::Editing);
}

// With no report chosen the button does nothing.
void frmListeDrucken::changeReport() {
    if (fileName_.isEmpty())
        return;
    setMode(Mode::Editing);
}

// The confirmation uses the file name as its title. After a successful delete the chosen report,
// its title and the shown columns are all cleared.
void frmListeDrucken::deleteReport() {
    if (fileName_.isEmpty())
        return;
    if (ShowMessage(GetText(Text::DoYouReallyWantDeleteReport), MsgButtons::YesNo,
                    MsgIcon::Question, fileName_, 1) != MsgResult::Yes)
        return;
    const QString path = reportPath(fileName_);
    if (refusedName(fileName_, path))
        return;
    if (!QFile::remove(path)) {
        ShowMessage(GetText(Text::ReportCouldNotDeleted) + ' ' + path, MsgButtons::Ok,
                    MsgIcon::Critical, GetText(Text::Error));
        return;
    }
    ShareChangedFiles();
    fileName_.clear();
    title_.clear();
    for (Entry& e : entries_)
        e.shown = false;
    refreshReportList();
    setMode(Mode::Choosing);
    refreshPreview();
}

// The orientation is stored as the word in the current language, which is what readReport compares
// against. Columns are written in entries_ order with their twip widths. After saving, the dialog
// returns to Choosing with nothing shown, so the report must be chosen again before it can be
// printed. Returns false on a refused name or a failed write, which keeps settleUnsaved from going
// on.
bool frmListeDrucken::saveReport() {
    ReportLayout layout;
    layout.paper = paper_;
    layout.orientationWord =
        GetText(orientation_ == QPageLayout::Portrait ? Text::Portrait2846 : Text::Landscape2847);
    for (const Entry* e : shownEntries())
        layout.columns.append({e->entry, e->reportWidthTwips});
    QString error;
    const QString path = reportPath(fileName_);
    if (refusedName(fileName_, path))
        return false;
    // A client whose template folder went missing gets it back with its first report.
    QDir().mkpath(TemplateFolder(state().MandNr));
    if (!WriteReportLayout(path, layout, &error)) {
        ShowMessage(GetText(Text::ReportCouldNotSaved) + ' ' + path + "\n" + error, MsgButtons::Ok,
                    MsgIcon::Critical, GetText(Text::Error));
        return false;
    }
    // The client's reports are shared: on a server the other workstations get it from there.
    ShareChangedFiles();
    for (Entry& e : entries_)
        e.shown = false;
    refreshReportList();
    setMode(Mode::Choosing);
    refreshPreview();
    return true;
}

// The edits are thrown away without asking. fileName_ and title_ stay as they were.
void frmListeDrucken::cancelEditing() {
    for (Entry& e : entries_)
        e.shown = false;
    refreshReportList();
    setMode(Mode::Choosing);
    refreshPreview();
}

// An empty text applies the change to every entry, which is how showAll and hideAll work.
void frmListeDrucken::setShown(const QString& entry, bool shown) {
    for (Entry& e : entries_)
        if (entry.isEmpty() || e.entry == entry)
            e.shown = shown;
    refreshEntryLists();
    refreshPreview();
    cmdSave_->setEnabled(mode_ == Mode::Editing && shownEntries().size() >= 2);
    if (shownEntries().isEmpty())
        cmdPrint_->setEnabled(false);
}

void frmListeDrucken::showEntry(const QString& entry) {
    setShown(entry, true);
}

void frmListeDrucken::hideEntry(const QString& entry) {
    setShown(entry, false);
}

void frmListeDrucken::showAll() {
    setShown(QString(), true);
}

void frmListeDrucken::hideAll() {
    setShown(QString(), false);
}

void frmListeDrucken::setPaper(ReportPaper paper) {
    paper_ = paper;
    refreshPreview();
}

void frmListeDrucken::setOrientation(QPageLayout::Orientation orientation) {
    orientation_ = orientation;
    refreshPreview();
}

// The fields follow the shown order. printTable reads the query's column i as shown entry i, so
// this order must be kept.
QStringList frmListeDrucken::shownFields() const {
    QStringList fields;
    for (const Entry* e : shownEntries())
        fields.append(e->column.field);
    return fields;
}

// Amount and number columns are aligned right, all others left. With nothing shown the table has
// no columns, and no query is run.
ListPrintTable frmListeDrucken::printTable() const {
    ListPrintTable table;
    const QList<const Entry*> shown = shownEntries();
    for (const Entry* e : shown) {
        const bool right = e->column.amount || e->column.number;
        table.columns.append({ReportColumnHeading(e->entry), e->reportWidthTwips,
                              right ? Qt::AlignRight : Qt::AlignLeft});
    }
    if (shown.isEmpty())
        return table;
    // The item list shows its stock flag as "ja"/"nein"; the printout says the same.
    const bool items = kind_ == QLatin1String("Artikel");
    const bool keepsStock = items && ClientKeepsStock();
    QSqlQuery rows = list_->allRows(shownFields());
    while (rows.next()) {
        QVariantList row;
        row.reserve(shown.size());
        for (int i = 0; i < shown.size(); ++i) {
            const ListColumn& column = shown.at(i)->column;
            const std::optional<QString> stockKeeping =
                items && column.field == QLatin1String("LagerVerbuchung")
                    ? StockKeepingText(rows.value(i), keepsStock)
                    : std::nullopt;
            row.append(stockKeeping ? QVariant(*stockKeeping)
                                    : ListColumnDisplayValue(column, rows.value(i)));
        }
        table.rows.append(row);
    }
    return table;
}

// A layout wider than one page is printed only after the user confirms; the message uses the file
// name as its title. The paper size and orientation of the layout are passed to the print dialog.
void frmListeDrucken::print() {
    if (shownEntries().isEmpty())
        return;
    if (tooWide_ &&
        ShowMessage(GetText(Text::LayoutNeedsMoreThanOnePageWidthPrint), MsgButtons::YesNo,
                    MsgIcon::Question, fileName_, 1) != MsgResult::Yes)
        return;
    GridPrintJob job;
    job.title = title_;
    PrintGridWithDialog(this, printTable(), job,
                        orientation_ == QPageLayout::Portrait ? ListOrientation::Portrait
                                                              : ListOrientation::Landscape,
                        ReportPageSize(paper_));
}

// Documents and any other kind share the document caption.
QString frmListeDrucken::exportCaption() const {
    if (kind_ == QLatin1String("Adressen"))
        return GetText(Text::DataExportAddresses);
    if (kind_ == QLatin1String("Artikel"))
        return GetText(Text::DataExportItems);
    return GetText(Text::DataExportDocuments);
}

// The fields, columns and headings are copied into the callback. The query runs only when the user
// starts the export, so it reads the rows as they are at that time. The suggested file name is the
// report's stem with ".txt".
void frmListeDrucken::exportReport() {
    const QList<Entry*> shown = shownEntries();
    if (shown.isEmpty())
        return;
    QList<ListColumn> columns;
    QStringList headings;
    for (const Entry* e : shown) {
        columns.append(e->column);
        headings.append(ReportColumnHeading(e->entry));
    }
    const QStringList fields = shownFields();
    const QString name = fileName_.left(fileName_.size() - extension_.size());
    frmDataExport window(
        exportCaption(), name + QStringLiteral(".txt"),
        [this, fields, columns, headings](const QString& path, const GridExportOptions& options) {
            QSqlQuery rows = list_->allRows(fields);
            return ExportReportRows(rows, columns, headings, path, options);
        },
        this);
    window.exec();
}

// Cancelling keeps the dialog open and the list locked. Otherwise the list is unlocked, its grid
// is enabled again (setMode may have disabled it), and the list is brought to the front before the
// dialog is deleted on close.
void frmListeDrucken::closeEvent(QCloseEvent* event) {
    if (!settleUnsaved()) {
        event->ignore();
        return;
    }
    list_->setListLocked(false);
    list_->grid()->setEnabled(true);
    list_->raise();
    list_->activateWindow();
    QDialog::closeEvent(event);
}
