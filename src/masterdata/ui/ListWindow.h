#pragma once

#include <QColor>
#include <QDialog>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <utility>

#include "masterdata/ListDefinition.h"
#include "masterdata/ListRowsModel.h"
#include "platform/GridLayoutFile.h"
#include "store/Database.h"

class FilterFrame;
class QLabel;
class QPushButton;
class QTableView;
class QHBoxLayout;
class QMenu;

// A list of one table's records with the filter frame, the title with the record count,
// sorting by a clicked header, the saved column layout, and the commands New, Edit, Delete,
// Take over, Save layout, Print/Export, Close and Help (the definition says which are shown).
// A list window of a table derives from it and supplies what is its own: the record window,
// the take-over, extra commands (addListCommand), cell display and row colours, which rows can
// be selected, the caption. With the definition's multi-selection several rows can be selected;
// printing, export and mail merge read every row of the list through allRows().
class ListWindow : public QDialog {
    Q_OBJECT
public:
    ListWindow(const ListDefinition& definition, QWidget* parent = nullptr);
    ~ListWindow() override;

    const ListDefinition& definition() const { return definition_; }
    Database& database() { return db_; }
    QTableView* grid() const { return grid_; }
    ListRowsModel* model() const { return model_; }
    FilterFrame* filterFrame() const { return filter_; }

    // The list's rows as the filter and sort select them (their fields are read as shown).
    int rowCount() const;
    // The number of rows the selection holds.
    int recordCount() const { return recordCount_; }
    bool filterInForce() const { return memory().inForce; }
    QString titleText() const;
    // The window caption: the definition's caption text, else the title.
    virtual QString captionText() const;

    // The current row: its id, its key, and the whole record read from the table.
    qint64 currentRowId() const;
    QString currentKey() const;
    QSqlRecord currentRecord();

    // Reads the list again with the filter in force and the sort field, and makes the row with
    // this id current (or the row at the same place when it is gone).
    void refresh(qint64 rowIdToSelect = -1);
    bool selectRowId(qint64 rowId);
    bool selectKey(const QString& key);

    // The selected rows in list order, and their row ids.
    QList<int> selectedRows() const;
    QList<qint64> selectedRowIds() const;
    // Selects these rows (in addition to none: the selection is replaced), passing over rows
    // that cannot be selected; the first becomes current. With single selection only the first.
    void selectRows(const QList<int>& rows);
    void selectRowIds(const QList<qint64>& rowIds);

    // Every row of the list as filtered and sorted, with the given fields (the grid's fields
    // and the row id when empty); see ListRowsModel::allRows().
    QSqlQuery allRows(const QStringList& fields = {}) const;

    void applyFilter();
    void removeFilter();
    void sortByColumn(int column);
    bool saveLayout();
    // The menu of the grid's headings (their context menu): one checkable entry per column that
    // shows or hides it; the last column shown cannot be hidden.
    QMenu* columnMenu();
    // Whether the columns' order, widths or visibility differ from the layout last loaded or
    // saved; closing then asks whether to save it.
    bool layoutChanged() const;

    // Opens the report window of the list (addresses, items, documents) beside the list.
    void openListPrinting();
    // The list-printing window disables the list while it is open.
    void setListLocked(bool locked);
    bool isListLocked() const { return locked_; }

    // Recomputes which commands can be used and the title.
    virtual void updateButtonStates();

    // What the grid shows in a cell; `value` is the value as read (amounts already formatted).
    virtual QVariant cellData(int row, int column, int role, const QVariant& value) const;
    // The background of a whole row (invalid: the grid's own); cellData may still change a cell.
    virtual QColor rowColour(int row) const;
    // Whether a row can be selected (posted documents in the posting list cannot).
    virtual bool rowSelectable(int row) const;

protected:
    // Commands a list supplies.
    virtual void newRecord() {}
    virtual void editRecord() {}
    virtual void deleteRecord();
    virtual bool takeOverOffered() const { return false; }
    virtual void takeOver() {}

    // Puts a command button into the button row after `after` (nullptr: at the end of the left
    // group).
    void addCommand(QPushButton* button, QPushButton* after = nullptr);
    // A command of the derived list: its caption from the text table (set again when the
    // language changes), enabled only while the list has rows and not while it is locked.
    QPushButton* addListCommand(const char* objectName, int textNumber,
                                std::function<void()> handler, QPushButton* after = nullptr);
    // The button Enter presses while the filter cannot be applied: Take over where offered,
    // else New where shown, else Edit.
    virtual QPushButton* defaultCommand() const;
    // Opening: restores the filter memory and applies a filter that was in force. Call at the
    // end of the derived window's constructor.
    void finishOpening();

    void done(int result) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    FilterMemory& memory() const;

    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdTakeOver = nullptr;
    QPushButton* cmdSaveLayout = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    void applyTexts();
    bool commandShown(int command) const { return (definition_.commands & command) != 0; }
    // Applies the saved column layout; false when there is none (or it cannot be read).
    bool loadLayout();
    void fitColumnsToTexts();
    void showSortIndicator(const QString& sortField);
    void storeFilterRows();
    GridLayout defaultLayout() const;
    GridLayout currentLayout() const;
    bool keepsLayout() const;
    // Asks whether to save a changed layout; false when the user cancels closing.
    bool settleLayout();

    ListDefinition definition_;
    Database db_;
    ListRowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    FilterFrame* filter_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* filteredMark_ = nullptr;
    QHBoxLayout* commands_ = nullptr;
    QList<std::pair<QPushButton*, int>> listCommands_;  // added commands and their text numbers
    int commandInsertAt_ = 0;
    int recordCount_ = 0;
    bool locked_ = false;
    bool printable_ = false;     // the list has report layouts
    bool rowsRejected_ = false;  // the filter rows on screen were refused and not changed since
    GridLayout keptLayout_;      // as last loaded or saved, or as opened
};
