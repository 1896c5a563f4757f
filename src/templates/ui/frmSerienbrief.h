#pragma once

#include <QString>

#include "masterdata/ui/ListWindow.h"
#include "templates/LabelSheet.h"
#include "templates/MailMerge.h"

class QComboBox;
class QLabel;

// Mail merge: the address list with its own filter memory, sorting and the address list's
// column layout, the client's templates, and Print, which prints the chosen template once for
// every address of the filtered list in the list's order; a label template onto the label
// sheet chosen beside it.
class frmSerienbrief : public ListWindow {
    Q_OBJECT
public:
    explicit frmSerienbrief(QWidget* parent = nullptr);

    QComboBox* templateList() const { return comboVorlage_; }

    // Prints every address of the list to `output` with a progress window that can cancel
    // the run, then tells the user how it went (3202, or the addresses not printed).
    MailMergeOutcome printTo(MailMergeOutput& output);
    // Every address of the list as filtered and sorted, read to the end at once, so that no
    // statement stays open while the letters print.
    QList<MailMergeAddress> listAddresses() const;
    // All letters into one PDF file.
    MailMergeOutcome printToPdf(const QString& path);

    void updateButtonStates() override;

private:
    void print();
    // Whether the chosen template is a label template (type ADRLABEL): its copies go onto
    // label sheets.
    bool printsLabels() const;
    LabelSheet chosenLabelSheet() const;

    QComboBox* comboVorlage_ = nullptr;
    QComboBox* comboEtiketten_ = nullptr;
    QLabel* labelEtiketten_ = nullptr;
};
