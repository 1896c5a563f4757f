#pragma once

#include "clients/AccountingData.h"
#include "masterdata/AuxTableModel.h"

// The VAT codes (STSATZ) with their rules: a code is used once, the net-tax-rate mark follows
// the chosen tax account, an empty rate is 0, and a tax account is required when the client
// keeps books with the accounting program.
class AuxVatTableModel : public AuxTableModel {
    Q_OBJECT
public:
    // The mark written when a tax account is required but was not chosen.
    static QString missingAccountMark() { return QStringLiteral("????????"); }

    // `hasAccountingFile`: whether the client has a current accounting file; `data` is read
    // each time a row changes.
    AuxVatTableModel(Database& db, bool hasAccountingFile,
                     const AccountingData& data = accountingData(), QObject* parent = nullptr);

    // True after a row could not be written for want of a tax account, until a row is written.
    bool taxAccountMissing() const { return taxAccountMissing_; }
    bool hasAccountingFile() const { return hasAccountingFile_; }
    // Whether another VAT code than the row's stored one is `code` (letter case ignored).
    bool codeInUse(const QString& code, const QString& storedCode = QString());

protected:
    bool acceptChange(int column, const QVariantList& stored, const QVariantList& values) override;
    void rowChanged(QVariantList& values) override;
    int checkBeforeWrite(QVariantList& values) override;

private:
    bool hasAccountingFile_;
    const AccountingData& data_;
    bool taxAccountMissing_ = false;
};
