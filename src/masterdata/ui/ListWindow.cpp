/*
 * A record list window over one table of the current client's database. ListRowsModel feeds a
 * read-only grid, with a filter frame above and command buttons below. The filter memory, looked
 * up by the list's kind, keeps the filter rows, the condition in force and the sort field.
 * applyFilter writes the memory and refresh selects through it. The frame's changed signal and
 * each refresh drive updateButtonStates. The constructor selects no rows; finishOpening loads the
 * layout, restores the filter and fills the grid. Closing runs through done and closeEvent, which
 * settle a changed layout and store the filter rows.
 */
#include "masterdata/ui/ListWindow.h"

#include <QApplication>
#include <QBrush>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "clients/ui/SharedFiles.h"
#include "core/DialogService.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ui/FilterFrame.h"
#include "platform/GridLayoutFile.h"
#include "platform/Help.h"
#include "platform/ui/WindowPlacement.h"
#include "store/DataLocations.h"
#include "store/SqlNames.h"
#include "store/ui/DatabaseOpenReport.h"
#include "templates/ui/frmListeDrucken.h"

ListWindow::ListWindow(const ListDefinition& definition, QWidget* parent)
    : QDialog(parent, Qt::Window), definition_(definition) {
    setObjectName(QStringLiteral("ListWindow_") + definition.kind);
    // The database is opened before the model is built, since the model is given db_.
    OpenDatabaseOrReport(db_, CurrentClientDatabase());
    RegisterDateKey(db_);

    title_ = new QLabel(this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    filter_ = new FilterFrame(definition_.filterColumns(), this);
    filteredMark_ = new QLabel(this);
    filteredMark_->setStyleSheet(QStringLiteral("color: #c00000;"));

    model_ = new ListRowsModel(db_, definition_, this);
    // cellData is asked first. Only when it yields no value for the background or foreground role
    // does rowColour apply, and an invalid colour leaves the palette's default.
    model_->setCellFunction([this](int row, int column, int role, const QVariant& value) {
        const QVariant shown = cellData(row, column, role, value);
        // A row's own light colour keeps dark writing whatever the palette's text colour is.
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && !shown.isValid()) {
            const QColor colour = rowColour(row);
            if (colour.isValid())
                return QVariant(QBrush(role == Qt::BackgroundRole ? colour : QColor(Qt::black)));
        }
        return shown;
    });
    // The model asks this for each row, so unselectable rows are refused by the model itself.
    model_->setSelectableFunction([this](int row) { return rowSelectable(row); });
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(definition_.multiSelection ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::SingleSelection);
    // The grid is read-only; changes go through the Edit command.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setAlternatingRowColors(true);
    // Rows are the font's height plus 6 pixels.
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionsMovable(true);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->horizontalHeader()->setSortIndicatorShown(true);
    grid_->setWordWrap(false);

    auto makeButton = [this](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    cmdNew = makeButton("cmdNeu");
    cmdEdit = makeButton("cmdAendern");
    cmdDelete = makeButton("cmdLoeschen");
    cmdTakeOver = makeButton("cmdUebernehmen");
    cmdSaveLayout = makeButton("cmdLayoutSpeichern");
    cmdPrint = makeButton("cmdDrucken");
    cmdClose = makeButton("cmdSchliessen");
    cmdHelp = makeButton("cmdHilfe");
    // Lists with report layouts print through the report window.
    cmdPrint->setEnabled(false);
    // printable_ is what updateButtonStates later uses to enable printing.
    printable_ = !frmListeDrucken::reportExtension(definition_.kind).isEmpty();
    cmdNew->setVisible(commandShown(ListCommandNew));
    cmdEdit->setVisible(commandShown(ListCommandEdit));
    cmdDelete->setVisible(commandShown(ListCommandDelete));
    cmdSaveLayout->setVisible(commandShown(ListCommandSaveLayout));
    cmdPrint->setVisible(commandShown(ListCommandPrint));

    commands_ = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdTakeOver})
        commands_->addWidget(b);
    // Where addCommand inserts extra commands by default: after the left group, before the
    // stretch.
    commandInsertAt_ = commands_->count();
    commands_->addStretch();
    for (QPushButton* b : {cmdSaveLayout, cmdPrint, cmdHelp, cmdClose})
        commands_->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(filteredMark_);
    layout->addWidget(title_);
    layout->addWidget(grid_, 1);
    layout->addLayout(commands_);

    connect(cmdNew, &QPushButton::clicked, this, [this] { newRecord(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { editRecord(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteRecord(); });
    connect(cmdTakeOver, &QPushButton::clicked, this, [this] { takeOver(); });
    connect(cmdSaveLayout, &QPushButton::clicked, this, &ListWindow::saveLayout);
    connect(cmdPrint, &QPushButton::clicked, this, &ListWindow::openListPrinting);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ShowHelp(definition_.helpTopic); });
    // A double click edits only when the list is unlocked and Edit is enabled, which needs at
    // least one row.
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (!locked_ && cmdEdit->isEnabled())
            editRecord();
    });
    // Sorting is done by a new select, not by the view; refresh sets the indicator.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { sortByColumn(logical); });
    grid_->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint& at) {
                // A fresh menu is built for each right-click and deleted after exec returns.
                QMenu* menu = columnMenu();
                menu->exec(grid_->horizontalHeader()->mapToGlobal(at));
                menu->deleteLater();
            });
    // The usual keys: Ctrl+N a new record, Ctrl+F into the filter, Ctrl+P print or export.
    const auto clickKey = [this](QKeySequence::StandardKey key, QPushButton* button) {
        // Hidden or disabled buttons ignore the key. Focus moves to the button as with a mouse
        // click.
        connect(new QShortcut(key, this), &QShortcut::activated, button, [button] {
            if (button->isVisible() && button->isEnabled()) {
                button->setFocus(Qt::ShortcutFocusReason);
                button->click();
            }
        });
    };
    clickKey(QKeySequence::New, cmdNew);
    clickKey(QKeySequence::Print, cmdPrint);
    // Find puts the cursor in the first filter value with its text selected, unless the list is
    // locked.
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] {
        if (!locked_) {
            filter_->valueField(0)->setFocus(Qt::ShortcutFocusReason);
            filter_->valueField(0)->selectAll();
        }
    });
    connect(filter_, &FilterFrame::applyRequested, this, &ListWindow::applyFilter);
    connect(filter_, &FilterFrame::removeRequested, this, &ListWindow::removeFilter);
    connect(filter_, &FilterFrame::changed, this, [this] {
        // Once the user edits the rows again, they are no longer the refused ones and are stored
        // on close.
        rowsRejected_ = false;
        updateButtonStates();
    });

    applyTexts();
    // The full screen width and nearly its height.
    SizeToScreenWidth(this, TwipsToPixels(850));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
}

ListWindow::~ListWindow() = default;

void ListWindow::applyTexts() {
    cmdNew->setText(GetText(Text::New102));
    cmdEdit->setText(GetText(Text::Edit103));
    cmdDelete->setText(GetText(Text::Delete104));
    cmdTakeOver->setText(GetText(Text::Select));
    cmdSaveLayout->setText(GetText(Text::SaveLayout));
    cmdPrint->setText(GetText(Text::PrintExport));
    cmdClose->setText(GetText(Text::Close101));
    cmdHelp->setText(GetText(Text::Help30));
    filteredMark_->setText(GetText(Text::Filtered).trimmed());
    // Extra commands keep their text numbers so that they can be translated again here.
    for (const auto& [button, text] : listCommands_)
        button->setText(GetText(text));
    filter_->applyTexts();
}

void ListWindow::finishOpening() {
    // The layout is loaded before any rows are selected.
    const bool layoutLoaded = loadLayout();
    FilterMemory& m = memory();
    filter_->setFilterState(m.state);
    // A remembered filter is applied only when it was in force and its first row has a value. A
    // successful applyFilter refreshes the grid itself.
    if (m.inForce && !m.state.rows[0].value.isEmpty()) {
        applyFilter();
    }
    // The plain list is selected when the filter was refused, was not in force or has no first
    // value. In each of these cases the memory no longer counts the filter as in force.
    if (rowsRejected_ || !m.inForce || m.state.rows[0].value.isEmpty()) {
        m.inForce = false;
        refresh();
    }
    // Fitting runs after rows are loaded, since it measures the first rows' texts.
    if (!layoutLoaded)
        fitColumnsToTexts();
    // The layout as opened becomes the baseline that layoutChanged compares against.
    keptLayout_ = currentLayout();
    updateButtonStates();
}

QMenu* ListWindow::columnMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuSpalten"));
    QHeaderView* header = grid_->horizontalHeader();
    int shown = 0;
    // Counts shown columns so that the last one cannot be hidden.
    for (int logical = 0; logical < definition_.columns.size(); ++logical)
        shown += header->isSectionHidden(logical) ? 0 : 1;
    // Entries follow the on-screen column order.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // Sections outside the definition's columns get no entry.
        if (logical < 0 || logical >= definition_.columns.size())
            continue;
        QAction* action =
            menu->addAction(model_->headerData(logical, Qt::Horizontal).toString().trimmed());
        action->setCheckable(true);
        action->setChecked(!header->isSectionHidden(logical));
        // For example, with three columns and two hidden, shown is 1 and the remaining column's
        // entry is checked but disabled.
        action->setEnabled(!(action->isChecked() && shown == 1));
        connect(action, &QAction::toggled, this, [header, logical](bool visible) {
            header->setSectionHidden(logical, !visible);
            // A column shown again after it was hidden at width 0 gets a width to be seen in.
            if (visible && header->sectionSize(logical) < header->minimumSectionSize())
                header->resizeSection(logical, header->defaultSectionSize());
        });
    }
    return menu;
}

GridLayout ListWindow::currentLayout() const {
    GridLayout layout;
    const QHeaderView* header = grid_->horizontalHeader();
    // Visual order, with field, width and visibility, is what the layout file stores and what
    // layoutChanged compares.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= definition_.columns.size())
            continue;
        layout.columns.append({definition_.columns.at(logical).field, header->sectionSize(logical),
                               !header->isSectionHidden(logical)});
    }
    return layout;
}

bool ListWindow::keepsLayout() const {
    return commandShown(ListCommandSaveLayout) && !definition_.layoutFile.isEmpty();
}

bool ListWindow::layoutChanged() const {
    return keepsLayout() && currentLayout() != keptLayout_;
}

void ListWindow::fitColumnsToTexts() {
    // As wide as the caption (with room for the sort indicator) and the texts of the first
    // rows, within a limit so that a long memo does not push the other columns away.
    QHeaderView* header = grid_->horizontalHeader();
    const QFontMetrics captionMetrics(header->font());
    const QFontMetrics cellMetrics(grid_->font());
    // For example, with an 'M' 10 pixels wide, no column grows past 300 pixels.
    const int widest = cellMetrics.horizontalAdvance(QLatin1Char('M')) * 30;
    const int rows = qMin(model_->rowCount(), 50);
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QString caption = model_->headerData(column, Qt::Horizontal).toString();
        // The caption gets 28 pixels extra for the sort indicator; cell texts get 12 pixels.
        int width = captionMetrics.horizontalAdvance(caption) + 28;
        for (int row = 0; row < rows; ++row) {
            const QString text = model_->index(row, column).data().toString();
            width = qMax(width, cellMetrics.horizontalAdvance(text) + 12);
        }
        header->resizeSection(column, qMin(width, widest));
    }
}

FilterMemory& ListWindow::memory() const {
    return FilterMemoryOf(definition_.kind);
}

int ListWindow::rowCount() const {
    return model_->rowCount();
}

QString ListWindow::titleText() const {
    QString title = GetText(definition_.titleText);
    if (filterInForce())
        title += GetText(Text::Filtered);
    // Numbers are written with a leading blank where a sign would stand.
    title += QStringLiteral(" - ") + QStringLiteral(" %1").arg(recordCount_) + ' ' +
             GetText(recordCount_ == 1 ? Text::Record : Text::Records);
    return title;
}

void ListWindow::refresh(qint64 rowIdToSelect) {
    const int previousRow = grid_->currentIndex().row();
    const FilterMemory& m = memory();
    // The key field sorts the list only when no sort was chosen and no filter is in force.
    // Otherwise the remembered field is used, even when it is empty.
    const QString sortField =
        m.sortField.isEmpty() && !m.inForce ? definition_.keyField : m.sortField;
    showSortIndicator(sortField);
    // On a failed select the message is shown and the count, selection and buttons stay as they
    // were.
    if (!model_->select(m.inForce ? &m.condition : nullptr, sortField)) {
        ShowMessage(model_->errorText(), MsgButtons::Ok, MsgIcon::Exclamation,
                    GetText(Text::Error));
        return;
    }
    // Taken right after the select so that the title matches the rows shown.
    recordCount_ = model_->rowCount();
    if (definition_.selectionByUserOnly) {
        // These lists only move the current row, with NoUpdate, and never select it for the user.
        // The wanted row comes first, then the previous row clamped to the new row count.
        int row = rowIdToSelect >= 0 ? model_->rowOf(rowIdToSelect) : -1;
        if (row < 0 && previousRow >= 0 && model_->rowCount() > 0)
            row = qMin(previousRow, model_->rowCount() - 1);
        if (row >= 0)
            grid_->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                                     QItemSelectionModel::NoUpdate);
    } else {
        const bool selected = rowIdToSelect >= 0 && selectRowId(rowIdToSelect);
        if (!selected && model_->rowCount() > 0)
            grid_->selectRow(qBound(0, previousRow, model_->rowCount() - 1));
    }
    updateButtonStates();
}

QString ListWindow::captionText() const {
    return definition_.captionText ? GetText(definition_.captionText) : titleText();
}

qint64 ListWindow::currentRowId() const {
    return model_->rowId(grid_->currentIndex().row());
}

QString ListWindow::currentKey() const {
    const int row = grid_->currentIndex().row();
    for (int c = 0; c < definition_.columns.size(); ++c) {
        // The key column is found by field name, ignoring case. rawData gives the stored value,
        // not what cellData shows.
        if (definition_.columns.at(c).field.compare(definition_.keyField, Qt::CaseInsensitive) == 0)
            return row < 0 ? QString() : model_->rawData(row, c).toString();
    }
    // Also empty when there is no current row or the key field is not a column of the list.
    return {};
}

QSqlRecord ListWindow::currentRecord() {
    const qint64 id = currentRowId();
    if (id < 0)
        return {};
    // Reads the record afresh from the table, so it holds every field, not only the listed ones.
    QSqlQuery q = db_.query(
        QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(SqlName(definition_.table)), {id});
    // Empty when the row is gone from the table.
    return q.next() ? q.record() : QSqlRecord();
}

bool ListWindow::selectRowId(qint64 rowId) {
    const int row = model_->rowOf(rowId);
    // False when the row is not among the rows selected now, for example when it is filtered out.
    if (row < 0)
        return false;
    grid_->selectRow(row);
    grid_->scrollTo(model_->index(row, 0));
    return true;
}

bool ListWindow::selectKey(const QString& key) {
    // Compares under the UNOCASE collation.
    const QVariant id =
        db_.scalar(QStringLiteral("SELECT rowid FROM %1 WHERE %2 = ? COLLATE UNOCASE")
                       .arg(SqlName(definition_.table), SqlName(definition_.keyField)),
                   {key});
    return id.isValid() && selectRowId(id.toLongLong());
}

QList<int> ListWindow::selectedRows() const {
    // Read from the selection's ranges: asking the selection model row by row takes a pass
    // over every range for each row. Rows are selected whole; a row that cannot be selected
    // inside a range (a posted row the user's Shift-click spanned) does not count, as the
    // grid does not show it selected.
    QList<int> rows;
    const QItemSelection selection = grid_->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (rowSelectable(row))
                rows.append(row);
        }
    }
    // Ranges can overlap, so a row may have been added twice.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QList<qint64> ListWindow::selectedRowIds() const {
    QList<qint64> ids;
    for (int row : selectedRows())
        ids.append(model_->rowId(row));
    return ids;
}

void ListWindow::selectRows(const QList<int>& rows) {
    QList<int> sorted;
    for (int row : rows) {
        // Out-of-range and unselectable rows are dropped before anything is selected.
        if (row >= 0 && row < model_->rowCount() && rowSelectable(row))
            sorted.append(row);
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // A single-selection list keeps only the lowest row.
    if (!definition_.multiSelection && sorted.size() > 1)
        sorted.resize(1);
    // Runs of rows become one range each, and a run goes on over rows that cannot be selected
    // (the grid never shows those selected): the selection model and the grid look at every
    // range for each row and cell they ask about, so 100,000 rows between posted ones must
    // not become 50,000 ranges.
    auto onlyUnselectableBetween = [this](int from, int to) {
        for (int row = from + 1; row < to; ++row) {
            if (rowSelectable(row))
                return false;
        }
        return true;
    };
    QItemSelection selection;
    const int lastColumn = model_->columnCount() - 1;
    // For example, with rows 2, 5 and 9 asked for, 3 and 4 unselectable and 6 selectable, the
    // ranges are 2 to 5 and 9 alone.
    for (int i = 0; i < sorted.size();) {
        int j = i;
        while (j + 1 < sorted.size() && onlyUnselectableBetween(sorted.at(j), sorted.at(j + 1)))
            ++j;
        selection.select(model_->index(sorted.at(i), 0), model_->index(sorted.at(j), lastColumn));
        i = j + 1;
    }
    QItemSelectionModel* selectionModel = grid_->selectionModel();
    // Replacing a selection of many ranges compares every old range with every new one;
    // emptying it first keeps both steps proportional to the ranges.
    if (selectionModel->selection().size() > 1)
        selectionModel->clearSelection();
    if (!sorted.isEmpty())
        selectionModel->setCurrentIndex(model_->index(sorted.first(), 0),
                                        QItemSelectionModel::NoUpdate);
    // ClearAndSelect replaces whatever selection is left with the new ranges.
    selectionModel->select(selection, QItemSelectionModel::ClearAndSelect);
}

void ListWindow::selectRowIds(const QList<qint64>& rowIds) {
    selectRows(model_->rowsOf(rowIds));
}

QSqlQuery ListWindow::allRows(const QStringList& fields) const {
    return model_->allRows(fields);
}

void ListWindow::applyFilter() {
    const FilterState s = filter_->filterState();
    // An incomplete filter does nothing, and the list keeps its rows.
    if (!s.canApply())
        return;
    const FilterBuildResult built =
        BuildFilter(s, definition_.filterColumns(), state().locale, definition_.filterSortable());
    if (!built.ok) {
        // A value the column cannot take: the list, and the filter it remembers, stay as they
        // were.
        rowsRejected_ = true;
        ShowMessage(built.error, MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Error));
        if (built.errorRow >= 0)
            filter_->valueField(built.errorRow)->setFocus();
        return;
    }
    // Only a filter that built is remembered. It replaces the state, the condition and the sort
    // field together.
    FilterMemory& m = memory();
    m.state = s;
    m.inForce = true;
    m.condition = built.condition;
    m.sortField = built.condition.sortField;
    filter_->setFilterActive(true);
    refresh();
}

void ListWindow::removeFilter() {
    filter_->resetToOneRow();
    FilterMemory& m = memory();
    // Clearing the whole memory also drops the sort field, so the refresh sorts by the key field
    // again.
    m = FilterMemory();
    filter_->setFilterActive(false);
    refresh();
}

void ListWindow::showSortIndicator(const QString& sortField) {
    QHeaderView* header = grid_->horizontalHeader();
    for (int c = 0; c < definition_.columns.size(); ++c) {
        if (definition_.columns.at(c).field.compare(sortField, Qt::CaseInsensitive) == 0) {
            header->setSortIndicator(c, Qt::AscendingOrder);
            return;
        }
    }
    // No column matches the field, so -1 removes the indicator.
    header->setSortIndicator(-1, Qt::AscendingOrder);
}

void ListWindow::sortByColumn(int column) {
    if (locked_ || column < 0 || column >= definition_.columns.size())
        return;
    // The chosen column stays the sort field in the memory; refresh keeps the current record
    // selected by its row id.
    memory().sortField = definition_.columns.at(column).field;
    refresh(currentRowId());
}

void ListWindow::deleteRecord() {
    const qint64 id = currentRowId();
    if (id < 0)
        return;
    // Deleting cannot be undone: Enter keeps the record.
    if (ShowMessage(GetText(Text::DoYouReallyWantDeleteRecord), MsgButtons::OkCancel,
                    MsgIcon::Question, GetText(Text::Question), 1) != MsgResult::Ok)
        return;
    // Deletes by rowid, the id the grid rows carry.
    db_.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(SqlName(definition_.table)),
             {id});
    // The next row becomes current, or the last one when the deleted row was the last.
    refresh();
}

void ListWindow::updateButtonStates() {
    // While the list is locked nothing is re-enabled; setListLocked calls this again on unlocking.
    if (locked_)
        return;
    const bool rows = model_->rowCount() > 0;
    for (QPushButton* b : {cmdEdit, cmdDelete, cmdSaveLayout})
        b->setEnabled(rows);
    cmdPrint->setEnabled(printable_);
    for (const auto& command : listCommands_)
        command.first->setEnabled(rows);
    const bool offered = takeOverOffered();
    cmdTakeOver->setVisible(offered);
    cmdTakeOver->setEnabled(rows);
    // Delete gives way to Select when a take-over is offered.
    cmdDelete->setVisible(!offered && commandShown(ListCommandDelete));
    const bool canApply = filter_->filterState().canApply();
    filter_->applyButton()->setEnabled(canApply);
    filter_->setFilterActive(memory().inForce);
    // Enter applies the filter while the frame holds one that can be applied. Otherwise it
    // triggers the list's default command.
    QPushButton* byDefault = canApply ? filter_->applyButton() : defaultCommand();
    // Only buttons of this window are considered; the report window's buttons are not.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->window() == this)
            b->setDefault(b == byDefault);
    setWindowTitle(captionText());
    title_->setText(titleText());
    filteredMark_->setVisible(memory().inForce);
}

// Shows each stored value unchanged.
QVariant ListWindow::cellData(int, int, int, const QVariant& value) const {
    return value;
}

// An invalid colour, so rows keep the palette's colours.
QColor ListWindow::rowColour(int) const {
    return {};
}

// Every row can be selected.
bool ListWindow::rowSelectable(int) const {
    return true;
}

QPushButton* ListWindow::defaultCommand() const {
    // Select first when a take-over is offered, otherwise New if shown, else Edit.
    if (takeOverOffered())
        return cmdTakeOver;
    return commandShown(ListCommandNew) ? cmdNew : cmdEdit;
}

QPushButton* ListWindow::addListCommand(const char* objectName, int textNumber,
                                        std::function<void()> handler, QPushButton* after) {
    auto* button = new QPushButton(GetText(textNumber), this);
    button->setObjectName(QString::fromLatin1(objectName));
    // The handler is skipped while the list is locked, even if the button was enabled.
    connect(button, &QPushButton::clicked, this, [this, handler = std::move(handler)] {
        if (!locked_)
            handler();
    });
    // The text number is kept so applyTexts can translate the button again. updateButtonStates
    // enables it with the rows.
    listCommands_.append({button, textNumber});
    addCommand(button, after);
    button->setEnabled(model_->rowCount() > 0);
    return button;
}

void ListWindow::addCommand(QPushButton* button, QPushButton* after) {
    // For example, at first commandInsertAt_ is 4. A command with no after goes to 4 and moves the
    // mark to 5, so the next one follows it. After cmdNew a command goes to 1 and the mark also
    // moves on. After a button of the right group the mark stays.
    int at = commandInsertAt_;
    if (after)
        at = commands_->indexOf(after) + 1;
    commands_->insertWidget(at, button);
    if (at <= commandInsertAt_)
        ++commandInsertAt_;
}

void ListWindow::openListPrinting() {
    if (!printable_ || locked_)
        return;
    // A child of the list, shown without blocking it.
    auto* window = new frmListeDrucken(this);
    window->show();
}

void ListWindow::setListLocked(bool locked) {
    locked_ = locked;
    // Only the list's own buttons: the report window is a child window of the list.
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->window() == this)
            b->setEnabled(!locked);
    filter_->setEnabled(!locked);
    grid_->setEnabled(!locked);
    if (!locked) {
        // Widths the list printing set belong to its report, not to the list's layout.
        keptLayout_ = currentLayout();
        updateButtonStates();
    }
}

GridLayout ListWindow::defaultLayout() const {
    GridLayout layout;
    for (const ListColumn& c : definition_.columns)
        layout.columns.append({c.field, kDefaultGridColumnWidth, true});
    return layout;
}

bool ListWindow::loadLayout() {
    QStringList fields;
    for (const ListColumn& c : definition_.columns)
        fields << c.field;
    // The file name is resolved against the current data folder.
    const std::optional<GridLayout> saved =
        ReadGridLayout(ResolveFileName(CurrentDataFolder(), definition_.layoutFile));
    if (!saved)
        return false;  // a missing or unreadable file is ignored
    // The saved layout is matched to the definition's fields, with defaultLayout supplying
    // defaults.
    const GridLayout layout = ReconcileGridLayout(*saved, fields, defaultLayout());
    QHeaderView* header = grid_->horizontalHeader();
    for (int visual = 0; visual < layout.columns.size(); ++visual) {
        const GridColumnLayout& column = layout.columns.at(visual);
        // Fields of the layout that are not columns of the definition are skipped.
        const int logical = int(fields.indexOf(column.field));
        if (logical < 0)
            continue;
        // Columns are placed in ascending visual order. A section is always moved from a later or
        // the same position, so the columns already placed keep their places.
        header->moveSection(header->visualIndex(logical), visual);
        header->resizeSection(logical, column.width);
        header->setSectionHidden(logical, !column.visible);
    }
    return true;
}

bool ListWindow::saveLayout() {
    const GridLayout layout = currentLayout();
    QString error;
    const QString path = ResolveFileName(CurrentDataFolder(), definition_.layoutFile);
    // On a failed write the message names the path and the error, and the kept layout stays as it
    // was.
    if (!WriteGridLayout(path, layout, &error)) {
        ShowMessage(GetText(Text::ErrorWhenTryingCopyFile) + "\n" + path + "\n" + error,
                    MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Error));
        return false;
    }
    // Only a written layout becomes the baseline, so the close question does not come up for it.
    keptLayout_ = layout;
    // On a server the layout is one of the directory's files: the other workstations get it
    // from there.
    ShareChangedFiles();
    return true;
}

void ListWindow::storeFilterRows() {
    // Closing keeps the rows on screen in the memory; the condition in force stays as applied.
    // Rows just refused are not kept: the next opening would apply them and refuse again.
    if (rowsRejected_)
        return;
    FilterMemory& m = memory();
    m.state = filter_->filterState();
    // Parentheses are not kept; setFilterState clears them on the next opening anyway.
    for (FilterRow& row : m.state.rows)
        row.leftParen = row.rightParen = false;
}

void ListWindow::done(int result) {
    // Every way of closing comes here (Close, Escape, the title bar, a take-over).
    if (!settleLayout())
        return;
    // A take-over closes the list as Close does: the filter rows stay in the memory.
    storeFilterRows();
    QDialog::done(result);
}

void ListWindow::changeEvent(QEvent* event) {
    // Buttons and title are brought up to date whenever the window becomes active again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        updateButtonStates();
    QDialog::changeEvent(event);
}

void ListWindow::closeEvent(QCloseEvent* event) {
    // A locked list cannot be closed, for example while the list printing is open.
    if (locked_) {
        event->ignore();
        return;
    }
    storeFilterRows();
    // QDialog turns this into reject and so into done. If done refuses, the dialog stays visible
    // and the close is ignored.
    QDialog::closeEvent(event);
}

bool ListWindow::settleLayout() {
    if (!layoutChanged())
        return true;
    // A changed column layout is not lost without a word: the user keeps it or lets it go.
    const MsgResult answer = ShowMessage(GetText(Text::ColumnLayoutListChangedOrder),
                                         MsgButtons::YesNoCancel, MsgIcon::Question, windowTitle());
    // Cancel, or Yes with a failed save, keeps the window open.
    if (answer == MsgResult::Cancel || (answer == MsgResult::Yes && !saveLayout()))
        return false;
    // After No the current layout counts as kept, so the question is not asked again.
    keptLayout_ = currentLayout();
    return true;
}

void ListWindow::keyPressEvent(QKeyEvent* event) {
    // F1 shows the list's help topic wherever the focus is.
    if (event->key() == Qt::Key_F1) {
        ShowHelp(definition_.helpTopic);
        return;
    }
    // Enter in a filter value applies the filter (handled by the frame); elsewhere it triggers
    // the default button as usual.
    QDialog::keyPressEvent(event);
}
