/*
 * Drives a list window over one table of the client's database. A read-only grid is filled by
 * showRows from the query ReportRowsQuery builds, and heading clicks re-sort it. The window also
 * has a details command and frames to print or export all rows or only the selected ones. Each
 * cell keeps its shown text and, under kRawRole, its unformatted value; column 0 also carries the
 * row id under kRowIdRole, which identifies the total row. Printing measures column widths at
 * printer resolution and fits them to the page, while export writes raw values separated by tabs.
 * The window empties its table when it closes.
 */
#include "accounting/ui/ReportWindow.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QtMath>

#include "core/Amount.h"
#include "core/DateText.h"
#include "core/DialogService.h"
#include "core/FileHelpers.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/TextHelpers.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/ui/DatabaseOpenReport.h"
#include "templates/GridExport.h"
#include "templates/ui/GridPrinterDialog.h"

namespace {

// Each cell's value kept apart from its text: the plain double in numeric columns, the shown text
// otherwise. Export and currentValue read it.
constexpr int kRawRole = Qt::UserRole + 1;
// Set on column 0 only, from the extra value the query returns after the last column; it is
// compared with totalRowId_ to find the total row.
constexpr int kRowIdRole = Qt::UserRole + 2;

// The width a list page in `orientation` offers its columns, in twips.
int pageWidthTwips(ListOrientation orientation) {
    // Measurement system "1" selects Letter paper, anything else A4. Points times 20 give twips,
    // so a printable width of 500 points is 10000 twips.
    const QPageSize paper(state().locale.measurementSystem == QLatin1String("1") ? QPageSize::Letter
                                                                                 : QPageSize::A4);
    const QPageLayout layout = ListPageLayout(
        paper,
        orientation == ListOrientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
        state().locale.measurementSystem);
    return qRound(layout.paintRect(QPageLayout::Point).width() * 20);
}

}  // namespace

ReportWindow::ReportWindow(Setup setup, QWidget* parent)
    : QWidget(parent, Qt::Window), setup_(std::move(setup)) {
    OpenDatabaseOrReport(db_, CurrentClientDatabase());
}

ReportWindow::~ReportWindow() = default;

QPushButton* ReportWindow::makeButton(const QString& text, const char* objectName,
                                      QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    return b;
}

QRadioButton* ReportWindow::makeOption(int textNumber, const char* objectName, QWidget* parent) {
    auto* button = new QRadioButton(GetText(textNumber), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    return button;
}

// Numbers are right-aligned, centred columns centred, all others left; the grid and the print
// table both use this.
Qt::Alignment ReportWindow::alignmentOf(int column) const {
    const ReportColumn& def = setup_.columns.at(column);
    if (def.number)
        return Qt::AlignRight | Qt::AlignVCenter;
    if (def.centred)
        return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QTableView* ReportWindow::createGrid(const QString& objectName) {
    const int count = int(setup_.columns.size());
    model_ = new QStandardItemModel(0, count, this);
    for (int c = 0; c < count; ++c)
        model_->setHeaderData(c, Qt::Horizontal, ReportColumnHeading(setup_.columns[c]));
    grid_ = new QTableView(this);
    grid_->setObjectName(objectName);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // A heading click re-sorts by that column, and a change of current row updates the details
    // command.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &ReportWindow::sortBy);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ReportWindow::rowChanged);
    return grid_;
}

// A frame with the choice of all or the selected rows and its OK command.
QGroupBox* ReportWindow::choiceFrame(int title, const char* allName, const char* markedName,
                                     const char* commandName, QRadioButton*& marked,
                                     void (ReportWindow::*command)()) {
    auto* frame = new QGroupBox(GetText(title), this);
    auto* all = makeOption(3301, allName, frame);
    // marked is passed by reference, so the print and export frames leave their "selected" option
    // in optDruckenMarkiert_ or optExportMarkiert_ for printTable and exportTable. The "all"
    // option starts checked.
    marked = makeOption(3302, markedName, frame);
    all->setChecked(true);
    auto* ok = makeButton(GetText(Text::OK), commandName, frame);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(all);
    layout->addWidget(marked);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, command);
    return frame;
}

QGroupBox* ReportWindow::createPrintFrame() {
    return choiceFrame(105, "optDruckenAlle", "optDruckenMarkiert", "cmdDrucken",
                       optDruckenMarkiert_, &ReportWindow::print);
}

QGroupBox* ReportWindow::createExportFrame() {
    return choiceFrame(2852, "optExportAlle", "optExportMarkiert", "cmdExport", optExportMarkiert_,
                       &ReportWindow::exportList);
}

QPushButton* ReportWindow::createDetailsButton(int textNumber, const char* objectName) {
    cmdDetails_ = makeButton(GetText(textNumber), objectName, this);
    connect(cmdDetails_, &QPushButton::clicked, this, [this] { openDetails(); });
    // A double click opens details only while the command is enabled. This means the total row and
    // rows that detailsAllowed refuses cannot be opened this way either.
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (cmdDetails_->isEnabled())
            openDetails();
    });
    return cmdDetails_;
}

void ReportWindow::sortBy(int column) {
    if (column < 0 || column >= setup_.columns.size())
        return;
    // The order clause is built from the clicked column together with the key column. The list is
    // then reloaded with the current row's key so the same record stays current.
    orderBy_ = ReportOrderClause(setup_.columns[column], setup_.columns[setup_.keyColumn]);
    showRows(currentValue(setup_.keyColumn));
}

void ReportWindow::showRows(const QString& key) {
    model_->removeRows(0, model_->rowCount());
    const ReportColumn& keyColumn = setup_.columns[setup_.keyColumn];
    const QString keyField = QString::fromLatin1(keyColumn.field);
    // Order precedence: a heading the user clicked, then the setup's first order, then the key
    // field ignoring case.
    const ReportQuery select = ReportRowsQuery(setup_.table, setup_.columns,
                                               !orderBy_.isEmpty() ? orderBy_
                                               : !setup_.firstOrder.isEmpty()
                                                   ? setup_.firstOrder
                                                   : keyField + QStringLiteral(" COLLATE UNOCASE"),
                                               totalRowId_);
    QSqlQuery rows = db_.query(select.sql, select.values);
    const int count = int(setup_.columns.size());
    int current = -1;
    while (rows.next()) {
        QList<QStandardItem*> cells;
        for (int c = 0; c < count; ++c) {
            const QVariant value = rows.value(c);
            const ReportColumn& column = setup_.columns[c];
            QStandardItem* cell = nullptr;
            if (column.number) {
                // Numeric cells show a formatted amount but keep the plain double as their raw
                // value, so export writes the number and not the formatted text.
                cell = new QStandardItem(AmountText(Amount::fromDouble(value.toDouble())));
                cell->setData(value.toDouble(), kRawRole);
            } else {
                const QString text =
                    column.date ? TodayText(QDate::fromString(value.toString(), Qt::ISODate),
                                            state().locale)
                                : value.toString();
                cell = new QStandardItem(text);
                cell->setData(text, kRawRole);
            }
            cell->setTextAlignment(alignmentOf(c));
            cells.append(cell);
        }
        cells[0]->setData(rows.value(count), kRowIdRole);
        decorateRow(cells, rows);
        // Only the first row whose key matches, ignoring case, becomes current. With no match or
        // an empty key the first row is selected.
        if (current < 0 && !key.isEmpty() &&
            rows.value(setup_.keyColumn).toString().compare(key, Qt::CaseInsensitive) == 0)
            current = model_->rowCount();
        model_->appendRow(cells);
    }
    if (model_->rowCount() > 0)
        grid_->selectRow(qMax(0, current));
    grid_->scrollTo(model_->index(qMax(0, current), 0));
    // Run once at the end so the details command fits the refilled list, an empty list included.
    rowChanged();
}

// Adds nothing to the row here; the cells stay as built.
void ReportWindow::decorateRow(QList<QStandardItem*>&, const QSqlQuery&) {}

void ReportWindow::currentRowChanged() {}

bool ReportWindow::detailsAllowed() const {
    return true;
}

QString ReportWindow::printTitle() const {
    return windowTitle();
}

bool ReportWindow::currentIsTotalRow() const {
    const QModelIndex current = grid_->currentIndex();
    // A negative totalRowId_ means the list has no total row.
    return current.isValid() && totalRowId_ >= 0 &&
           model_->index(current.row(), 0).data(kRowIdRole).toLongLong() == totalRowId_;
}

void ReportWindow::rowChanged() {
    if (cmdDetails_) {
        cmdDetails_->setEnabled(grid_->currentIndex().isValid() && !currentIsTotalRow() &&
                                detailsAllowed());
    }
    currentRowChanged();
}

void ReportWindow::sizeToColumns() {
    grid_->resizeColumnsToContents();
    // Width: the columns sized to their contents, plus the row header, both frame edges, a
    // vertical scroll bar and the layout margins.
    int width = grid_->verticalHeader()->width() + 2 * grid_->frameWidth() +
                grid_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < model_->columnCount(); ++c)
        width += grid_->columnWidth(c);
    const QMargins margins = layout()->contentsMargins();
    width += margins.left() + margins.right();
    // Every row in view: the window's other parts plus the grid's heading and rows.
    int rows = grid_->horizontalHeader()->sizeHint().height() + 2 * grid_->frameWidth() +
               grid_->horizontalScrollBar()->sizeHint().height();
    for (int r = 0; r < model_->rowCount(); ++r)
        rows += grid_->rowHeight(r);
    // The height keeps what the rest of the window wants and replaces the grid's own size hint
    // with the height of all its rows. The width never drops below the window's size hint.
    const int height = sizeHint().height() - grid_->sizeHint().height() + rows;
    RememberWindowSize(this, QSize(qMax(width, sizeHint().width()), height));
}

QString ReportWindow::currentValue(int column) const {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return {};
    // Reads the raw value, so a numeric column gives the plain number and not the shown amount.
    return model_->index(current.row(), column).data(kRawRole).toString();
}

void ReportWindow::showDatabaseError() {
    ShowMessage(db_.errorText(), MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
}

ListPrintTable ReportWindow::tableOf(bool selectedOnly, bool rawValues) const {
    ListPrintTable table;
    for (int c = 0; c < model_->columnCount(); ++c) {
        table.columns.append({ReportColumnHeading(setup_.columns[c]),
                              PixelsToTwips(grid_->columnWidth(c)),
                              alignmentOf(c) & Qt::AlignHorizontal_Mask});
    }
    QList<int> rows;
    if (selectedOnly) {
        for (const QModelIndex& index : grid_->selectionModel()->selectedRows())
            rows.append(index.row());
        // Sorting puts the selected rows in grid order, whatever order they were selected in.
        std::sort(rows.begin(), rows.end());
    } else {
        for (int r = 0; r < model_->rowCount(); ++r)
            rows.append(r);
    }
    for (int r : rows) {
        QVariantList values;
        for (int c = 0; c < model_->columnCount(); ++c) {
            const QModelIndex index = model_->index(r, c);
            values.append(rawValues ? index.data(kRawRole) : index.data(Qt::DisplayRole));
        }
        table.rows.append(values);
    }
    return table;
}

// Printed columns are as wide as their longest text in the print fonts; when that is wider
// than the page, the narrowable columns give up the excess so that every column reaches the
// paper.
void ReportWindow::fitPrintWidths(ListPrintTable& table) const {
    // Measured at printer resolution: screen metrics would misjudge the printed widths.
    constexpr int kDpi = 1200;
    // A one-pixel image set to 1200 dots per inch serves as the measuring device.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(kDpi / 0.0254));
    device.setDotsPerMeterY(qRound(kDpi / 0.0254));
    const GridPrintJob job = printJob();
    QFont headingFont = job.rowFont;
    headingFont.setPointSize(10);
    headingFont.setBold(true);
    const QFontMetricsF headings(headingFont, &device);
    const QFontMetricsF cells(job.rowFont, &device);
    const int padding = 120;
    const int page = pageWidthTwips(setup_.orientation);
    int total = 0;
    QList<int> valueWidths;  // what the column's values need, without its heading
    for (int c = 0; c < table.columns.size(); ++c) {
        qreal widest = 0;
        for (const QVariantList& row : table.rows)
            widest = qMax(widest, cells.horizontalAdvance(ListPrintValueText(row.at(c))));
        // Device pixels become twips at 1440 per inch: text 600 pixels wide at 1200 dpi is 720
        // twips, and 120 padding makes 840. valueWidths leaves the heading out, so the second pass
        // knows how much each heading adds.
        valueWidths.append(qCeil(widest * 1440 / kDpi) + padding);
        widest = qMax(widest, headings.horizontalAdvance(table.columns[c].heading));
        table.columns[c].widthTwips = qCeil(widest * 1440 / kDpi) + padding;
        total += table.columns[c].widthTwips;
    }
    int excess = total - page;
    int narrowable = 0;
    for (int c : setup_.narrowableColumns)
        narrowable += table.columns[c].widthTwips;
    if (excess <= 0)
        return;
    const int minimum = 1440;
    for (int c : setup_.narrowableColumns) {
        ListPrintColumn& column = table.columns[c];
        // Each narrowable column gives up a share of the excess in proportion to its width, plus
        // one twip against rounding down, but no column drops below 1440 twips. Example: an excess
        // of 1000 over columns of 3000 and 2000 takes 601 and 401, leaving 2399 and 1599.
        const int share = narrowable > 0 ? excess * column.widthTwips / narrowable + 1 : 0;
        const int narrowed = qMax(minimum, column.widthTwips - share);
        // total follows the width actually given up, which the 1440 floor can keep below the
        // share.
        total -= column.widthTwips - narrowed;
        column.widthTwips = narrowed;
    }
    // Still too wide: columns whose heading is wider than their values give up the
    // difference, the heading then shown cut, so that every value reaches the paper.
    excess = total - page;
    int spare = 0;
    for (int c = 0; c < table.columns.size(); ++c)
        spare += qMax(0, table.columns[c].widthTwips - valueWidths[c]);
    if (excess <= 0 || spare <= 0)
        return;
    for (int c = 0; c < table.columns.size(); ++c) {
        const int columnSpare = qMax(0, table.columns[c].widthTwips - valueWidths[c]);
        // Each column gives up at most its heading surplus, shared in proportion to that surplus.
        // When all surpluses together are smaller than the excess, the table stays wider than the
        // page.
        table.columns[c].widthTwips -= qMin(columnSpare, excess * columnSpare / spare + 1);
    }
}

ListPrintTable ReportWindow::printTable() const {
    // Printing uses the shown texts and then fits the widths to the page; export keeps the grid
    // widths and takes the raw values.
    ListPrintTable table = tableOf(optDruckenMarkiert_->isChecked(), false);
    fitPrintWidths(table);
    return table;
}

ListPrintTable ReportWindow::exportTable() const {
    return tableOf(optExportMarkiert_->isChecked(), true);
}

GridPrintJob ReportWindow::printJob() const {
    GridPrintJob job;
    job.title = printTitle();
    job.headerFontSize = 10;
    return job;
}

void ReportWindow::print() {
    PrintGridWithDialog(this, printTable(), printJob(), setup_.orientation);
}

void ReportWindow::exportList() {
    FileDialogRequest request;
    request.title = StripAmpersands(GetText(Text::Export2852));
    request.directory = CurrentDataFolder();
    request.fileName = setup_.exportFileName;
    request.filters = {QStringLiteral("Text (*.txt)"), QStringLiteral("(*.*)")};
    const QString path = DialogService::instance().saveFileName(request);
    if (path.isEmpty())
        return;
    GridExportOptions options;
    options.delimiter = QStringLiteral("\t");
    const GridExportResult result = ExportGrid(path, exportTable(), options);
    if (!result.ok) {
        ShowMessage(result.message, MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Error));
        return;
    }
    ShowMessage(GetText(Text::DataHasBeenExported), MsgButtons::Ok, MsgIcon::Information,
                GetText(Text::Information));
    // After a successful export the window closes; after a failed one it stays open with the error
    // shown.
    close();
}

void ReportWindow::closeEvent(QCloseEvent* event) {
    // Closing the window empties its work table in the client database, but only when the database
    // is open.
    if (db_.isOpen())
        ClearWorkTable(db_, setup_.table);
    event->accept();
}
