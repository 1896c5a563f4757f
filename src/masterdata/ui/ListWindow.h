#pragma once

#include <QDialog>
#include <QSqlRecord>

#include "masterdata/ListDefinition.h"
#include "masterdata/ListRowsModel.h"
#include "platform/GridLayoutFile.h"
#include "store/Database.h"

class FilterFrame;
class QLabel;
class QPushButton;
class QTableView;
class QHBoxLayout;

// A list of one table's records with the filter frame, the title with the record count,
// sorting by a clicked header, the saved column layout, and the commands New, Edit, Delete,
// Take over, Save layout, Print/Export, Close and Help. A list window of a table derives from it
// and supplies what is its own: the record window, the take-over, extra commands, cell display.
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

    // The current row: its id, its key, and the whole record read from the table.
    qint64 currentRowId() const;
    QString currentKey() const;
    QSqlRecord currentRecord();

    // Reads the list again with the filter in force and the sort field, and makes the row with
    // this id current (or the row at the same place when it is gone).
    void refresh(qint64 rowIdToSelect = -1);
    bool selectRowId(qint64 rowId);
    bool selectKey(const QString& key);

    void applyFilter();
    void removeFilter();
    void sortByColumn(int column);
    bool saveLayout();

    // The list-printing window disables the list while it is open.
    void setListLocked(bool locked);
    bool isListLocked() const { return locked_; }

    // Recomputes which commands can be used and the title.
    virtual void updateButtonStates();

    // What the grid shows in a cell; `value` is the value as read (amounts already formatted).
    virtual QVariant cellData(int row, int column, int role, const QVariant& value) const;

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
    // Applies the saved column layout; false when there is none (or it cannot be read).
    bool loadLayout();
    void fitColumnsToTexts();
    void showSortIndicator(const QString& sortField);
    void storeFilterRows();
    GridLayout defaultLayout() const;

    ListDefinition definition_;
    Database db_;
    ListRowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    FilterFrame* filter_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* filteredMark_ = nullptr;
    QHBoxLayout* commands_ = nullptr;
    int commandInsertAt_ = 0;
    int recordCount_ = 0;
    bool locked_ = false;
    bool rowsRejected_ = false;  // the filter rows on screen were refused and not changed since
};
