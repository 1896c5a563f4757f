/*
 * Shows the directory database's clients in a read-only table, one row per client, with a last
 * column naming the other workstations that have each client open. refresh() rebuilds the model
 * from ReadClientRows in the heading's sort and reselects the current client. The refreshing_ flag
 * stops that reselection from making a client current a second time through rowChosen. Choosing a
 * row makes its client current at once. Each button's dialog ends with a refresh and a refit of
 * the columns. Copying the data directory closes this window's database before the switch and
 * reopens it afterwards.
 */
#include "clients/ui/frmMandanten.h"
#include "clients/Sessions.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSqlError>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <iterator>

#include "clients/AccountingData.h"
#include "clients/ClientFileCheck.h"
#include "clients/ClientRecords.h"
#include "clients/ClientRow.h"
#include "clients/DataDirectory.h"
#include "clients/ui/ClientRecordDialogs.h"
#include "clients/ui/CurrentClientInUse.h"
#include "clients/ui/DataCopyProgress.h"
#include "clients/ui/frmFirstSteps.h"
#include "clients/ui/frmMandant.h"
#include "clients/ui/frmServer.h"
#include "core/CursorGuard.h"
#include "core/DialogService.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/HelpTopics.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/ui/DatabaseOpenReport.h"

namespace {

constexpr int kHelpTopic = HelpTopic::frmMandanten;

// Pairs the text number of a heading with the ClientRow member that the query sorts by and the
// cell shows. An entry's place in kColumns is both its grid column and its value of sortColumn_.
// Nr must stay first, because clientNumberAt and refresh treat column 0 as the client number.
struct Column {
    int caption;
    ClientColumn column;
};

// The grid's columns in their order.
const Column kColumns[] = {
    {1200, &ClientRow::Nr},      {1201, &ClientRow::Name}, {1202, &ClientRow::Anschrift},
    {1203, &ClientRow::PLZ},     {1210, &ClientRow::Ort},  {1211, &ClientRow::Land},
    {1212, &ClientRow::Telefon}, {1213, &ClientRow::Fax},  {1214, &ClientRow::Pfad},
    {1215, &ClientRow::DBName},
};
// Ten client columns, Nr to DBName, so kOpenAtColumn is index 10. sortBy ignores that index, so
// the open-at column never becomes the query's sort.
constexpr int kColumnCount = int(std::size(kColumns));
// After the client's own columns: the other workstations that have the client open.
constexpr int kOpenAtColumn = kColumnCount;
constexpr int kOpenAtText = 501;

// "host (user)" of each other workstation working with the client.
QString openAt(const QList<Session>& sessions, int client) {
    QStringList places;
    for (const Session& session : sessions) {
        if (session.client == client)
            places << QStringLiteral("%1 (%2)").arg(session.workstation, session.user);
    }
    // With two other sessions on client 3, from hosts A and B, the cell reads "A (u1), B (u2)". A
    // client that no one else has open gets an empty cell.
    return places.join(QStringLiteral(", "));
}

}  // namespace

frmMandanten::frmMandanten(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMandanten"));
    setWindowTitle(GetText(Text::ListClients));
    // The database is opened before the model is built, because the refresh() at the end of the
    // constructor reads through db_.
    OpenDatabaseOrReport(db_, CurrentDirectoryDatabase());

    // One column more than kColumns, for the open-at column after the client's own columns.
    clients_ = new QStandardItemModel(0, kColumnCount + 1, this);
    for (int column = 0; column < kColumnCount; ++column)
        clients_->setHeaderData(column, Qt::Horizontal, GetText(kColumns[column].caption));
    clients_->setHeaderData(kOpenAtColumn, Qt::Horizontal, GetText(kOpenAtText));

    grdMandanten_ = new QTableView(this);
    grdMandanten_->setObjectName(QStringLiteral("grdMandanten"));
    grdMandanten_->setModel(clients_);
    grdMandanten_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMandanten_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMandanten_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMandanten_->setAlternatingRowColors(true);
    grdMandanten_->setWordWrap(false);
    grdMandanten_->verticalHeader()->hide();
    grdMandanten_->horizontalHeader()->setStretchLastSection(true);
    // The heading sorts through the query, not the model: the list is always the table's rows
    // in the chosen order.
    grdMandanten_->horizontalHeader()->setSectionsClickable(true);
    grdMandanten_->horizontalHeader()->setSortIndicatorShown(true);
    // Starts on column 0 ascending, which matches the defaults of sortColumn_ and sortOrder_, so
    // the first refresh and the indicator agree.
    grdMandanten_->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);

    auto* lblGrid = new QLabel(GetText(Text::Clients), this);
    lblGrid->setBuddy(grdMandanten_);

    cmdNeu_ = new QPushButton(GetText(Text::New84), this);
    cmdNeu_->setObjectName(QStringLiteral("cmdNeu"));
    cmdNeu_->setDefault(true);
    cmdAendern_ = new QPushButton(GetText(Text::Edit103), this);
    cmdAendern_->setObjectName(QStringLiteral("cmdAendern"));
    cmdLoeschen_ = new QPushButton(GetText(Text::Delete104), this);
    cmdLoeschen_->setObjectName(QStringLiteral("cmdLoeschen"));
    // Checking reads the whole files, too slow for every change of row: the user asks for it.
    cmdPruefen_ = new QPushButton(GetText(Text::Check), this);
    cmdPruefen_->setObjectName(QStringLiteral("cmdPruefen"));
    cmdFirstSteps_ = new QPushButton(GetText(Text::SetUpOwnCompany461), this);
    cmdFirstSteps_->setObjectName(QStringLiteral("cmdFirstSteps"));
    cmdServerKopie_ = new QPushButton(GetText(Text::CopyDataServer), this);
    cmdServerKopie_->setObjectName(QStringLiteral("cmdServerKopie"));
    cmdDateiKopie_ = new QPushButton(GetText(Text::CopyDataFiles), this);
    cmdDateiKopie_->setObjectName(QStringLiteral("cmdDateiKopie"));
    cmdSchliessen_ = new QPushButton(GetText(Text::Close101), this);
    cmdSchliessen_->setObjectName(QStringLiteral("cmdSchliessen"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNeu_);
    buttons->addWidget(cmdAendern_);
    buttons->addWidget(cmdLoeschen_);
    buttons->addWidget(cmdPruefen_);
    buttons->addWidget(cmdFirstSteps_);
    buttons->addWidget(cmdServerKopie_);
    buttons->addWidget(cmdDateiKopie_);
    buttons->addStretch();
    buttons->addWidget(cmdSchliessen_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblGrid);
    layout->addWidget(grdMandanten_, 1);
    layout->addLayout(buttons);

    connect(grdMandanten_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &frmMandanten::sortBy);
    // This also fires when refresh() clears and reselects rows; rowChosen ignores those calls
    // while refreshing_ is set.
    connect(grdMandanten_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rowChosen(current.row()); });
    connect(grdMandanten_, &QTableView::doubleClicked, this, &frmMandanten::editClient);
    connect(cmdNeu_, &QPushButton::clicked, this, &frmMandanten::addClient);
    connect(cmdAendern_, &QPushButton::clicked, this, &frmMandanten::editClient);
    connect(cmdLoeschen_, &QPushButton::clicked, this, &frmMandanten::deleteClient);
    connect(cmdPruefen_, &QPushButton::clicked, this, &frmMandanten::checkClientFiles);
    connect(cmdFirstSteps_, &QPushButton::clicked, this, &frmMandanten::setUpOwnCompany);
    connect(cmdServerKopie_, &QPushButton::clicked, this, &frmMandanten::copyToServer);
    connect(cmdDateiKopie_, &QPushButton::clicked, this, &frmMandanten::copyToFiles);
    // QDialog::reject ends in done(), so closing takes the current client into use just as
    // accepting would.
    connect(cmdSchliessen_, &QPushButton::clicked, this, &QDialog::reject);
    AddHelpKey(this, kHelpTopic);

    // The rows must be loaded before fitColumns, because the widths are sized to their contents.
    refresh();
    fitColumns();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Width is the available width less 600 twips, capped at 15000 twips. Height is the available
    // height less 850 twips, but never under 4000 twips. Without a primary screen a 1024x768 area
    // is assumed.
    resize(qMin(available.width() - TwipsToPixels(600), TwipsToPixels(15000)),
           qMax(TwipsToPixels(4000), available.height() - TwipsToPixels(850)));
    CentreWindow(this);
}

int frmMandanten::clientNumberAt(int row) const {
    // refresh() stores Nr as a variant in the display role, so toInt returns the number itself and
    // not parsed text.
    return clients_->data(clients_->index(row, 0)).toInt();
}

// If the read fails, the old rows stay and false is returned; sortBy relies on this to restore its
// previous sort. Sessions are read once per refresh and matched to each client by openAt.
bool frmMandanten::refresh() {
    QSqlError error;
    const std::optional<QList<ClientRow>> rows =
        ReadClientRows(db_, kColumns[sortColumn_].column, sortOrder_, &error);
    if (!rows) {
        ShowMessage(QStringLiteral("Error: ") + error.nativeErrorCode() + ' ' + error.text());
        return false;
    }
    const QList<Session> sessions = OtherSessions(db_);
    // Set before removeRows: clearing the model and selecting the current client both move the
    // current row, and without the flag each move would make a client current through rowChosen.
    refreshing_ = true;
    clients_->removeRows(0, clients_->rowCount());
    for (const ClientRow& client : *rows) {
        QList<QStandardItem*> row;
        for (int column = 0; column < kColumnCount; ++column) {
            auto* item = new QStandardItem;
            const QVariant value = ClientColumnValue(client, kColumns[column].column);
            // The number is kept as data rather than text, so the cell holds an integer and aligns
            // right.
            if (column == 0) {
                item->setData(value, Qt::DisplayRole);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else {
                item->setText(value.toString());
            }
            row << item;
        }
        row << new QStandardItem(openAt(sessions, client.Nr));
        clients_->appendRow(row);
    }
    // If the current client is not among the rows, no row ends up selected.
    selectCurrentClient();
    refreshing_ = false;
    updateButtons();
    return true;
}

void frmMandanten::selectCurrentClient() {
    for (int row = 0; row < clients_->rowCount(); ++row) {
        // A linear search over the rows; the first row with the current client's number becomes
        // current and is scrolled into view.
        if (clientNumberAt(row) == state().MandNr) {
            const QModelIndex index = clients_->index(row, 0);
            grdMandanten_->setCurrentIndex(index);
            grdMandanten_->scrollTo(index);
            return;
        }
    }
}

// Called after a change of rows, but not from refresh(). A re-sort or an activation refresh
// therefore keeps the widths as they are.
void frmMandanten::fitColumns() {
    // The last column fills the rest of the width.
    for (int column = 0; column < kColumnCount; ++column)
        grdMandanten_->resizeColumnToContents(column);
}

void frmMandanten::updateButtons() {
    // On an empty list only New, the first-steps button, the visible copy button and Close stay
    // usable. Exactly one of the two copy buttons is shown, chosen by whether DataPath is a server
    // URI.
    const bool rows = clients_->rowCount() > 0;
    cmdAendern_->setEnabled(rows);
    cmdLoeschen_->setEnabled(rows);
    cmdPruefen_->setEnabled(rows);
    // A folder's data go to a server, a server's into a folder.
    const bool onServer = DatabaseLocation::isServerUri(state().DataPath);
    cmdServerKopie_->setVisible(!onServer);
    cmdDateiKopie_->setVisible(onServer);
}

void frmMandanten::sortBy(int column, Qt::SortOrder order) {
    if (column < 0 || column >= kColumnCount)
        return;
    // If the refresh fails, the previous column and order are put back, so the next refresh uses
    // the sort the rows still show.
    const int previousColumn = sortColumn_;
    const Qt::SortOrder previousOrder = sortOrder_;
    sortColumn_ = column;
    sortOrder_ = order;
    if (!refresh()) {
        sortColumn_ = previousColumn;
        sortOrder_ = previousOrder;
    }
}

void frmMandanten::rowChosen(int row) {
    // Row -1 means no current row. Otherwise the chosen client becomes current at once, and the
    // message returned by MakeClientCurrent is shown.
    if (refreshing_ || row < 0)
        return;
    BusyCursor hourglass;
    ShowMessage(MakeClientCurrent(db_, clientNumberAt(row)));
}

void frmMandanten::addClient() {
    // The new-mode record opens with the accounting data cleared. The list is refreshed whether
    // the record was saved or cancelled, since exec's result is not checked.
    ClearAccountingData();
    frmMandant record(ClientRecordMode::New, 0, this);
    record.exec();
    refresh();
    fitColumns();
}

void frmMandanten::setUpOwnCompany() {
    frmFirstSteps setUp(this);
    setUp.exec();
    refresh();
    fitColumns();
}

void frmMandanten::editClient() {
    const QModelIndex current = grdMandanten_->currentIndex();
    // Reached both from the button and by double-clicking; without a current row there is nothing
    // to edit.
    if (!current.isValid())
        return;
    frmMandant record(ClientRecordMode::Edit, clientNumberAt(current.row()), this);
    record.exec();
    refresh();
    fitColumns();
}

void frmMandanten::deleteClient() {
    // The list is refreshed only when the delete reports success.
    if (DeleteCurrentClient(db_)) {
        refresh();
        fitColumns();
    }
}

void frmMandanten::checkClientFiles() {
    QList<CheckedFile> files;
    {
        BusyCursor hourglass;
        files = CheckCurrentClientFiles();
    }
    const QString damaged = DamagedFilesText(files);
    // Damaged files end with an error that lists them. Otherwise every checked path is listed
    // under the intact message.
    if (!damaged.isEmpty()) {
        ShowMessage(GetText(Text::DamagedDatabaseFilePleaseRestore) + "\n\n" + damaged,
                    MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
        return;
    }
    QStringList paths;
    for (const CheckedFile& file : files)
        paths << file.path;
    ShowMessage(GetText(Text::DatabaseFilesIntact) + '\n' + paths.join('\n'), MsgButtons::Ok,
                MsgIcon::Information, GetText(Text::Information));
}

void frmMandanten::copyToServer() {
    frmServer target(this);
    // Only an accepted server dialog copies anything; its URI becomes the target.
    if (target.exec() == QDialog::Accepted)
        copyDataTo(target.uri());
}

void frmMandanten::copyToFiles() {
    const QString folder = DialogService::instance().chooseDirectory(
        {GetText(Text::CopyDataFiles).remove('&'), QDir::homePath(), QString(), {}});
    if (!folder.isEmpty())
        copyDataTo(QDir::cleanPath(folder));
}

void frmMandanten::copyDataTo(const QString& target) {
    // A failed copy stops here with the data directory unchanged. Declining the question keeps the
    // copy but still works from the current directory.
    if (!CopyDataShowingProgress(this, state().DataPath, target))
        return;
    if (ShowMessage(GetText(Text::ShallDataDirectoryNow).arg(target), MsgButtons::YesNo,
                    MsgIcon::Question, GetText(Text::Question)) != MsgResult::Yes)
        return;
    QString error;
    UserMessage notice;
    bool switched = false;
    {
        BusyCursor hourglass;
        // This window's connection is closed before the switch. The database is reopened
        // afterwards whether or not the switch succeeded, against whichever directory is then
        // current.
        db_.close();
        switched = SwitchDataDirectory(target, &error, &notice);
    }
    // The notice is shown on success and on failure alike; the error only when the switch failed.
    ShowMessage(notice);
    if (!switched)
        ShowMessage(error, MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
    OpenDatabaseOrReport(db_, CurrentDirectoryDatabase());
    refresh();
    fitColumns();
}

void frmMandanten::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The constructor has already read the list once; each later showing reads it again.
    refresh();
}

void frmMandanten::changeEvent(QEvent* event) {
    // Coming back to the list (from another window or workstation's change) shows the rows as
    // they are now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        refresh();
    QDialog::changeEvent(event);
}

void frmMandanten::done(int result) {
    // The base class closes the dialog first, for any result; after that the current client is
    // taken into use.
    QDialog::done(result);
    TakeCurrentClientIntoUse();
}
