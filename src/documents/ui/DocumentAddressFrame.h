#pragma once

#include <QGroupBox>

#include "documents/DocumentHeader.h"
#include "masterdata/AddressTakeOver.h"

class QLineEdit;
class QPushButton;

// One address frame of the document entry form: the invoice (document) address or the
// delivery address. The number is set only by taking over an address from the address list;
// the first and last name and the letter salutation are kept for the header and generation
// without being shown.
class DocumentAddressFrame : public QGroupBox {
    Q_OBJECT
public:
    // `suffix` is "" for the invoice address and "L" for the delivery address (the header's
    // field names and the controls' object names carry it); the delivery company is read-only.
    DocumentAddressFrame(const QString& suffix, QWidget* parent = nullptr);

    void applyTexts(int captionText);
    void fill(const DocumentAddressBlock& block);
    void clear();

    QString number() const;
    QString company() const;
    QString addressee() const;  // the company, or the name line when the company is blank
    QString letterSalutation() const { return letterSalutation_; }
    QPushButton* chooseButton() const { return cmdChoose_; }

    // The frame's fields of a header (invoice or delivery side, by the suffix).
    void writeTo(DocumentHeader& header) const;

signals:
    void chooseRequested();

private:
    QLineEdit* addField(const char* name, int row);

    QString suffix_;
    QLineEdit* number_ = nullptr;
    QLineEdit* company_ = nullptr;
    QLineEdit* salutation_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* street_ = nullptr;
    QLineEdit* street2_ = nullptr;
    QLineEdit* town_ = nullptr;
    QLineEdit* country_ = nullptr;
    QPushButton* cmdChoose_ = nullptr;
    QList<class QLabel*> labels_;
    QString firstName_;
    QString lastName_;
    QString letterSalutation_;
};
