/*
 * Builds and drives the window shared by the sales analyses. buildWidgets lays out the grid
 * (beside a chart in a splitter for a summary), the period fields, the posted-only box, the print
 * and export frames and the buttons, and sizes the window. run reads and checks the period, asks
 * the subclass's build to fill the work table and shows the result. The print and export frames
 * and the chart are enabled only when there are rows. shownFilter_ holds the period of what is
 * shown, and the captions and print title read it rather than the fields. buildWidgets must come
 * before run, which uses the widgets it makes.
 */
#include "analyses/ui/SalesWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "analyses/ui/SalesChart.h"
#include "core/CursorGuard.h"
#include "core/DateText.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextHelpers.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ListFilter.h"
#include "platform/Help.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"

namespace {

// Text numbers for the save-chart command and the failure message.
constexpr int kSaveChartText = 565;
constexpr int kChartNotSavedText = 566;
// The room the chart takes beside the grid when the screen has it, in pixels.
constexpr int kChartWidth = 460;

}  // namespace

// Only stores the layout data; the widgets are made later by buildWidgets.
SalesWindow::SalesWindow(Setup setup, QList<int> columnTwips, int detailsText,
                         const char* detailsName, int helpTopic, QWidget* parent)
    : ReportWindow(std::move(setup), parent),
      columnTwips_(std::move(columnTwips)),
      detailsText_(detailsText),
      detailsName_(detailsName),
      helpTopic_(helpTopic) {}

void SalesWindow::buildWidgets(const SalesFilter& preset, int chartTitle) {
    createGrid(QStringLiteral("grdSales"));
    // The column widths of the layout, widened where a heading needs more ("Verkaufserlös
    // ohne MwSt" would otherwise show only its middle).
    const QHeaderView* header = grid_->horizontalHeader();
    // Each column takes its layout width or its heading's size hint, whichever is wider.
    for (int c = 0; c < columnTwips_.size(); ++c)
        grid_->setColumnWidth(c, qMax(TwipsToPixels(columnTwips_[c]), header->sectionSizeHint(c)));
    // The grid and its caption stay hidden until a run yields rows.
    grid_->hide();
    lblCaption_ = new QLabel(this);
    lblCaption_->setObjectName(QStringLiteral("lblCaption"));
    lblCaption_->hide();

    auto* lblVon = new QLabel(GetText(Text::InvoicesCreditNotes), this);
    txtVon_ = new QLineEdit(this);
    txtVon_->setObjectName(QStringLiteral("txtVon"));
    auto* lblBis = new QLabel(GetText(Text::To), this);
    txtBis_ = new QLineEdit(this);
    txtBis_->setObjectName(QStringLiteral("txtBis"));
    for (QLineEdit* field : {txtVon_, txtBis_}) {
        // Wide enough for a date in the shape "00.00.00000" plus 16 pixels. The filter lets
        // eventFilter select the whole text on focus.
        field->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
        field->installEventFilter(this);
    }
    lblVon->setBuddy(txtVon_);
    lblBis->setBuddy(txtBis_);
    // An invalid preset date leaves its field empty, so run rejects it until the user types one.
    if (preset.from.isValid())
        txtVon_->setText(TodayText(preset.from, state().locale));
    if (preset.to.isValid())
        txtBis_->setText(TodayText(preset.to, state().locale));
    chkVerbucht_ = new QCheckBox(GetText(Text::IncludePostedInvoicesCreditNotes), this);
    chkVerbucht_->setObjectName(QStringLiteral("chkVerbucht"));
    chkVerbucht_->setChecked(preset.postedOnly);
    auto* cmdOK = makeButton(GetText(Text::OK), "cmdOK", this);
    connect(cmdOK, &QPushButton::clicked, this, &SalesWindow::run);

    auto* period = new QHBoxLayout;
    period->addWidget(lblVon);
    period->addWidget(txtVon_);
    period->addWidget(lblBis);
    period->addWidget(txtBis_);
    period->addSpacing(12);
    period->addWidget(chkVerbucht_);
    period->addStretch();
    period->addWidget(cmdOK);

    framePrint_ = createPrintFrame();
    frameExport_ = createExportFrame();
    // Printing and exporting stay off until a run shows rows.
    framePrint_->setEnabled(false);
    frameExport_->setEnabled(false);
    auto* frames = new QHBoxLayout;
    frames->addWidget(framePrint_);
    frames->addWidget(frameExport_);
    frames->addStretch();

    auto* buttons = new QHBoxLayout;
    // Only with a text number above 0 is there a details command; it starts disabled.
    if (detailsText_ > 0) {
        QPushButton* details = createDetailsButton(detailsText_, detailsName_);
        details->setEnabled(false);
        buttons->addWidget(details);
    }
    // Without a chart title, chart_ and cmdDiagramm_ stay null; run, printJob and saveChart check
    // chart_ before using either.
    if (chartTitle > 0) {
        chart_ = new SalesChart(chartTitle, this);
        chart_->hide();
        cmdDiagramm_ = makeButton(GetText(kSaveChartText), "cmdDiagramm", this);
        cmdDiagramm_->setEnabled(false);
        connect(cmdDiagramm_, &QPushButton::clicked, this, &SalesWindow::saveChart);
        buttons->addWidget(cmdDiagramm_);
    }
    buttons->addStretch();
    auto* cmdSchliessen = makeButton(GetText(Text::Close101), "cmdSchliessen", this);
    connect(cmdSchliessen, &QPushButton::clicked, this, &SalesWindow::close);
    buttons->addWidget(cmdSchliessen);
    auto* cmdHilfe = makeButton(GetText(Text::Help30), "cmdHilfe", this);
    connect(cmdHilfe, &QPushButton::clicked, this, [this] { ShowHelp(helpTopic_); });
    buttons->addWidget(cmdHilfe);
    AddHelpKey(this, helpTopic_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption_);
    if (chart_) {
        // The chart beside the grid; the user may give either more room.
        auto* beside = new QSplitter(Qt::Horizontal, this);
        beside->setObjectName(QStringLiteral("splSales"));
        // Neither the grid nor the chart can be dragged down to nothing.
        beside->setChildrenCollapsible(false);
        beside->addWidget(grid_);
        beside->addWidget(chart_);
        beside->setStretchFactor(0, 3);
        beside->setStretchFactor(1, 2);
        layout->addWidget(beside, 1);
    } else {
        layout->addWidget(grid_, 1);
    }
    layout->addStretch();
    layout->addLayout(period);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    // Set to the preset so the captions show the preset period before the first run.
    shownFilter_ = preset;
    showCaptions();

    // As wide as the columns (and the chart) and as high as the screen less a margin.
    int width = 750 + 200;
    for (int twips : columnTwips_)
        width += twips;
    width = TwipsToPixels(width) + (chart_ ? kChartWidth : 0);
    const QScreen* screen = this->screen();
    const int height = screen ? screen->availableGeometry().height() - TwipsToPixels(850) : 600;
    if (screen)
        width = qMin(width, screen->availableGeometry().width() - TwipsToPixels(400));
    RememberWindowSize(this, QSize(width, qMax(height, 400)));
}

// With a closed database both dates stay invalid, and the fields open empty.
SalesFilter SalesWindow::firstToLastDocument() {
    SalesFilter preset;
    if (db_.isOpen()) {
        const SalesPeriod period = DefaultSalesPeriod(db_);
        preset.from = period.first;
        preset.to = period.last;
    }
    return preset;
}

// The window frees itself when closed and blocks the rest of the program while open. It is shown
// before it runs, so it is on screen while the work table is filled.
void SalesWindow::openDetailWindow(SalesWindow* details) {
    details->setAttribute(Qt::WA_DeleteOnClose);
    details->setWindowModality(Qt::ApplicationModal);
    details->show();
    details->run();
}

bool SalesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The selection is made on the next pass of the event loop, after the focus change has
        // been handled.
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    return ReportWindow::eventFilter(watched, event);
}

bool SalesWindow::run() {
    SalesFilter filter;
    filter.from = ParseDateText(txtVon_->text().trimmed(), state().locale);
    filter.to = ParseDateText(txtBis_->text().trimmed(), state().locale);
    filter.postedOnly = chkVerbucht_->isChecked();
    // From is checked before To, so the cursor goes to the first faulty field.
    for (QLineEdit* field : {txtVon_, txtBis_}) {
        if (!ParseDateText(field->text().trimmed(), state().locale).isValid()) {
            ShowMessage(GetText(Text::ErrorDate), MsgButtons::Ok, MsgIcon::Exclamation,
                        GetText(Text::Error));
            field->setFocus();
            return false;
        }
    }
    // With a closed database nothing is built and no message is shown.
    if (!db_.isOpen())
        return false;
    SalesRun result;
    {
        BusyCursor busy;
        result = build(db_, filter);
    }
    if (!result.ok) {
        showDatabaseError();
        return false;
    }
    // Updated only after a successful build, so a failed run leaves the captions with the previous
    // period.
    shownFilter_ = filter;
    // The total row's rowid, -1 when the table has none.
    setTotalRow(result.totalRowId);
    showRows(QString());
    showCaptions();
    // An empty result hides the grid, its caption and the chart, and disables printing, exporting
    // and saving the chart.
    const bool shown = model_->rowCount() > 0;
    grid_->setVisible(shown);
    lblCaption_->setVisible(shown);
    framePrint_->setEnabled(shown);
    frameExport_->setEnabled(shown);
    if (chart_) {
        chart_->showRun(result);
        chart_->setVisible(shown);
        cmdDiagramm_->setEnabled(shown);
    }
    return true;
}

GridPrintJob SalesWindow::printJob() const {
    GridPrintJob job = ReportWindow::printJob();
    // isVisibleTo ignores whether this window itself is shown; a chart hidden after an empty run
    // is not printed.
    if (chart_ && chart_->isVisibleTo(this))
        job.figures.append(chart_->image());
    return job;
}

void SalesWindow::saveChart() {
    if (!chart_)
        return;
    FileDialogRequest request;
    // The dialog's title is the command's text with its ampersands and "..." removed.
    request.title = StripAmpersands(GetText(kSaveChartText)).remove(QStringLiteral("..."));
    request.directory = CurrentDataFolder();
    request.fileName =
        QFileInfo(setup().exportFileName).completeBaseName() + QStringLiteral(".png");
    request.filters = {QStringLiteral("PNG (*.png)")};
    QString path = DialogService::instance().saveFileName(request);
    if (path.isEmpty())
        return;
    // A name typed without a suffix gets ".png".
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    if (!chart_->savePng(path))
        ShowMessage(
            GetText(kChartNotSavedText) + QStringLiteral("\n") + QDir::toNativeSeparators(path),
            MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Error));
}

void SalesWindow::showCaptions() {
    QString caption = captionBase();
    if (shownFilter_.postedOnly)
        caption += QStringLiteral(" - ") + GetText(Text::Posted);
    // printTitle reads windowTitle(), so the title must be set before the grid's caption.
    setWindowTitle(caption);
    lblCaption_->setText(printTitle());
}

QString SalesWindow::printTitle() const {
    return windowTitle() + QLatin1Char(' ') + TodayText(shownFilter_.from, state().locale) +
           QStringLiteral(" - ") + TodayText(shownFilter_.to, state().locale);
}
