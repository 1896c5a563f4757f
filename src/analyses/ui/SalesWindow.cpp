#include "analyses/ui/SalesWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CursorGuard.h"
#include "core/DateText.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ListFilter.h"
#include "platform/Help.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"

SalesWindow::SalesWindow(Setup setup, QList<int> columnTwips, int detailsText,
                         const char* detailsName, int helpTopic, QWidget* parent)
    : ReportWindow(std::move(setup), parent),
      columnTwips_(std::move(columnTwips)),
      detailsText_(detailsText),
      detailsName_(detailsName),
      helpTopic_(helpTopic) {}

void SalesWindow::buildWidgets(const SalesFilter& preset) {
    createGrid(QStringLiteral("grdSales"));
    // The column widths of the layout, widened where a heading needs more ("Verkaufserlös
    // ohne MwSt" would otherwise show only its middle).
    const QHeaderView* header = grid_->horizontalHeader();
    for (int c = 0; c < columnTwips_.size(); ++c)
        grid_->setColumnWidth(c, qMax(TwipsToPixels(columnTwips_[c]), header->sectionSizeHint(c)));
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
        field->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
        field->installEventFilter(this);
    }
    lblVon->setBuddy(txtVon_);
    lblBis->setBuddy(txtBis_);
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
    framePrint_->setEnabled(false);
    frameExport_->setEnabled(false);
    auto* frames = new QHBoxLayout;
    frames->addWidget(framePrint_);
    frames->addWidget(frameExport_);
    frames->addStretch();

    auto* buttons = new QHBoxLayout;
    if (detailsText_ > 0) {
        QPushButton* details = createDetailsButton(detailsText_, detailsName_);
        details->setEnabled(false);
        buttons->addWidget(details);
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
    layout->addWidget(grid_, 1);
    layout->addStretch();
    layout->addLayout(period);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    shownFilter_ = preset;
    showCaptions();

    // As wide as the columns and as high as the screen less a margin.
    int width = 750 + 200;
    for (int twips : columnTwips_)
        width += twips;
    const QScreen* screen = this->screen();
    const int height = screen ? screen->availableGeometry().height() - TwipsToPixels(850) : 600;
    RememberWindowSize(this, QSize(TwipsToPixels(width), qMax(height, 400)));
}

SalesFilter SalesWindow::firstToLastDocument() {
    SalesFilter preset;
    if (db_.isOpen()) {
        const SalesPeriod period = DefaultSalesPeriod(db_);
        preset.from = period.first;
        preset.to = period.last;
    }
    return preset;
}

void SalesWindow::openDetailWindow(SalesWindow* details) {
    details->setAttribute(Qt::WA_DeleteOnClose);
    details->setWindowModality(Qt::ApplicationModal);
    details->show();
    details->run();
}

bool SalesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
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
    for (QLineEdit* field : {txtVon_, txtBis_}) {
        if (!ParseDateText(field->text().trimmed(), state().locale).isValid()) {
            ShowMessage(GetText(Text::ErrorDate), MsgButtons::Ok, MsgIcon::Exclamation,
                        GetText(Text::Error));
            field->setFocus();
            return false;
        }
    }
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
    shownFilter_ = filter;
    setTotalRow(result.totalRowId);
    showRows(QString());
    showCaptions();
    const bool shown = model_->rowCount() > 0;
    grid_->setVisible(shown);
    lblCaption_->setVisible(shown);
    framePrint_->setEnabled(shown);
    frameExport_->setEnabled(shown);
    return true;
}

void SalesWindow::showCaptions() {
    QString caption = captionBase();
    if (shownFilter_.postedOnly)
        caption += QStringLiteral(" - ") + GetText(Text::Posted);
    setWindowTitle(caption);
    lblCaption_->setText(printTitle());
}

QString SalesWindow::printTitle() const {
    return windowTitle() + QLatin1Char(' ') + TodayText(shownFilter_.from, state().locale) +
           QStringLiteral(" - ") + TodayText(shownFilter_.to, state().locale);
}
