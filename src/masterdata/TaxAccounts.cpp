/*
 * Rebuilds the KONTEN list of tax accounts in one transaction, and finds the net-tax-rate mark of
 * a VAT code by scanning the tax codes of the accounting data.
 */
#include "masterdata/TaxAccounts.h"

#include "core/NumberFormat.h"

namespace {

constexpr int kNetTaxRateKind = 13;

// The rate column of a tax code ("6.1%", "6,1 %", or "7.60" when the reader normalised it).
double rateOfColumn(QString text) {
    // "6,1 %" becomes "6,1", then "6.1", which gives 6.1. Text that does not parse gives 0.
    text = text.trimmed();
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

}  // namespace

QString TaxAccountText(int number) {
    return SignBlank(QString::number(number));
}

bool RefreshTaxAccountList(Database& clientDb, const AccountingData& data, QString* error) {
    // fail() reads the database error text and returns false, so each failing step can exit with
    // return fail().
    auto fail = [&] {
        if (error)
            *error = clientDb.errorText();
        return false;
    };
    Transaction tx(clientDb);
    if (!tx.active() || !clientDb.exec(QStringLiteral("DELETE FROM KONTEN")))
        return fail();
    const QString insert = QStringLiteral("INSERT INTO KONTEN (Konto, Bezeichnung) VALUES (?, ?)");
    // The "-" row is written before the accounts, so it is the first row.
    if (!clientDb.exec(insert, {QStringLiteral("-"), QStringLiteral("-")}))
        return fail();
    for (const Account& account : TaxAccounts(data)) {
        if (!clientDb.exec(insert, {TaxAccountText(account.number), account.name}))
            return fail();
    }
    if (!tx.commit())
        return fail();
    return true;
}

NetTaxRate DetectNetTaxRate(const QString& taxAccount, const AccountingData& data) {
    NetTaxRate result;
    const QString wanted = taxAccount.trimmed();
    if (wanted.isEmpty())
        return result;
    // The loop does not stop at a match, so each later matching code overwrites the earlier one.
    // With no match, applies stays false and rate stays null.
    for (const TaxCode& code : data.TaxCodes) {
        if (code.kind != kNetTaxRateKind || code.taxAccount().trimmed() != wanted)
            continue;
        result.applies = true;
        const double rate = rateOfColumn(code.rate());
        // 0 stays 0 rather than becoming -0.
        result.rate = rate == 0.0 ? 0.0 : -rate;
    }
    return result;
}
