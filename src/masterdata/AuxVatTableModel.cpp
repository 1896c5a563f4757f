#include "masterdata/AuxVatTableModel.h"

#include "masterdata/TaxAccounts.h"

AuxVatTableModel::AuxVatTableModel(Database& db, bool hasAccountingFile, const AccountingData& data,
                                   QObject* parent)
    : AuxTableModel(db, AuxGridTable(TabSTSATZ), parent),
      hasAccountingFile_(hasAccountingFile),
      data_(data) {}

bool AuxVatTableModel::codeInUse(const QString& code, const QString& storedCode) {
    if (code.isEmpty())
        return false;
    // Renaming a code to itself in another letter case is no conflict.
    if (!storedCode.isEmpty() && code.compare(storedCode, Qt::CaseInsensitive) == 0)
        return false;
    // Items and documents refer to the code without regard to letter case.
    return db_.scalar(QStringLiteral("SELECT count(*) FROM STSATZ WHERE ID = ? COLLATE UNOCASE"),
                      {code})
               .toInt() > 0;
}

bool AuxVatTableModel::acceptChange(int column, const QVariantList& stored,
                                    const QVariantList& values) {
    const bool isNew = stored.isEmpty();
    // A new record is checked on every change, as another workstation may have taken its
    // code meanwhile; a stored record when its code changes.
    if (!isNew && column != VatColumn::ID)
        return true;
    const QString code = values.value(VatColumn::ID).toString();
    return !codeInUse(code, isNew ? QString() : stored.value(VatColumn::ID).toString());
}

void AuxVatTableModel::rowChanged(QVariantList& values) {
    const NetTaxRate net = DetectNetTaxRate(values.value(VatColumn::Konto).toString(), data_);
    values[VatColumn::Saldosteuersatz] = net.applies ? -1 : 0;
    values[VatColumn::SdoStProzent] = net.rate;
}

int AuxVatTableModel::checkBeforeWrite(QVariantList& values) {
    if (values.value(VatColumn::Prozent).toString().trimmed().isEmpty())
        values[VatColumn::Prozent] = 0.0;
    const QString konto = values.value(VatColumn::Konto).toString().trimmed();
    if (!hasAccountingFile_) {
        if (konto.isEmpty())
            values[VatColumn::Konto] = QStringLiteral("-");
    } else if (konto.isEmpty() || konto == missingAccountMark()) {
        values[VatColumn::Konto] = missingAccountMark();
        taxAccountMissing_ = true;
        return VatColumn::Konto;
    }
    taxAccountMissing_ = false;
    return -1;
}
