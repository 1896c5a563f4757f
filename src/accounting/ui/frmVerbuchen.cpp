/*
 * Lists invoices and credit notes, plus any posted document, from the HEAD table in a
 * multi-selection ListWindow, and posts the selected unposted ones. The DokNr and Status of every
 * row are read once into rowNumbers_ and rowsPosted_ after each model reset. That cache serves the
 * colouring, selectability and posting; when the bulk read fails, the model's raw data answers row
 * by row. post gathers the selected document numbers and runs PostDocuments against the list's
 * database and the directory database, with a progress dialog. It then reports the outcome and,
 * unless an early failure returned, clears the selection and refreshes the list.
 */
#include "accounting/ui/frmVerbuchen.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>

#include "accounting/Posting.h"
#include "core/CursorGuard.h"
#include "core/DateText.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/PostingStatus.h"
#include "platform/HelpTopics.h"
#include "store/DataLocations.h"
#include "store/ui/DatabaseOpenReport.h"

namespace {

constexpr int kHelpTopic = HelpTopic::frmVerbuchen;
// Status is the second column of the definition, so rawData can read it when the bulk read failed.
constexpr int kStatusColumn = 1;
// The posted rows' background (BGR 12640511).
const QColor kPostedColour(255, 224, 192);

// A blank accounting file name means no accounting system. This choice sets the post command's
// text and the hint label's text.
bool accountingSystemAssigned() {
    return !state().currentAccountingFile.trimmed().isEmpty();
}

// A failure: its text, and on the next line the file or reason it is about.
void showFailure(int text, const QString& detail) {
    ShowMessage(GetText(text) + QLatin1Char('\n') + detail, MsgButtons::Ok, MsgIcon::Critical,
                GetText(Text::Error));
}

// For example, {12, 15} gives "12, 15"; an empty list gives an empty text.
QString numbersText(const QList<int>& numbers) {
    QStringList texts;
    for (int number : numbers)
        texts << QString::number(number);
    return texts.join(QStringLiteral(", "));
}

}  // namespace

ListDefinition frmVerbuchen::postingListDefinition() {
    ListDefinition d;
    d.kind = QStringLiteral("Verbuchen");
    d.table = QStringLiteral("HEAD");
    d.keyField = QStringLiteral("DokNr");
    // Each entry holds a field, a heading text number and a filter type. Number columns are marked
    // numeric, and TotalDok alone is marked as an amount.
    const std::tuple<const char*, int, FilterType> columns[] = {
        {"DokNr", 1522, FilterType::Number},        {"Status", 1531, FilterType::Text},
        {"DokBezeichnung", 1523, FilterType::Text}, {"DokDat", 1524, FilterType::IsoDate},
        {"KdNr", 1525, FilterType::Text},           {"Firma", 1526, FilterType::Text},
        {"Name", 1527, FilterType::Text},           {"Vorname", 1528, FilterType::Text},
        {"TotalDok", 1529, FilterType::Number},     {"Zahlung", 1533, FilterType::Text},
        {"iBestellung", 1534, FilterType::Text},    {"iZeichen", 1535, FilterType::Text},
        {"uZeichen", 1536, FilterType::Text},       {"LiefDat", 1537, FilterType::IsoDate},
        {"Versandart", 1538, FilterType::Text},     {"KdNrL", 1539, FilterType::Text},
        {"FirmaL", 1540, FilterType::Text},         {"NameL", 1541, FilterType::Text},
        {"VornameL", 1542, FilterType::Text},       {"Bemerkung", 1543, FilterType::Text},
        {"DokTyp", 2860, FilterType::Text},
    };
    for (const auto& [field, header, type] : columns) {
        ListColumn column{QString::fromLatin1(field), header, type};
        column.number = type == FilterType::Number;
        column.amount = QLatin1String(field) == QLatin1String("TotalDok");
        d.columns.append(column);
    }
    // Invoices and credit notes under their codes and the names older documents
    // were stored with, and whatever was posted.
    QStringList types = StoredTypeSpellings(QStringLiteral("INVOICE")) +
                        StoredTypeSpellings(QStringLiteral("CREDNOTE"));
    // Each stored type spelling adds one placeholder to the IN list and its value to baseValues,
    // in the same order. The posted status words then fill the two fixed Status placeholders, so
    // there must be exactly two of them. For example, three spellings give "(DokTyp IN (?, ?, ?)
    // OR Status IN (?, ?))" with five values.
    QStringList marks;
    for (const QString& type : types) {
        d.baseValues << type;
        marks << QStringLiteral("?");
    }
    for (const QString& word : PostedStatusWords())
        d.baseValues << word;
    d.baseCondition = QStringLiteral("(DokTyp IN (%1) OR Status IN (?, ?))")
                          .arg(marks.join(QStringLiteral(", ")));
    d.titleText = 1521;
    d.captionText = 3101;
    d.layoutFile = QStringLiteral("Verbuchen.grd");
    d.helpTopic = kHelpTopic;
    d.commands = ListCommandSaveLayout;
    d.multiSelection = true;
    d.selectionByUserOnly = true;
    return d;
}

frmVerbuchen::frmVerbuchen(QWidget* parent) : ListWindow(postingListDefinition(), parent) {
    setObjectName(QStringLiteral("frmVerbuchen"));
    cmdVerbuchen_ = addListCommand("cmdVerbuchen", accountingSystemAssigned() ? 3103 : 3111,
                                   [this] { post(); });
    cmdAlleMarkieren_ = addListCommand(
        "cmdAlleMarkieren", 3102, [this] { selectAllUnposted(); }, cmdVerbuchen_);
    lblHinweis_ = new QLabel(this);
    lblHinweis_->setObjectName(QStringLiteral("lblHinweis"));
    if (!accountingSystemAssigned())
        lblHinweis_->setText(GetText(Text::NoBilanzoAccountingFilesHave));
    layout()->addWidget(lblHinweis_);
    connect(grid()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmVerbuchen::updateButtonStates);
    // After a reset the cached row facts no longer match the rows; they are read again at the next
    // question about a row.
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { rowFactsRead_ = false; });
    finishOpening();
}

void frmVerbuchen::readRowFacts() const {
    const int rows = model()->rowCount();
    // Both caches are first sized to the row count, with numbers set to kUnknownNumber. Rows the
    // visit does not reach therefore stay unknown and unposted.
    rowNumbers_.fill(kUnknownNumber, rows);
    rowsPosted_.fill(false, rows);
    const bool read = model()->visitAllRows(
        {QStringLiteral("DokNr"), QStringLiteral("Status")},
        [this](int row, const QSqlQuery& values) {
            rowNumbers_[row] = values.value(0).toInt();
            rowsPosted_.setBit(row, IsPostedStatus(values.value(1).toString()));
        });
    // The emptied caches send rowPosted and rowNumber to rawData. rowFactsRead_ is still set, so
    // the failed read is not retried until the next reset.
    if (!read) {
        // The grid's own pages answer then, row by row.
        rowNumbers_.clear();
        rowsPosted_.clear();
    }
    rowFactsRead_ = true;
}

// A row inside the cache answers from it. Any other row, or every row after a failed read, answers
// from the Status column's raw value.
bool frmVerbuchen::rowPosted(int row) const {
    if (!rowFactsRead_)
        readRowFacts();
    if (row >= 0 && row < rowsPosted_.size())
        return rowsPosted_.testBit(row);
    return IsPostedStatus(model()->rawData(row, kStatusColumn).toString());
}

int frmVerbuchen::rowNumber(int row) const {
    if (!rowFactsRead_)
        readRowFacts();
    if (row >= 0 && row < rowNumbers_.size())
        return rowNumbers_.at(row);
    const QVariant number = model()->rawData(row, 0);
    // A null number maps to kUnknownNumber, and post skips that row.
    return number.isNull() ? kUnknownNumber : number.toInt();
}

QColor frmVerbuchen::rowColour(int row) const {
    return rowPosted(row) ? kPostedColour : QColor();
}

// Posted rows cannot be selected, which keeps them out of selectedRows and so out of any posting.
bool frmVerbuchen::rowSelectable(int row) const {
    return !rowPosted(row);
}

void frmVerbuchen::updateButtonStates() {
    ListWindow::updateButtonStates();
    // The null check covers calls that arrive before cmdVerbuchen_ is assigned.
    if (!cmdVerbuchen_)
        return;
    // Posted rows never count as selected (rowSelectable).
    cmdVerbuchen_->setEnabled(!selectedRows().isEmpty() && !isListLocked());
}

void frmVerbuchen::selectAllUnposted() {
    // The whole list as stored now, not only the rows the grid has shown.
    readRowFacts();
    QList<int> rows;
    // Posted rows are left out. For example, with rows 0 and 2 unposted out of three, only those
    // two are selected.
    for (int row = 0; row < rowCount(); ++row) {
        if (!rowPosted(row))
            rows.append(row);
    }
    selectRows(rows);
}

void frmVerbuchen::post() {
    // Rows without a known number are dropped, and nothing opens when no number remains.
    QList<int> numbers;
    for (int row : selectedRows()) {
        const int number = rowNumber(row);
        if (number != kUnknownNumber)
            numbers.append(number);
    }
    if (numbers.isEmpty())
        return;
    PostingOutcome outcome;
    {
        // The busy cursor, the directory database and the progress dialog all end with this block,
        // before any message is shown.
        BusyCursor busy;
        Database directory;
        if (!OpenDatabaseOrReport(directory, CurrentDirectoryDatabase()))
            return;
        // No cancel button is offered. The range 0 to 0 shows a busy bar until the callback sets
        // the real total, and the dialog appears only when posting lasts longer than half a
        // second.
        QProgressDialog progress(GetText(Text::PostDocuments), QString(), 0, 0, this);
        progress.setWindowTitle(GetText(Text::PostDocuments));
        progress.setCancelButton(nullptr);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        outcome = PostDocuments(database(), directory, numbers, [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
        });
    }
    // The first five outcomes return before the refresh, leaving the selection and the list as
    // they were. FileFailed and DatabaseFailed, like success, go on to clear the selection and
    // refresh.
    switch (outcome.result) {
        case PostingResult::CompanyFileIncomplete:
            showFailure(327, outcome.detail);
            return;
        case PostingResult::JournalFailed:
            showFailure(328, outcome.detail);
            return;
        case PostingResult::NoFiscalYear:
            ShowMessage(GetText(Text::NameBilanzoAccountingSystemFiscal), MsgButtons::Ok,
                        MsgIcon::Exclamation,
                        GetText(Text::DocumentNo3108) + QLatin1Char(' ') +
                            QString::number(outcome.DokNr) + QLatin1Char(' ') +
                            GetText(Text::Dated) + QLatin1Char(' ') +
                            TodayText(outcome.date, state().locale));
            return;
        case PostingResult::NoClearingAccount:
            ShowMessage(GetText(Text::ClearingAccountDocumentsSeveralLines), MsgButtons::Ok,
                        MsgIcon::Critical, GetText(Text::Error));
            return;
        case PostingResult::BadCreditNoteMode:
            ShowMessage(GetText(Text::BilanzoAccountingFileGivesUnknown) + QLatin1Char(' ') +
                            outcome.detail,
                        MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
            return;
        case PostingResult::FileFailed:
            showFailure(322, outcome.detail);
            break;
        case PostingResult::DatabaseFailed:
            showFailure(323, outcome.detail);
            break;
        case PostingResult::Posted:
            // Numbers in outcome.skipped are listed after the message, for example "12, 15".
            if (!outcome.skipped.isEmpty())
                ShowMessage(GetText(Text::AlreadyPostedAnotherWorkstationSkipped) +
                                QLatin1Char(' ') + numbersText(outcome.skipped),
                            MsgButtons::Ok, MsgIcon::Information, GetText(Text::Information));
            break;
    }
    // The selection is cleared before the refresh, and the button states are recomputed after it
    // for the refreshed list.
    grid()->clearSelection();
    refresh();
    updateButtonStates();
}
