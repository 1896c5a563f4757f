/*
 * Shows the inventory report as a ReportWindow. inventorySetup describes the work table and its
 * columns; the constructor builds the widgets, fills the work table through rebuild and sizes the
 * window. As the grid fills, each row passes through decorateRow, which highlights the low-stock
 * cells. Each change of current row reaches currentRowChanged, which enables the order frame only
 * for an orderable vendor. openItem (also the details command) edits the item modally and then
 * rebuilds the list on the same item. generateOrder reads the chosen option and template and emits
 * the built order for another window to take.
 */
#include "accounting/ui/frmLagerBestand.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStandardItem>
#include <QTableView>
#include <QVBoxLayout>

#include "accounting/InventoryReport.h"
#include "core/CursorGuard.h"
#include "core/FileHelpers.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/DefaultInputs.h"
#include "masterdata/ItemStock.h"
#include "masterdata/ui/frmArtikel.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/ui/HelpKey.h"
#include "store/DataLocations.h"

namespace {

// Both decorateRow and currentValue index the query row and the grid cells by these numbers. Each
// enumerator must therefore keep the position of its entry in setup.columns.
enum Column {
    ArtikelNr,
    ArtBez,
    Lagerort,
    Einheit,
    Lagerbestand,
    MinBestand,
    Sollbestand,
    Bedarf,
    Lagerbuchh,
    Lieferant,
    AdrNo,
};

ReportWindow::Setup inventorySetup() {
    ReportWindow::Setup setup;
    setup.table = QStringLiteral("Inventory");
    setup.columns = {
        {"ArtikelNr", 1386},
        {"ArtBez", 1201},
        {"Lagerort", 2804},
        {"Einheit", 1395},
        {"Lagerbestand", 1162, true},
        {"MinBestand", 3330, true},
        {"Sollbestand", 3335, true},
        {"Bedarf", 3331, true},
        {"Lagerbuchh", 3333, false, true},
        {"Lieferant", 3336},
        {"AdrNo", 1083},
    };
    // Rows are identified by item number, so rebuild can return to the item just edited, and ties
    // in any order fall back to it. firstOrder stays empty, so the list first opens ordered by
    // item number.
    setup.keyColumn = ArtikelNr;
    setup.orientation = ListOrientation::Landscape;
    // The two name columns are the ones that can wrap least harmfully on paper.
    setup.narrowableColumns = {ArtBez, Lieferant};
    setup.exportFileName = QStringLiteral("Inventory.txt");
    return setup;
}

// The cells drawn in the highlight colour of a row at or below its minimum.
constexpr int kHighlighted[] = {Lagerbestand, MinBestand, Bedarf, Lieferant};

}  // namespace

// The order matters: buildWidgets creates the grid before rebuild fills it, and sizeToColumns
// needs the filled rows to measure every column and row.
frmLagerBestand::frmLagerBestand(QWidget* parent) : ReportWindow(inventorySetup(), parent) {
    setObjectName(QStringLiteral("frmLagerBestand"));
    setWindowTitle(GetText(Text::InventoryReport) + QStringLiteral(" - ") + state().clientName);
    buildWidgets();
    rebuild();
    sizeToColumns();
}

frmLagerBestand::~frmLagerBestand() = default;

void frmLagerBestand::buildWidgets() {
    createGrid(QStringLiteral("grdInventory"));

    lblLegende_ = new QLabel(GetText(Text::Legend), this);
    lblLegendeText_ = new QLabel(this);
    lblLegendeText_->setObjectName(QStringLiteral("lblLegende"));
    lblLegendeText_->setContentsMargins(6, 2, 6, 2);
    auto* legend = new QHBoxLayout;
    legend->addWidget(lblLegende_);
    legend->addWidget(lblLegendeText_);
    legend->addStretch();

    auto* framePrint = createPrintFrame();
    auto* frameExport = createExportFrame();

    frameBestellung_ = new QGroupBox(GetText(Text::GenerateOrder), this);
    frameBestellung_->setObjectName(QStringLiteral("frameBestellung"));
    optMindestbestand_ = makeOption(3338, "optMindestbestand", frameBestellung_);
    optBedarf_ = makeOption(3339, "optBedarf", frameBestellung_);
    comboVorlage_ = new QComboBox(frameBestellung_);
    comboVorlage_->setObjectName(QStringLiteral("comboVorlage"));
    comboVorlage_->addItems(DocumentTypeNames(TemplateFolder(state().MandNr)));
    // With no template chosen at first (index -1), OK stays disabled until the user picks one.
    comboVorlage_->setCurrentIndex(-1);
    auto* lblVorlage = new QLabel(GetText(Text::ChooseDocumentTemplate), frameBestellung_);
    lblVorlage->setBuddy(comboVorlage_);
    cmdBestellung_ = makeButton(GetText(Text::OK), "cmdBestellung", frameBestellung_);
    // The order goes to the document entry form through orderGenerated(); OK is enabled
    // when both an option and a template are chosen.
    cmdBestellung_->setEnabled(false);
    // Runs after every change of template or option. For example, with a template chosen but
    // neither option checked, OK stays disabled.
    auto updateOrderCommand = [this] {
        cmdBestellung_->setEnabled(comboVorlage_->currentIndex() >= 0 &&
                                   (optMindestbestand_->isChecked() || optBedarf_->isChecked()));
    };
    connect(comboVorlage_, &QComboBox::currentIndexChanged, this, updateOrderCommand);
    connect(optMindestbestand_, &QRadioButton::toggled, this, updateOrderCommand);
    connect(optBedarf_, &QRadioButton::toggled, this, updateOrderCommand);
    connect(cmdBestellung_, &QPushButton::clicked, this, &frmLagerBestand::generateOrder);
    auto* orderLayout = new QGridLayout(frameBestellung_);
    orderLayout->addWidget(optMindestbestand_, 0, 0, 1, 2);
    orderLayout->addWidget(optBedarf_, 1, 0, 1, 2);
    orderLayout->addWidget(lblVorlage, 2, 0);
    orderLayout->addWidget(comboVorlage_, 2, 1);
    orderLayout->addWidget(cmdBestellung_, 3, 1, Qt::AlignRight);
    orderLayout->setColumnStretch(1, 1);

    auto* frames = new QHBoxLayout;
    frames->addWidget(framePrint);
    frames->addWidget(frameExport);
    // The order frame takes the spare width; the print and export frames keep their natural size.
    frames->addWidget(frameBestellung_, 1);

    auto* buttons = new QHBoxLayout;
    // The item command is the base class's details command, so a double click on a row opens the
    // item too, except on the total row.
    auto* cmdArtikel = createDetailsButton(3342, "cmdArtikel");
    auto* cmdSchliessen = makeButton(GetText(Text::Close101), "cmdSchliessen", this);
    auto* cmdHilfe = makeButton(GetText(Text::Help30), "cmdHilfe", this);
    buttons->addWidget(cmdArtikel);
    buttons->addStretch();
    buttons->addWidget(cmdSchliessen);
    buttons->addWidget(cmdHilfe);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(legend);
    layout->addLayout(frames);
    layout->addLayout(buttons);

    connect(cmdSchliessen, &QPushButton::clicked, this, &frmLagerBestand::close);
    connect(cmdHilfe, &QPushButton::clicked, this, [] { ShowHelp(HelpTopic::frmLagerBestand); });
    AddHelpKey(this, HelpTopic::frmLagerBestand);
}

// Returns false without touching the grid when the database is closed or BuildInventory returns a
// negative count. Only after a successful build are the rows shown, on artikelNr's row, or on the
// first row when artikelNr is empty or no longer listed.
bool frmLagerBestand::rebuild(const QString& artikelNr) {
    if (!db_.isOpen())
        return false;
    {
        // The inner block ends the busy cursor before the error message or the grid refill.
        BusyCursor busy;
        if (BuildInventory(db_) < 0) {
            showDatabaseError();
            return false;
        }
    }
    showRows(artikelNr);
    // The legend is read from the client's stock setting at each rebuild, so it matches the
    // highlighting decorateRow has just applied.
    showLegend();
    return true;
}

// Called for each row as showRows fills the grid. InventoryRowHighlighted decides from the
// client's stock setting, the row's Lagerbuchh text and its stock against its minimum. Only the
// four cells in kHighlighted change; the other cells keep the grid's colours.
void frmLagerBestand::decorateRow(QList<QStandardItem*>& cells, const QSqlQuery& row) {
    if (InventoryRowHighlighted(ClientKeepsStock(), row.value(Lagerbuchh).toString(),
                                row.value(Lagerbestand).toDouble(),
                                row.value(MinBestand).toDouble())) {
        const QColor highlight = InventoryHighlightColour();
        // Dark writing on the light highlight, whatever the palette's text colour is.
        for (int c : kHighlighted) {
            cells[c]->setBackground(highlight);
            cells[c]->setForeground(QColor(Qt::black));
        }
    }
}

// With stock kept, the legend pairs its caption with a sample of the highlight colour and its
// meaning. Otherwise the caption is hidden and a different text is shown in the palette's link
// colour.
void frmLagerBestand::showLegend() {
    if (ClientKeepsStock()) {
        lblLegende_->show();
        lblLegendeText_->setText(GetText(Text::WhereStockMinimumAllowed));
        lblLegendeText_->setStyleSheet(QStringLiteral("background-color: %1; color: black;")
                                           .arg(InventoryHighlightColour().name()));
    } else {
        lblLegende_->hide();
        lblLegendeText_->setText(GetText(Text::FunctionInventoryAccountingNotActivated));
        lblLegendeText_->setStyleSheet(QStringLiteral("color: palette(link);"));
    }
}

// The order frame is enabled only when InventoryRowOrderable accepts the row's AdrNo. Its title
// then names the trimmed vendor; otherwise it falls back to the plain caption.
void frmLagerBestand::currentRowChanged() {
    const QString adrNo = currentValue(AdrNo);
    const bool orderable = InventoryRowOrderable(adrNo);
    frameBestellung_->setEnabled(orderable);
    frameBestellung_->setTitle(orderable ? OrderFrameCaption(currentValue(Lieferant).trimmed())
                                         : GetText(Text::GenerateOrder));
}

void frmLagerBestand::openDetails() {
    openItem();
}

// Nothing happens without a current item number, for example on an empty grid. The dialog lives in
// its own block, so it is destroyed before rebuild runs. The rebuild follows however the dialog
// was closed and returns to the same item.
void frmLagerBestand::openItem() {
    const QString artikelNr = currentValue(ArtikelNr);
    if (artikelNr.isEmpty())
        return;
    {
        frmArtikel item(ItemMode::Edit, artikelNr, this);
        item.exec();
    }
    rebuild(artikelNr);
}

// Repeats the checks behind OK's enabled state, because the public slot can be called without the
// button. It returns silently when the vendor is not orderable, no template is chosen or no option
// is checked.
void frmLagerBestand::generateOrder() {
    const QString vendor = currentValue(AdrNo);
    if (!InventoryRowOrderable(vendor) || comboVorlage_->currentIndex() < 0 ||
        (!optMindestbestand_->isChecked() && !optBedarf_->isChecked()))
        return;
    // The minimum option asks for items at or below their minimum. Otherwise only the need option
    // can be checked here, which asks for items with a need above zero.
    const StockOrderChoice choice = optMindestbestand_->isChecked()
                                        ? StockOrderChoice::AtOrBelowMinimum
                                        : StockOrderChoice::NeedAboveZero;
    // The vendor number is trimmed, as in the frame title, and the template is passed by its shown
    // name.
    emit orderGenerated(BuildStockOrder(db_, vendor.trimmed(), choice),
                        comboVorlage_->currentText());
}
