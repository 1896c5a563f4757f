#pragma once

#include <QDialog>

#include "templates/TemplateManagement.h"

class QLabel;
class QLineEdit;
class QTreeWidget;

// The template dialog: asks for a template's description and type. It only checks the entry;
// the template list makes the file and stores the row with what the dialog hands back, so a
// row is never stored for a file that could not be made.
class frmVorlage : public QDialog {
    Q_OBJECT
public:
    // `description` and `typeCode` are the template's when its type is changed (the
    // description cannot be changed then), empty for a new or cloned one.
    frmVorlage(TemplateDialogMode mode, const QString& templateFolder,
               const QString& description = {}, const QString& typeCode = {},
               QWidget* parent = nullptr);

    // The trimmed description after OK; empty when the dialog was cancelled.
    QString result() const { return result_; }
    QString typeCode() const { return typeCode_; }

private:
    void confirm();

    TemplateDialogMode mode_;
    QString templateFolder_;
    QTreeWidget* lstTypen_ = nullptr;
    QLabel* lblPrompt_ = nullptr;
    QLineEdit* txtboxDateiname_ = nullptr;
    QString typeCode_;
    QString result_;
};
