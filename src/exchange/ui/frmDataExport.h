#pragma once

#include <QDialog>

#include "exchange/ExchangeColumns.h"
#include "store/Database.h"

class ExportOptionsPanel;
class QPushButton;

// The fixed export of all items or all addresses as delimited text, opened modally from the
// main window. OK asks for the file and writes it; the window stays open afterwards.
class frmDataExport : public QDialog {
    Q_OBJECT
public:
    explicit frmDataExport(ExchangeKind kind, QWidget* parent = nullptr);

public slots:
    void exportFile();

private:
    ExchangeKind kind_;
    Database db_;
    ExportOptionsPanel* options_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};
