#pragma once

#include <QString>
#include <QVariant>

#include "clients/AccountingData.h"
#include "store/Database.h"

// The tax accounts that VAT codes may name (table KONTEN), and the net-tax-rate mark of a VAT
// code, both taken from the accounting program's data of the current client.

// The account number as KONTEN and STSATZ store it: a leading blank in place of the plus sign
// (2200 becomes " 2200"), so stored codes keep matching what earlier versions wrote.
QString TaxAccountText(int number);

// Rebuilds KONTEN: a first row "-" (no tax account), then every tax account of `data` in
// chart order, names as the accounting program spells them. One transaction: when a step
// fails the previous list stays. Returns false (and the reason in *error) on failure.
bool RefreshTaxAccountList(Database& clientDb, const AccountingData& data = accountingData(),
                           QString* error = nullptr);

// Whether a VAT code whose tax account is `taxAccount` is kept with the net-tax-rate method.
struct NetTaxRate {
    bool applies = false;  // STSATZ.Saldosteuersatz
    QVariant rate;         // STSATZ.SdoStProzent: the tax code's rate negated; null otherwise
};

// Looks through the tax codes of kind 13 for one whose tax account equals `taxAccount`
// (both trimmed); the last such code wins, as the accounting program lists newer rates last.
NetTaxRate DetectNetTaxRate(const QString& taxAccount,
                            const AccountingData& data = accountingData());
