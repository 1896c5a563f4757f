/*
 * Builds the start page: a chart of monthly revenue for this and last year, a box of unposted
 * documents, a box of items short of stock and a list of recent documents. refresh reads all of it
 * into figures_ from the current client's database, and showFigures fills every widget from that
 * one struct. applyTexts, palette changes and refresh all lead back there. Buttons and
 * double-clicks are only passed on as signals. A document change marks the page stale; it is
 * refreshed once, later in the event loop or when it is next shown.
 */
#include "app/ui/StartPage.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/DateText.h"
#include "core/DocumentChanges.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/ScaleTexts.h"
#include "core/TextHelpers.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/DocumentTypes.h"
#include "masterdata/ItemStock.h"
#include "platform/ui/ChartStyle.h"
#include "store/DataLocations.h"

namespace {

constexpr int kRevenuePerMonthText = 570;
constexpr int kUnpostedText = 571;
constexpr int kUnpostedCountText = 572;
constexpr int kShortItemsText = 574;
constexpr int kShortCountText = 575;
constexpr int kRecentText = 577;

// Turns a text-table entry into a column header. StripAmpersands runs first, then trimming, then
// one trailing colon is dropped.
QString withoutColon(int text) {
    QString heading = StripAmpersands(GetText(text)).trimmed();
    if (heading.endsWith(QLatin1Char(':')))
        heading.chop(1);
    return heading;
}

// Read-only grids that select single whole rows and show no row numbers. Each row is one font
// height plus 6 pixels high, which the recent list's minimum height is also computed from.
QTableWidget* smallGrid(const char* objectName, int columns, QWidget* parent) {
    auto* grid = new QTableWidget(0, columns, parent);
    grid->setObjectName(QString::fromLatin1(objectName));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->setAlternatingRowColors(true);
    return grid;
}

// Numbers are right-aligned, text left-aligned, both centred vertically.
QTableWidgetItem* cell(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

}  // namespace

StartPage::StartPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StartPage"));
    // The chart is created once; showChart clears and rebuilds its contents each time.
    chart_ = new QChartView(new QChart, this);
    chart_->setObjectName(QStringLiteral("chtUmsatz"));
    chart_->setRenderHint(QPainter::Antialiasing);
    chart_->setMinimumSize(360, 260);
    chart_->chart()->legend()->setAlignment(Qt::AlignBottom);
    // Transparent so the main window's background shows around the chart.
    chart_->setStyleSheet(QStringLiteral("background: transparent"));

    frameUnposted_ = new QGroupBox(this);
    lblUnposted_ = new QLabel(frameUnposted_);
    lblUnposted_->setObjectName(QStringLiteral("lblUnposted"));
    cmdVerbuchen_ = new QPushButton(frameUnposted_);
    cmdVerbuchen_->setObjectName(QStringLiteral("cmdVerbuchen"));
    // The page neither posts nor reports by itself; the buttons only emit the page's signals.
    connect(cmdVerbuchen_, &QPushButton::clicked, this, &StartPage::postingRequested);
    auto* unposted = new QHBoxLayout(frameUnposted_);
    unposted->addWidget(lblUnposted_, 1);
    unposted->addWidget(cmdVerbuchen_);

    frameStock_ = new QGroupBox(this);
    lblStock_ = new QLabel(frameStock_);
    lblStock_->setObjectName(QStringLiteral("lblStock"));
    grdStock_ = smallGrid("grdStock", 4, frameStock_);
    cmdInventar_ = new QPushButton(frameStock_);
    cmdInventar_->setObjectName(QStringLiteral("cmdInventar"));
    connect(cmdInventar_, &QPushButton::clicked, this, &StartPage::inventoryRequested);
    auto* stock = new QGridLayout(frameStock_);
    stock->addWidget(lblStock_, 0, 0);
    stock->addWidget(cmdInventar_, 0, 1);
    stock->addWidget(grdStock_, 1, 0, 1, 2);

    frameRecent_ = new QGroupBox(this);
    grdRecent_ = smallGrid("grdRecent", 5, frameRecent_);
    connect(grdRecent_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        // Grid rows follow the order of figures_.recent, so the row is also the index into it; the
        // bounds check drops any row outside the figures.
        if (row >= 0 && row < figures_.recent.size())
            emit documentRequested(figures_.recent[row].number);
    });
    auto* recent = new QVBoxLayout(frameRecent_);
    recent->addWidget(grdRecent_);

    auto* side = new QVBoxLayout;
    side->addWidget(frameUnposted_);
    side->addWidget(frameStock_, 1);
    // The chart sits top left, the unposted and stock boxes are stacked to its right and recent
    // documents run across the bottom. Columns and rows share the space 3 to 2.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(chart_, 0, 0);
    layout->addLayout(side, 0, 1);
    layout->addWidget(frameRecent_, 1, 0, 1, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    layout->setRowStretch(0, 3);
    layout->setRowStretch(1, 2);
    // Texts are set before any figures are read, so this first showFigures shows the default,
    // empty figures.
    applyTexts();
    // Saving, posting and deleting tell it; several changes in one go read the figures once.
    connect(&DocumentChanges::instance(), &DocumentChanges::changed, this, [this] {
        stale_ = true;
        // A zero-time single shot runs after the current burst of signals. The first run refreshes
        // and clears stale_, so later ones find it false and do nothing. While the page is hidden
        // stale_ stays set, and showEvent picks it up.
        QTimer::singleShot(0, this, [this] {
            if (stale_ && isVisible())
                refresh();
        });
    });
}

void StartPage::showEvent(QShowEvent* event) {
    // Catches changes made while the page was hidden, so it is current when it appears.
    if (stale_)
        refresh();
    QWidget::showEvent(event);
}

void StartPage::applyTexts() {
    frameUnposted_->setTitle(GetText(kUnpostedText));
    cmdVerbuchen_->setText(GetText(Text::PostTransactions) + QStringLiteral("..."));
    frameStock_->setTitle(GetText(kShortItemsText));
    cmdInventar_->setText(GetText(Text::InventoryReport) + QStringLiteral("..."));
    frameRecent_->setTitle(GetText(kRecentText));
    grdStock_->setHorizontalHeaderLabels(
        {withoutColon(1386), withoutColon(1201), withoutColon(1162), withoutColon(3330)});
    grdRecent_->setHorizontalHeaderLabels({withoutColon(1444), withoutColon(2860),
                                           withoutColon(1364), withoutColon(1087),
                                           withoutColon(1428)});
    // Redraws with the new texts, chart title and month names included, without reading the
    // database again.
    showFigures();
}

bool StartPage::refresh() {
    // Cleared before the read, so any change after it marks the page stale anew.
    stale_ = false;
    Database db;
    // Reset first, so when the database does not open the page shows empty figures rather than the
    // previous client's.
    figures_ = StartFigures{};
    if (db.open(CurrentClientDatabase()))
        figures_ = ReadStartFigures(db, QDate::currentDate(), ClientKeepsStock());
    showFigures();
    // The result is the figures' own ok flag, the default one when the database could not be
    // opened.
    return figures_.ok;
}

void StartPage::changeEvent(QEvent* event) {
    // Colours are taken from the palette when the chart is built, so a palette change rebuilds it.
    if (event->type() == QEvent::PaletteChange)
        showChart();
    QWidget::changeEvent(event);
}

void StartPage::showChart() {
    QChart* chart = chart_->chart();
    ClearChart(chart);
    chart->setTitle(GetText(kRevenuePerMonthText));
    // Each bar set is named by its year number; last year's is one less than figures_.year.
    auto* last = new QBarSet(QString::number(figures_.year - 1));
    auto* current = new QBarSet(QString::number(figures_.year));
    // Last year's bars use the same colour at alpha 110 of 255, so this year's stand out.
    QColor lastColour = RevenueColour(palette());
    lastColour.setAlpha(110);
    last->setColor(lastColour);
    last->setBorderColor(lastColour);
    current->setColor(RevenueColour(palette()));
    current->setBorderColor(RevenueColour(palette()));
    QStringList months;
    // Both bounds start at 0, so the value range always includes zero. A month with a negative
    // total, for example -150, moves low to -150.
    double low = 0;
    double high = 0;
    for (int m = 0; m < 12; ++m) {
        months.append(MonthName(m + 1));
        // Index m holds month m + 1, the number MonthName takes.
        const double before = figures_.lastYear[m].toDouble();
        const double now = figures_.thisYear[m].toDouble();
        last->append(before);
        current->append(now);
        low = std::min({low, before, now});
        high = std::max({high, before, now});
    }
    auto* bars = new QBarSeries;
    bars->append(last);
    bars->append(current);
    AddBars(chart, bars, months, Qt::AlignBottom, low, high);
    StyleChart(chart, palette());
    // The page lies on the main window's background: the chart lets it show through.
    chart->setBackgroundVisible(false);
}

void StartPage::showFigures() {
    showChart();
    lblUnposted_->setText(GetText(kUnpostedCountText)
                              .arg(figures_.unpostedCount)
                              .arg(AmountText(figures_.unpostedTotal)));
    // Posting is offered only when there is at least one unposted document.
    cmdVerbuchen_->setEnabled(figures_.unpostedCount > 0);

    // The whole stock box is hidden for a client that keeps no stock.
    frameStock_->setVisible(figures_.stockKept);
    lblStock_->setText(GetText(kShortCountText).arg(figures_.shortCount));
    // Rows are rebuilt from scratch on every call.
    grdStock_->setRowCount(0);
    for (const ShortItem& item : figures_.shortItems) {
        const int row = grdStock_->rowCount();
        grdStock_->insertRow(row);
        grdStock_->setItem(row, 0, cell(item.number));
        grdStock_->setItem(row, 1, cell(item.description));
        grdStock_->setItem(row, 2, cell(QuantityText(item.stock), true));
        grdStock_->setItem(row, 3, cell(QuantityText(item.minimum), true));
    }
    grdStock_->resizeColumnsToContents();
    // The description gives way, so that the numbers stay in sight without scrolling sideways.
    grdStock_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    grdRecent_->setRowCount(0);
    for (const RecentDocument& document : figures_.recent) {
        const int row = grdRecent_->rowCount();
        grdRecent_->insertRow(row);
        // An unknown type code gives no rule and leaves the type column empty.
        const DocumentTypeRule* rule = DocumentTypeRuleFor(document.typeCode);
        grdRecent_->setItem(row, 0, cell(QString::number(document.number), true));
        grdRecent_->setItem(row, 1, cell(rule ? GetText(rule->nameText) : QString()));
        grdRecent_->setItem(row, 2, cell(TodayText(document.date, state().locale)));
        grdRecent_->setItem(row, 3, cell(document.name));
        grdRecent_->setItem(row, 4, cell(AmountText(document.total), true));
    }
    grdRecent_->resizeColumnsToContents();
    grdRecent_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // Room for every recent document: the list is short and should not scroll.
    grdRecent_->setMinimumHeight(grdRecent_->horizontalHeader()->sizeHint().height() +
                                 grdRecent_->verticalHeader()->defaultSectionSize() *
                                     grdRecent_->rowCount() +
                                 2 * grdRecent_->frameWidth());
}
