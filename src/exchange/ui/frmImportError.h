#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// The faulty lines of an import check (the lines of IMPERR.TXT after its first), shown modally
// as wide as the screen. "Liste ausdrucken" prints them as a plain list (PrintLines) through the
// print dialog (a printer or
// a PDF file).
class frmImportError : public QDialog {
    Q_OBJECT
public:
    explicit frmImportError(const QStringList& faultyLines, QWidget* parent = nullptr);

public slots:
    void printList();

private:
    QStringList lines_;
};
