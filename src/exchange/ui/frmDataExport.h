#pragma once

#include <QDialog>
#include <functional>

#include "exchange/ExchangeColumns.h"
#include "store/Database.h"
#include "templates/GridExport.h"

class ExportOptionsPanel;
class QPushButton;

// The export window: the fixed export of all items or all addresses as delimited text, opened
// modally from the main window, or the export of a report's columns from the list-printing
// window. OK asks for the file and writes it; the window stays open afterwards.
class frmDataExport : public QDialog {
    Q_OBJECT
public:
    // Writes the export to the path with the chosen options.
    using Writer = std::function<GridExportResult(const QString& path, const GridExportOptions&)>;

    explicit frmDataExport(ExchangeKind kind, QWidget* parent = nullptr);
    // An export of other rows: the window's caption, the proposed file name and the writer.
    frmDataExport(const QString& caption, const QString& fileName, Writer writer,
                  QWidget* parent = nullptr);

public slots:
    void exportFile();

private:
    void buildWindow();

    Database db_;
    QString fileName_;
    Writer writer_;
    ExportOptionsPanel* options_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};
