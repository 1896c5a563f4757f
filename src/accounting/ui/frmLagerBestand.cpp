#include "accounting/ui/frmLagerBestand.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtMath>

#include "accounting/InventoryReport.h"
#include "core/Amount.h"
#include "core/CursorGuard.h"
#include "core/DialogService.h"
#include "core/FileHelpers.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/TextHelpers.h"
#include "core/TextTable.h"
#include "masterdata/DefaultInputs.h"
#include "masterdata/ItemStock.h"
#include "masterdata/ui/frmArtikel.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DatabaseMessages.h"
#include "templates/GridExport.h"
#include "templates/ListPrint.h"
#include "templates/ui/GridPrinterDialog.h"

namespace {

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
    ColumnCount
};

struct ColumnDef {
    const char* field;  // the only field names that reach the ORDER BY
    int heading;
    bool number;
};

constexpr ColumnDef kColumns[ColumnCount] = {
    {"ArtikelNr", 1386, false},  {"ArtBez", 1201, false},      {"Lagerort", 2804, false},
    {"Einheit", 1395, false},    {"Lagerbestand", 1162, true}, {"MinBestand", 3330, true},
    {"Sollbestand", 3335, true}, {"Bedarf", 3331, true},       {"Lagerbuchh", 3333, false},
    {"Lieferant", 3336, false},  {"AdrNo", 1083, false},
};

// The cells drawn in the highlight colour of a row at or below its minimum.
constexpr int kHighlighted[] = {Lagerbestand, MinBestand, Bedarf, Lieferant};

constexpr int kRawRole = Qt::UserRole + 1;

QString orderClause(int column) {
    const QString field = QString::fromLatin1(kColumns[column].field);
    // Equal values keep the item order, so the list does not shuffle between clicks.
    return kColumns[column].number
               ? field + QStringLiteral(", ArtikelNr COLLATE UNOCASE")
               : field + QStringLiteral(" COLLATE UNOCASE, ArtikelNr COLLATE UNOCASE");
}

Qt::Alignment alignmentOf(int column) {
    if (kColumns[column].number)
        return Qt::AlignRight | Qt::AlignVCenter;
    if (column == Lagerbuchh)
        return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QRadioButton* option(int textNumber, const char* name, QWidget* parent) {
    auto* button = new QRadioButton(GetText(textNumber), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The width a landscape list page offers its columns, in twips.
int landscapeWidthTwips() {
    const QPageSize paper(state().locale.measurementSystem == QLatin1String("1") ? QPageSize::Letter
                                                                                 : QPageSize::A4);
    const QPageLayout layout =
        ListPageLayout(paper, QPageLayout::Landscape, state().locale.measurementSystem);
    return qRound(layout.paintRect(QPageLayout::Point).width() * 20);
}

// Printed columns are as wide as their longest text in the print fonts; when that is wider
// than a landscape page, the two name columns give up the excess so that every column
// reaches the paper.
void fitPrintWidths(ListPrintTable& table, const GridPrintJob& job) {
    // Measured at printer resolution: screen metrics would misjudge the printed widths.
    constexpr int kDpi = 1200;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(kDpi / 0.0254));
    device.setDotsPerMeterY(qRound(kDpi / 0.0254));
    QFont headingFont = job.rowFont;
    headingFont.setPointSize(10);
    headingFont.setBold(true);
    const QFontMetricsF headings(headingFont, &device);
    const QFontMetricsF cells(job.rowFont, &device);
    const int padding = 120;
    int total = 0;
    for (int c = 0; c < table.columns.size(); ++c) {
        qreal widest = headings.horizontalAdvance(table.columns[c].heading);
        for (const QVariantList& row : table.rows)
            widest = qMax(widest, cells.horizontalAdvance(ListPrintValueText(row.at(c))));
        table.columns[c].widthTwips = qCeil(widest * 1440 / kDpi) + padding;
        total += table.columns[c].widthTwips;
    }
    const int excess = total - landscapeWidthTwips();
    const int names = table.columns[ArtBez].widthTwips + table.columns[Lieferant].widthTwips;
    if (excess <= 0 || names <= 0)
        return;
    const int minimum = 1440;
    for (int c : {ArtBez, Lieferant}) {
        ListPrintColumn& column = table.columns[c];
        const int share = excess * column.widthTwips / names + 1;
        column.widthTwips = qMax(minimum, column.widthTwips - share);
    }
}

}  // namespace

frmLagerBestand::frmLagerBestand(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmLagerBestand"));
    setWindowTitle(GetText(3332) + QStringLiteral(" - ") + state().clientName);
    OpenDatabaseOrReport(db_, state().clientDatabasePath());
    buildWidgets();
    rebuild();
    sizeToColumns();
}

frmLagerBestand::~frmLagerBestand() = default;

void frmLagerBestand::buildWidgets() {
    model_ = new QStandardItemModel(0, ColumnCount, this);
    for (int c = 0; c < ColumnCount; ++c)
        model_->setHeaderData(c, Qt::Horizontal, GetText(kColumns[c].heading));
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdInventory"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    lblLegende_ = new QLabel(GetText(3341), this);
    lblLegendeText_ = new QLabel(this);
    lblLegendeText_->setObjectName(QStringLiteral("lblLegende"));
    lblLegendeText_->setContentsMargins(6, 2, 6, 2);
    auto* legend = new QHBoxLayout;
    legend->addWidget(lblLegende_);
    legend->addWidget(lblLegendeText_);
    legend->addStretch();

    auto* framePrint = new QGroupBox(GetText(105), this);
    optDruckenAlle_ = option(3301, "optDruckenAlle", framePrint);
    optDruckenMarkiert_ = option(3302, "optDruckenMarkiert", framePrint);
    optDruckenAlle_->setChecked(true);
    auto* cmdDrucken = button(GetText(1308), "cmdDrucken", framePrint);
    auto* printLayout = new QVBoxLayout(framePrint);
    printLayout->addWidget(optDruckenAlle_);
    printLayout->addWidget(optDruckenMarkiert_);
    printLayout->addWidget(cmdDrucken, 0, Qt::AlignRight);

    auto* frameExport = new QGroupBox(GetText(2852), this);
    optExportAlle_ = option(3301, "optExportAlle", frameExport);
    optExportMarkiert_ = option(3302, "optExportMarkiert", frameExport);
    optExportAlle_->setChecked(true);
    auto* cmdExport = button(GetText(1308), "cmdExport", frameExport);
    auto* exportLayout = new QVBoxLayout(frameExport);
    exportLayout->addWidget(optExportAlle_);
    exportLayout->addWidget(optExportMarkiert_);
    exportLayout->addWidget(cmdExport, 0, Qt::AlignRight);

    frameBestellung_ = new QGroupBox(GetText(3337), this);
    frameBestellung_->setObjectName(QStringLiteral("frameBestellung"));
    optMindestbestand_ = option(3338, "optMindestbestand", frameBestellung_);
    optBedarf_ = option(3339, "optBedarf", frameBestellung_);
    comboVorlage_ = new QComboBox(frameBestellung_);
    comboVorlage_->setObjectName(QStringLiteral("comboVorlage"));
    comboVorlage_->addItems(DocumentTypeNames(TemplateFolder(state().MandNr)));
    comboVorlage_->setCurrentIndex(-1);
    auto* lblVorlage = new QLabel(GetText(3201), frameBestellung_);
    lblVorlage->setBuddy(comboVorlage_);
    cmdBestellung_ = button(GetText(1308), "cmdBestellung", frameBestellung_);
    // The order goes to the document entry form through orderGenerated(); OK is enabled
    // when both an option and a template are chosen.
    cmdBestellung_->setEnabled(false);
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
    frames->addWidget(frameBestellung_, 1);

    auto* buttons = new QHBoxLayout;
    auto* cmdArtikel = button(GetText(3342), "cmdArtikel", this);
    auto* cmdSchliessen = button(GetText(101), "cmdSchliessen", this);
    auto* cmdHilfe = button(GetText(30), "cmdHilfe", this);
    buttons->addWidget(cmdArtikel);
    buttons->addStretch();
    buttons->addWidget(cmdSchliessen);
    buttons->addWidget(cmdHilfe);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(legend);
    layout->addLayout(frames);
    layout->addLayout(buttons);

    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &frmLagerBestand::sortBy);
    connect(grid_, &QTableView::doubleClicked, this, &frmLagerBestand::openItem);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &frmLagerBestand::updateOrderFrame);
    connect(cmdDrucken, &QPushButton::clicked, this, &frmLagerBestand::print);
    connect(cmdExport, &QPushButton::clicked, this, &frmLagerBestand::exportList);
    connect(cmdArtikel, &QPushButton::clicked, this, &frmLagerBestand::openItem);
    connect(cmdSchliessen, &QPushButton::clicked, this, &frmLagerBestand::close);
    connect(cmdHilfe, &QPushButton::clicked, this, [] { ShowHelp(HelpTopic::frmLagerBestand); });
    AddHelpKey(this, HelpTopic::frmLagerBestand);
}

bool frmLagerBestand::rebuild(const QString& artikelNr) {
    if (!db_.isOpen())
        return false;
    {
        BusyCursor busy;
        if (BuildInventory(db_) < 0) {
            ShowMessage(db_.errorText(), MsgButtons::Ok, MsgIcon::Critical, GetText(11));
            return false;
        }
    }
    showRows(orderBy_, artikelNr);
    showLegend();
    return true;
}

void frmLagerBestand::sortBy(int column) {
    if (column < 0 || column >= ColumnCount)
        return;
    orderBy_ = orderClause(column);
    showRows(orderBy_, currentValue(ArtikelNr));
}

void frmLagerBestand::showRows(const QString& orderBy, const QString& artikelNr) {
    model_->removeRows(0, model_->rowCount());
    QSqlQuery rows = db_.query(
        QStringLiteral("SELECT ArtikelNr, ArtBez, Lagerort, Einheit, Lagerbestand, MinBestand, "
                       "Sollbestand, Bedarf, Lagerbuchh, Lieferant, AdrNo FROM Inventory "
                       "ORDER BY ") +
        (orderBy.isEmpty() ? QStringLiteral("ArtikelNr COLLATE UNOCASE") : orderBy));
    const bool keepsStock = ClientKeepsStock();
    const QColor highlight = InventoryHighlightColour();
    int current = -1;
    while (rows.next()) {
        QList<QStandardItem*> cells;
        for (int c = 0; c < ColumnCount; ++c) {
            const QVariant value = rows.value(c);
            auto* cell = new QStandardItem(kColumns[c].number
                                               ? AmountText(Amount::fromDouble(value.toDouble()))
                                               : value.toString());
            cell->setData(
                kColumns[c].number ? QVariant(value.toDouble()) : QVariant(value.toString()),
                kRawRole);
            cell->setTextAlignment(alignmentOf(c));
            cells.append(cell);
        }
        if (InventoryRowHighlighted(keepsStock, rows.value(Lagerbuchh).toString(),
                                    rows.value(Lagerbestand).toDouble(),
                                    rows.value(MinBestand).toDouble())) {
            for (int c : kHighlighted)
                cells[c]->setBackground(highlight);
        }
        if (current < 0 && !artikelNr.isEmpty() &&
            rows.value(ArtikelNr).toString().compare(artikelNr, Qt::CaseInsensitive) == 0)
            current = model_->rowCount();
        model_->appendRow(cells);
    }
    if (model_->rowCount() > 0)
        grid_->selectRow(qMax(0, current));
    grid_->scrollTo(model_->index(qMax(0, current), 0));
    updateOrderFrame();
}

void frmLagerBestand::showLegend() {
    if (ClientKeepsStock()) {
        lblLegende_->show();
        lblLegendeText_->setText(GetText(3338));
        lblLegendeText_->setStyleSheet(
            QStringLiteral("background-color: %1;").arg(InventoryHighlightColour().name()));
    } else {
        lblLegende_->hide();
        lblLegendeText_->setText(GetText(3334));
        lblLegendeText_->setStyleSheet(QStringLiteral("color: blue;"));
    }
}

void frmLagerBestand::sizeToColumns() {
    grid_->resizeColumnsToContents();
    int width = grid_->verticalHeader()->width() + 2 * grid_->frameWidth() +
                grid_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < ColumnCount; ++c)
        width += grid_->columnWidth(c);
    const QMargins margins = layout()->contentsMargins();
    width += margins.left() + margins.right();
    // Every row in view: the window's other parts plus the grid's heading and rows.
    int rows = grid_->horizontalHeader()->sizeHint().height() + 2 * grid_->frameWidth() +
               grid_->horizontalScrollBar()->sizeHint().height();
    for (int r = 0; r < model_->rowCount(); ++r)
        rows += grid_->rowHeight(r);
    const int height = sizeHint().height() - grid_->sizeHint().height() + rows;
    RememberWindowSize(this, QSize(qMax(width, sizeHint().width()), height));
}

QString frmLagerBestand::currentValue(int column) const {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return {};
    return model_->index(current.row(), column).data(kRawRole).toString();
}

void frmLagerBestand::updateOrderFrame() {
    const QString adrNo = currentValue(AdrNo);
    const bool orderable = InventoryRowOrderable(adrNo);
    frameBestellung_->setEnabled(orderable);
    frameBestellung_->setTitle(orderable ? OrderFrameCaption(currentValue(Lieferant).trimmed())
                                         : GetText(3337));
}

ListPrintTable frmLagerBestand::tableOf(bool selectedOnly, bool rawValues) const {
    ListPrintTable table;
    for (int c = 0; c < ColumnCount; ++c) {
        table.columns.append({GetText(kColumns[c].heading), PixelsToTwips(grid_->columnWidth(c)),
                              alignmentOf(c) & Qt::AlignHorizontal_Mask});
    }
    QList<int> rows;
    if (selectedOnly) {
        for (const QModelIndex& index : grid_->selectionModel()->selectedRows())
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
    } else {
        for (int r = 0; r < model_->rowCount(); ++r)
            rows.append(r);
    }
    for (int r : rows) {
        QVariantList values;
        for (int c = 0; c < ColumnCount; ++c) {
            const QModelIndex index = model_->index(r, c);
            values.append(rawValues ? index.data(kRawRole) : index.data(Qt::DisplayRole));
        }
        table.rows.append(values);
    }
    return table;
}

ListPrintTable frmLagerBestand::printTable() const {
    ListPrintTable table = tableOf(optDruckenMarkiert_->isChecked(), false);
    fitPrintWidths(table, printJob());
    return table;
}

ListPrintTable frmLagerBestand::exportTable() const {
    return tableOf(optExportMarkiert_->isChecked(), true);
}

GridPrintJob frmLagerBestand::printJob() const {
    GridPrintJob job;
    job.title = windowTitle();
    job.headerFontSize = 10;
    return job;
}

void frmLagerBestand::print() {
    PrintGridWithDialog(this, printTable(), printJob(), ListOrientation::Landscape);
}

void frmLagerBestand::exportList() {
    FileDialogRequest request;
    request.title = StripAmpersands(GetText(2852));
    request.directory = state().DataPath;
    request.fileName = QStringLiteral("Inventory.txt");
    request.filters = {QStringLiteral("Text (*.txt)"), QStringLiteral("(*.*)")};
    const QString path = DialogService::instance().saveFileName(request);
    if (path.isEmpty())
        return;
    GridExportOptions options;
    options.delimiter = QStringLiteral("\t");
    const GridExportResult result = ExportGrid(path, exportTable(), options);
    if (!result.ok) {
        ShowMessage(result.message, MsgButtons::Ok, MsgIcon::Exclamation, GetText(11));
        return;
    }
    ShowMessage(GetText(2617), MsgButtons::Ok, MsgIcon::Information, GetText(10));
    close();
}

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

void frmLagerBestand::generateOrder() {
    const QString vendor = currentValue(AdrNo);
    if (!InventoryRowOrderable(vendor) || comboVorlage_->currentIndex() < 0 ||
        (!optMindestbestand_->isChecked() && !optBedarf_->isChecked()))
        return;
    const StockOrderChoice choice = optMindestbestand_->isChecked()
                                        ? StockOrderChoice::AtOrBelowMinimum
                                        : StockOrderChoice::NeedAboveZero;
    emit orderGenerated(BuildStockOrder(db_, vendor.trimmed(), choice),
                        comboVorlage_->currentText());
}

void frmLagerBestand::closeEvent(QCloseEvent* event) {
    if (db_.isOpen())
        ClearInventory(db_);
    event->accept();
}
