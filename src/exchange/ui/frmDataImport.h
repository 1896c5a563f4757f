#pragma once

#include <QDialog>

#include "exchange/ExchangeColumns.h"

class QLabel;
class QPushButton;

// The import of items or addresses from a tab-separated text file, opened modally from the
// main window. OK asks for the file, checks every line (faulty lines go to IMPERR.TXT and the
// error window, and nothing is imported) and then imports the file in one change. The
// column-title button writes a file with the import columns' titles for spreadsheets.
class frmDataImport : public QDialog {
    Q_OBJECT
public:
    explicit frmDataImport(ExchangeKind kind, QWidget* parent = nullptr);

public slots:
    void importFile();
    void writeTitleFile();

private:
    // Runs the check and import of the chosen file; the commands are disabled meanwhile.
    void runImport(const QString& path);
    void setBusy(bool busy);

    ExchangeKind kind_;
    QLabel* lblStatus_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdSchliessen_ = nullptr;
    QPushButton* cmdTitelzeile_ = nullptr;
};
