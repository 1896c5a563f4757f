/*
 * Lets the user edit the current client's auxiliary tables: one grid tab per auxiliary table,
 * followed by a postal-code tab of country check boxes. Each grid's model holds at most one
 * pending row, which is written when the cursor leaves that row, when the user leaves its tab, or
 * when the window closes. A refused or failed write sends the cursor back to the row through a
 * queued call. The VAT-rate tab has its own model and a tax-account drop-down filled from KONTEN
 * when the window opens. Closing first loads postal codes for the ticked countries if a box was
 * clicked, then writes each tab's pending row and stays open if a write cannot be made.
 */
#include "masterdata/ui/frmHilfstabellen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "clients/CurrentAccountingFile.h"
#include "core/CursorGuard.h"
#include "core/DialogService.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextHelpers.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/AuxVatTableModel.h"
#include "masterdata/PostalCodeLoader.h"
#include "masterdata/TaxAccounts.h"
#include "masterdata/ui/AuxGrid.h"
#include "platform/HelpTopics.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/ui/DatabaseOpenReport.h"

namespace {

// Grid tabs occupy indices 0 to AuxGridTabCount-1 and the postal tab comes after them, so the
// postal tab and -1 (no tab) both return false.
bool isGridTab(int tab) {
    return tab >= 0 && tab < AuxGridTabCount;
}

// Gives each grid tab's controls a distinct name made from the prefix and the tab's table name.
QString objectNameFor(const char* prefix, int tab) {
    return QString::fromLatin1(prefix) + AuxGridTable(tab).table;
}

}  // namespace

frmHilfstabellen::frmHilfstabellen(int initialTab, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHilfstabellen"));
    setWindowTitle(StripAmpersands(GetText(Text::ManageAuxiliaryDataTables)));
    BusyCursor hourglass;
    OpenDatabaseOrReport(db_, CurrentClientDatabase());

    // The tax accounts follow the chart of the accounting file as it is now.
    ShowMessage(ReadCurrentAccountingFile());
    // This must be set before the tabs are built, because the VAT model receives it.
    hasAccountingFile_ = !state().currentAccountingFile.isEmpty();
    RefreshTaxAccountList(db_);
    // The tax-account model is created and filled before the tabs, because the VAT tab's account
    // delegate is given this model.
    taxAccounts_ = new QStandardItemModel(0, 2, this);
    loadTaxAccounts();

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabHilfstabellen"));
    for (int tab = 0; tab < AuxGridTabCount; ++tab)
        tabs_->addTab(makeGridPage(tab), StripAmpersands(GetText(AuxTabCaption(tab))));
    tabs_->addTab(makePostalPage(), StripAmpersands(GetText(AuxTabCaption(TabPost))));

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setFrameShape(QFrame::StyledPanel);
    lblStatus_->setFrameShadow(QFrame::Sunken);
    lblStatus_->setMinimumHeight(lblStatus_->fontMetrics().height() + 6);

    cmdSchliessen_ = new QPushButton(GetText(Text::Close20), this);
    cmdSchliessen_->setObjectName(QStringLiteral("cmdSchliessen"));
    cmdSchliessen_->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblStatus_, 1);
    bottom->addWidget(cmdSchliessen_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);

    // setChecked does not emit clicked, so ticking the boxes here leaves countryClicked_ false.
    tickPresentCountries();

    connect(cmdSchliessen_, &QPushButton::clicked, this, [this] { closeWindow(true); });
    AddHelpKey(this, HelpTopic::frmHilfstabellen);

    // An out-of-range tab is clamped, e.g. -3 gives 0 and 99 gives the postal tab. The
    // currentChanged connection is made after the tab is set, so choosing the opening tab does not
    // trigger a write.
    shownTab_ = qBound(0, initialTab, AuxTabCount - 1);
    tabs_->setCurrentIndex(shownTab_);
    connect(tabs_, &QTabWidget::currentChanged, this, &frmHilfstabellen::tabChanged);
    if (isGridTab(shownTab_))
        grids_[shownTab_]->setFocus();

    // Wide enough to show every tab caption; narrower screens scroll the tab bar.
    const QMargins margins = layout->contentsMargins();
    // Adds the tab bar's preferred width, the layout margins and four average characters of slack.
    const int tabsWidth = tabs_->tabBar()->sizeHint().width() + margins.left() + margins.right() +
                          tabs_->fontMetrics().averageCharWidth() * 4;
    // The width is at least 9600 twips, or wider when the tab captions need more.
    resize(qMax(TwipsToPixels(9600), tabsWidth), TwipsToPixels(6300));
    CentreWindow(this);
}

frmHilfstabellen::~frmHilfstabellen() {
    // Tearing the widgets down moves tabs and cursors; nothing may be written then.
    disconnect(tabs_, nullptr, this, nullptr);
    for (AuxGrid* grid : grids_) {
        if (grid)
            disconnect(grid->selectionModel(), nullptr, this, nullptr);
    }
}

// Returns null for the postal tab or for any index outside the grid tabs.
QTableView* frmHilfstabellen::grid(int tab) const {
    return isGridTab(tab) ? grids_[tab] : nullptr;
}

AuxTableModel* frmHilfstabellen::model(int tab) const {
    return isGridTab(tab) ? models_[tab] : nullptr;
}

// countryBoxes_ was built in the same order as PostalCountryBoxes, so the list index of the code
// also locates its box. An unknown code gives null.
QCheckBox* frmHilfstabellen::countryBox(const QString& code) const {
    const QList<PostalCountryBox>& boxes = PostalCountryBoxes();
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes[i].code == code)
            return countryBoxes_.value(i);
    }
    return nullptr;
}

QWidget* frmHilfstabellen::makeGridPage(int tab) {
    auto* page = new QWidget;
    const AuxTableDef& def = AuxGridTable(tab);
    // On the VAT tab a refused change means a duplicate code: the user is told and the cursor
    // returns to that row's ID column.
    if (tab == TabSTSATZ) {
        vatModel_ = new AuxVatTableModel(db_, hasAccountingFile_, accountingData(), this);
        models_[tab] = vatModel_;
        connect(vatModel_, &AuxTableModel::changeRefused, this, [this](int row, int) {
            ShowMessage(GetText(Text::CodeAlreadyUsedPleaseEnter));
            moveCursor(TabSTSATZ, row, VatColumn::ID);
        });
    } else {
        models_[tab] = new AuxTableModel(db_, def, this);
    }

    auto* grid = new AuxGrid(page);
    grids_[tab] = grid;
    grid->setObjectName(objectNameFor("grd", tab));
    grid->setModel(models_[tab]);
    grid->setItemDelegate(new AuxTextDelegate(def, grid));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // With AnyKeyPressed, typing on a selected cell starts editing it straight away.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grid->setWordWrap(false);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->verticalHeader()->setMinimumWidth(
        grid->fontMetrics().horizontalAdvance(QStringLiteral("MM")));
    QHeaderView* header = grid->horizontalHeader();
    if (tab == TabSTSATZ) {
        // Columns are sized to their contents first, then Konto stretches and ID is made at least
        // six "M" wide.
        grid->setItemDelegateForColumn(VatColumn::Konto,
                                       new AuxTaxAccountDelegate(taxAccounts_, grid));
        grid->resizeColumnsToContents();
        header->setSectionResizeMode(VatColumn::Konto, QHeaderView::Stretch);
        header->resizeSection(
            VatColumn::ID, qMax(header->sectionSize(VatColumn::ID),
                                grid->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM"))));
    } else {
        header->setSectionResizeMode(QHeaderView::Stretch);
    }
    // Only the previous row matters, because rowLeft writes that row if it is the pending one.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, tab](const QModelIndex&, const QModelIndex& previous) {
                rowLeft(tab, previous.row());
            });
    // This first selection reports a previous row of -1, which rowLeft ignores.
    grid->setCurrentIndex(models_[tab]->index(0, 0));

    auto* cmdNeu = new QPushButton(GetText(Text::Add), page);
    cmdNeu->setObjectName(objectNameFor("cmdNeu", tab));
    cmdNeu->setAutoDefault(false);
    auto* cmdLoeschen = new QPushButton(GetText(Text::Delete123), page);
    cmdLoeschen->setObjectName(objectNameFor("cmdLoeschen", tab));
    cmdLoeschen->setAutoDefault(false);
    connect(cmdNeu, &QPushButton::clicked, this, [this, tab] { addRecord(tab); });
    connect(cmdLoeschen, &QPushButton::clicked, this, [this, tab] { deleteRecord(tab); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNeu);
    buttons->addWidget(cmdLoeschen);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget* frmHilfstabellen::makePostalPage() {
    auto* page = new QWidget;
    auto* frame = new QGroupBox(page);
    frame->setObjectName(QStringLiteral("fraLaender"));
    auto* lblLaender = new QLabel(GetText(Text::PleaseSelectCountriesWhoseZIP), frame);
    lblLaender->setObjectName(QStringLiteral("lblLaender"));
    lblLaender->setWordWrap(true);

    auto* boxes = new QGridLayout;
    const QList<PostalCountryBox>& countries = PostalCountryBoxes();
    // Half the countries, rounded up, go in each column: with 5 countries, boxes 0–2 go in column
    // 0 and boxes 3–4 in column 1.
    const int perColumn = (int(countries.size()) + 1) / 2;
    for (int i = 0; i < countries.size(); ++i) {
        const PostalCountryBox& country = countries[i];
        const QString caption =
            country.caption != 0 ? GetText(country.caption) : country.fixedCaption;
        auto* box = new QCheckBox(caption + QStringLiteral(" (") + country.code + ')', frame);
        box->setObjectName(QStringLiteral("chkbox") + country.code);
        // Only the user's clicks count; ticking the boxes at opening does not.
        connect(box, &QCheckBox::clicked, this, [this] { countryClicked_ = true; });
        countryBoxes_ << box;
        boxes->addWidget(box, i % perColumn, i / perColumn, Qt::AlignLeft);
    }
    // The stretch in column 2 keeps the two columns of boxes packed to the left.
    boxes->setColumnStretch(2, 1);

    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(lblLaender);
    frameLayout->addSpacing(lblLaender->fontMetrics().height() / 2);
    frameLayout->addLayout(boxes);
    frameLayout->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame);
    return page;
}

void frmHilfstabellen::loadTaxAccounts() {
    // clear() also removes the columns and the header labels, so both are set again before the
    // rows are added.
    taxAccounts_->clear();
    taxAccounts_->setColumnCount(2);
    taxAccounts_->setHorizontalHeaderLabels(
        {GetText(Text::TaxAccount), GetText(Text::Description1523)});
    QSqlQuery q = db_.query(QStringLiteral("SELECT Konto, Bezeichnung FROM KONTEN"));
    while (q.next()) {
        taxAccounts_->appendRow(
            {new QStandardItem(q.value(0).toString()), new QStandardItem(q.value(1).toString())});
    }
}

// Ticks exactly the countries that Post already has codes for and unticks the others.
void frmHilfstabellen::tickPresentCountries() {
    const QSet<QString> present = PostalCountriesPresent(db_);
    const QList<PostalCountryBox>& countries = PostalCountryBoxes();
    for (int i = 0; i < countries.size(); ++i)
        countryBoxes_[i]->setChecked(present.contains(countries[i].code));
}

// Only the model's pending row is written. Nothing is written during closingAllowed, which does
// its own writes, or for the invalid row reported on the first selection.
void frmHilfstabellen::rowLeft(int tab, int row) {
    if (closing_ || row < 0 || row != models_[tab]->pendingRow())
        return;
    writePending(tab);
}

bool frmHilfstabellen::writePending(int tab) {
    AuxTableModel* model = models_[tab];
    // The row is read before the submit so that a refused or failed write sends the cursor back to
    // the row that was submitted.
    const int row = model->pendingRow();
    switch (model->submitPending()) {
        case AuxTableModel::WriteResult::NothingPending:
        case AuxTableModel::WriteResult::Written:
            return true;
        case AuxTableModel::WriteResult::Refused:
            moveCursor(tab, row, model->refusedColumn());
            return false;
        case AuxTableModel::WriteResult::Failed:
            ShowMessage(model->errorText(), MsgButtons::Ok, MsgIcon::Critical,
                        GetText(Text::Error));
            moveCursor(tab, row, 0);
            return false;
    }
    return false;
}

// If the window has been hidden and is not closing, the move is dropped. A negative column becomes
// 0.
void frmHilfstabellen::moveCursor(int tab, int row, int column) {
    // Queued: the grid is still moving to the row the user chose when this is decided.
    QTimer::singleShot(0, this, [this, tab, row, column] {
        if (!isVisible() && !closing_)
            return;
        if (tabs_->currentIndex() != tab)
            tabs_->setCurrentIndex(tab);
        AuxGrid* grid = grids_[tab];
        grid->setCurrentIndex(models_[tab]->index(row, qMax(0, column)));
        grid->setFocus();
    });
}

void frmHilfstabellen::tabChanged(int tab) {
    const int left = shownTab_;
    // shownTab_ is updated before the early return, so it tracks the shown tab even when nothing
    // is written. Leaving the postal tab writes nothing.
    shownTab_ = tab;
    if (closing_ || !isGridTab(left))
        return;
    // What was typed on the tab that is left is written now, not when the window closes.
    grids_[left]->commitOpenEditor();
    writePending(left);
}

// The new-entry row is the empty row below the records; putting the cursor there lets typing start
// a new record.
void frmHilfstabellen::addRecord(int tab) {
    AuxGrid* grid = grids_[tab];
    grid->setFocus();
    grid->setCurrentIndex(models_[tab]->index(models_[tab]->newEntryRow(), 0));
}

void frmHilfstabellen::deleteRecord(int tab) {
    AuxGrid* grid = grids_[tab];
    AuxTableModel* model = models_[tab];
    const QModelIndex current = grid->currentIndex();
    // The empty row for new entries has nothing to delete.
    if (!current.isValid() || current.row() == model->newEntryRow())
        return;
    grid->commitOpenEditor();
    const int row = current.row();
    if (!model->removeRecord(row))
        return;  // a row another workstation holds or removed stays as it is
    // The cursor stays on the same row index, which now holds the next record, or moves to the row
    // just above the new-entry row. E.g. if removing row 4 leaves the new-entry row at 4, last is
    // 3 and next is 3; with no records left it goes to the new-entry row.
    const int last = model->newEntryRow() - 1;
    const int next = last < 0 ? model->newEntryRow() : qMin(row, last);
    grid->setCurrentIndex(model->index(next, current.column()));
    grid->setFocus();
}

// Escape and the close button load postal codes before closing; the window's close box does not.
void frmHilfstabellen::reject() {
    closeWindow(!fromCloseBox_);
}

// The flag is set only around the base call, so reject can tell a close-box close from Escape.
void frmHilfstabellen::closeEvent(QCloseEvent* event) {
    fromCloseBox_ = true;
    QDialog::closeEvent(event);  // calls reject(); ignores the event when we stay open
    fromCloseBox_ = false;
}

// Postal codes are loaded before the pending rows are written. If a write stops the close, the
// window stays open, and countryClicked_, cleared only by a successful load, decides whether the
// next close loads again.
void frmHilfstabellen::closeWindow(bool loadPostal) {
    if (loadPostal && countryClicked_)
        loadPostalCodes();
    if (!closingAllowed())
        return;
    QDialog::reject();
}

// closing_ stays set for the whole pass, so the tab switches and cursor moves made here do not
// start more writes through tabChanged or rowLeft. The loop stops at the first tab that blocks
// closing.
bool frmHilfstabellen::closingAllowed() {
    closing_ = true;
    bool allowed = true;
    for (int tab = 0; tab < AuxGridTabCount && allowed; ++tab) {
        grids_[tab]->commitOpenEditor();
        AuxTableModel* model = models_[tab];
        const int row = model->pendingRow();
        switch (model->submitPending()) {
            case AuxTableModel::WriteResult::NothingPending:
            case AuxTableModel::WriteResult::Written:
                break;
            // A refusal on any other tab, or without an accounting file, does not block closing.
            case AuxTableModel::WriteResult::Refused:
                // Only a VAT code refuses a write: its tax account is missing.
                if (hasAccountingFile_ && tab == TabSTSATZ) {
                    ShowMessage(GetText(Text::MissingTaxAccount));
                    tabs_->setCurrentIndex(tab);
                    grids_[tab]->setCurrentIndex(model->index(row, 0));
                    grids_[tab]->setFocus();
                    allowed = false;
                }
                break;
            case AuxTableModel::WriteResult::Failed:
                // The row cannot be written; the user is told, and closing again leaves it.
                ShowMessage(model->errorText(), MsgButtons::Ok, MsgIcon::Critical,
                            GetText(Text::Error));
                // Reverting the row means the next close finds nothing pending on this tab and can
                // go ahead.
                model->revertPending();
                tabs_->setCurrentIndex(tab);
                grids_[tab]->setFocus();
                allowed = false;
                break;
        }
    }
    shownTab_ = tabs_->currentIndex();
    closing_ = false;
    return allowed;
}

// The bold setting is applied to the label's whole font, so it affects all of the status text.
void frmHilfstabellen::setStatus(const QString& text, bool bold) {
    QFont font = lblStatus_->font();
    font.setBold(bold);
    lblStatus_->setFont(font);
    lblStatus_->setText(text);
}

void frmHilfstabellen::loadPostalCodes() {
    BusyCursor hourglass;
    // The close button stays disabled during the load, because processEvents below runs while the
    // codes are inserted.
    cmdSchliessen_->setEnabled(false);
    setStatus(QString(), false);
    QSet<QString> ticked;
    const QList<PostalCountryBox>& countries = PostalCountryBoxes();
    for (int i = 0; i < countries.size(); ++i) {
        if (countryBoxes_[i]->isChecked())
            ticked.insert(countries[i].code);
    }
    // Reads Post.txt from the start directory and inserts codes only for the ticked countries. The
    // callback reports each code as it is loaded.
    const PostalLoadResult result = InsertIntoDB(
        db_, ResolveFileName(state().startDirectory, QStringLiteral("Post.txt")), ticked,
        [this](const QString& plz, const QString& ort) {
            lblStatus_->setText(GetText(Text::Loading) + QStringLiteral(": ") + plz + ' ' + ort);
            // The user sees the load advance; clicks wait until it is done.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    if (!result.ok) {
        // The load is one transaction: Post keeps the codes it had.
        setStatus(QString(), false);
        ShowMessage(result.error, MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Warning));
    } else {
        countryClicked_ = false;
        // The bold "loaded" message appears only when rows were actually added, so a successful
        // load that adds nothing leaves the status empty.
        if (result.rowsAppended > 0)
            setStatus(GetText(Text::ZIPCodesHaveBeenLoaded), true);
        if (!result.warning.isEmpty())
            ShowMessage(result.warning, MsgButtons::Ok, MsgIcon::Exclamation,
                        GetText(Text::Warning));
    }
    cmdSchliessen_->setEnabled(true);
}
