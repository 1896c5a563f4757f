#pragma once

#include <QDialog>
#include <QList>
#include <QPageLayout>

#include "masterdata/ListDefinition.h"
#include "templates/ListPrintTable.h"
#include "templates/ReportLayout.h"

class ListWindow;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The report window of a list ("Adressen", "Artikel", "Dokumente"): chooses, creates, clones,
// changes and deletes the list's report layouts in the client's template folder, previews
// whether the chosen columns fit the page, and prints the list's rows (all of them, in the
// list's filter and order) in the report's columns. While it is open the list window is locked,
// except that its grid takes column widths while a report is being edited.
class frmListeDrucken : public QDialog {
    Q_OBJECT
public:
    explicit frmListeDrucken(ListWindow* list);
    ~frmListeDrucken() override;

    // The report file extension of a list kind (".grc", ".gra", ".grr"); empty for others.
    static QString reportExtension(const QString& kind);

    // One column of the list as the report offers it.
    struct Entry {
        QString entry;  // "05 Firma"
        ListColumn column;
        int reportWidthTwips = 0;
        bool shown = false;
    };
    const QList<Entry>& entries() const { return entries_; }
    QStringList reportNames() const;  // the file names offered, sorted
    QString reportTitle() const { return title_; }
    bool tooWide() const { return tooWide_; }
    bool unsaved() const { return unsaved_; }

    // Commands, as the buttons call them.
    void chooseReport(const QString& fileName);
    void newReport();
    void cloneReport();
    void changeReport();
    void deleteReport();
    bool saveReport();
    void cancelEditing();
    void showEntry(const QString& entry);
    void hideEntry(const QString& entry);
    void showAll();
    void hideAll();
    void setPaper(ReportPaper paper);
    void setOrientation(QPageLayout::Orientation orientation);
    void print();
    // Hands the report's columns and the list's rows to the export window.
    void exportReport();
    // The export window's caption for the list kind.
    QString exportCaption() const;
    // Takes the report widths over from the list window's current column widths.
    void takeOverListWidths();

    // The rows the report prints: every row of the list in its filter and order, the shown
    // columns with their report widths, values formatted as the list shows them.
    ListPrintTable printTable() const;
    // The print job's page set-up and title.
    ReportPaper paper() const { return paper_; }
    QPageLayout::Orientation orientation() const { return orientation_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Mode { Choosing, Chosen, Editing };
    void buildWindow();
    void applyTexts();
    void refreshReportList();
    void refreshEntryLists();
    void refreshPreview();
    void setMode(Mode mode);
    // Shows or hides one entry, or all of them for the empty text.
    void setShown(const QString& entry, bool shown);
    void readReport(const QString& fileName);
    // Asks text 1448 when there are unsaved changes; false when the user cancels.
    bool settleUnsaved();
    // The path of a report file in the client's folder; empty when its name cannot be a file
    // name (ReportLayoutPath).
    QString reportPath(const QString& fileName) const;
    // Tells the user that the name cannot be a file name when `path` (its reportPath) is empty.
    bool refusedName(const QString& fileName, const QString& path) const;
    QString askReportName(int promptText, int titleText) const;
    QStringList shownFields() const;
    QList<Entry*> shownEntries();
    QList<const Entry*> shownEntries() const;

    ListWindow* list_;
    QString kind_;
    QString extension_;
    QList<Entry> entries_;
    QString fileName_;  // the chosen report's file name
    QString title_;
    ReportPaper paper_ = ReportPaper::A4;
    QPageLayout::Orientation orientation_ = QPageLayout::Landscape;
    bool tooWide_ = false;
    bool unsaved_ = false;
    Mode mode_ = Mode::Choosing;

    QGroupBox* reportFrame_ = nullptr;
    QGroupBox* pageFrame_ = nullptr;
    QGroupBox* formatFrame_ = nullptr;
    QGroupBox* orientationFrame_ = nullptr;
    QGroupBox* columnFrame_ = nullptr;
    QLabel* chooseLabel_ = nullptr;
    QListWidget* reports_ = nullptr;
    QListWidget* hidden_ = nullptr;
    QListWidget* shown_ = nullptr;
    QLabel* hiddenLabel_ = nullptr;
    QLabel* shownLabel_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* previewCaption_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QLabel* sheet_ = nullptr;
    QLabel* warning_ = nullptr;
    QRadioButton* optA4_ = nullptr;
    QRadioButton* optLetter_ = nullptr;
    QRadioButton* optA3_ = nullptr;
    QRadioButton* optPortrait_ = nullptr;
    QRadioButton* optLandscape_ = nullptr;
    QPushButton* cmdChange_ = nullptr;
    QPushButton* cmdClone_ = nullptr;
    QPushButton* cmdNew_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdExport_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    QPushButton* cmdShowAll_ = nullptr;
    QPushButton* cmdHideAll_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};
