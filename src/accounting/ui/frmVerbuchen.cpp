#include "accounting/ui/frmVerbuchen.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableView>

#include "accounting/Posting.h"
#include "core/CursorGuard.h"
#include "core/DateText.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextTable.h"
#include "documents/PostingStatus.h"
#include "platform/HelpTopics.h"
#include "store/DatabaseMessages.h"

namespace {

constexpr int kHelpTopic = HelpTopic::frmVerbuchen;
constexpr int kStatusColumn = 1;
// The posted rows' background (BGR 12640511).
const QColor kPostedColour(255, 224, 192);

bool accountingSystemAssigned() {
    return !state().currentAccountingFile.trimmed().isEmpty();
}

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
        lblHinweis_->setText(GetText(3112));
    layout()->addWidget(lblHinweis_);
    connect(grid()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmVerbuchen::updateButtonStates);
    finishOpening();
}

bool frmVerbuchen::rowPosted(int row) const {
    return IsPostedStatus(model()->rawData(row, kStatusColumn).toString());
}

QColor frmVerbuchen::rowColour(int row) const {
    return rowPosted(row) ? kPostedColour : QColor();
}

bool frmVerbuchen::rowSelectable(int row) const {
    return !rowPosted(row);
}

void frmVerbuchen::updateButtonStates() {
    ListWindow::updateButtonStates();
    if (!cmdVerbuchen_)
        return;
    bool unposted = false;
    for (int row : selectedRows())
        unposted = unposted || !rowPosted(row);
    cmdVerbuchen_->setEnabled(unposted && !isListLocked());
}

void frmVerbuchen::selectAllUnposted() {
    // Read through the whole list at once: the grid holds only the pages it has
    // shown.
    QList<int> rows;
    QSqlQuery all = allRows({QStringLiteral("Status")});
    for (int row = 0; all.next(); ++row) {
        if (!IsPostedStatus(all.value(0).toString()))
            rows.append(row);
    }
    all.finish();
    selectRows(rows);
    updateButtonStates();
}

void frmVerbuchen::post() {
    QList<int> numbers;
    for (int row : selectedRows()) {
        if (!rowPosted(row))
            numbers.append(model()->rawData(row, 0).toInt());
    }
    if (numbers.isEmpty())
        return;
    PostingOutcome outcome;
    {
        BusyCursor busy;
        Database directory;
        if (!OpenDatabaseOrReport(directory, state().directoryDatabasePath()))
            return;
        outcome = PostDocuments(database(), directory, numbers);
    }
    switch (outcome.result) {
        case PostingResult::NoFiscalYear:
            ShowMessage(GetText(3109), MsgButtons::Ok, MsgIcon::Exclamation,
                        GetText(3108) + QLatin1Char(' ') + QString::number(outcome.DokNr) +
                            QLatin1Char(' ') + GetText(3110) + QLatin1Char(' ') +
                            TodayText(outcome.date, state().locale));
            return;
        case PostingResult::NoClearingAccount:
            ShowMessage(GetText(320), MsgButtons::Ok, MsgIcon::Critical, GetText(11));
            return;
        case PostingResult::BadCreditNoteMode:
            ShowMessage(GetText(321) + QLatin1Char(' ') + outcome.detail, MsgButtons::Ok,
                        MsgIcon::Critical, GetText(11));
            return;
        case PostingResult::FileFailed:
            ShowMessage(GetText(322) + QLatin1Char('\n') + outcome.detail, MsgButtons::Ok,
                        MsgIcon::Critical, GetText(11));
            break;
        case PostingResult::DatabaseFailed:
            ShowMessage(GetText(323) + QLatin1Char('\n') + outcome.detail, MsgButtons::Ok,
                        MsgIcon::Critical, GetText(11));
            break;
        case PostingResult::Posted:
            if (!outcome.skipped.isEmpty())
                ShowMessage(GetText(324) + QLatin1Char(' ') + numbersText(outcome.skipped),
                            MsgButtons::Ok, MsgIcon::Information, GetText(10));
            break;
    }
    grid()->clearSelection();
    refresh();
    updateButtonStates();
}
