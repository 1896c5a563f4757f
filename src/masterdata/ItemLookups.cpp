/*
 * Looks up what the item window shows next to an item's codes: VAT rates from STSATZ, vendor names
 * from Adressen, and account and cost-centre names from the loaded accounting data. It also builds
 * the drop-down rows for revenue accounts, cost centres, VAT codes, units and storage locations.
 * Typed account and cost-centre texts go through the local wholeNumber helper before any
 * accounting lookup.
 */
#include "masterdata/ItemLookups.h"

#include <algorithm>

#include "masterdata/AuxiliaryChoices.h"

#include "clients/AccountingData.h"
#include "core/NumberFormat.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {

// The whole number a field holds, or nothing for blanks, signs without digits, letters.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    // After trimming, toInt accepts only an optional sign and digits within int range, so " 3200 "
    // gives 3200 while "32a", "" or a number too large for int give nothing.
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

QList<ItemChoice> asChoices(const QStringList& values) {
    QList<ItemChoice> choices;
    // Each value is both what the field takes and the single column shown.
    for (const QString& value : values)
        choices.append({value, {value}});
    return choices;
}

}  // namespace

std::optional<double> ItemVatRate(Database& clientDb, const QString& code) {
    QSqlQuery query = clientDb.query(
        QStringLiteral("SELECT Prozent FROM STSATZ WHERE ID = ? COLLATE UNOCASE"), {code});
    // A failed statement and a missing row both give nothing.
    if (!query.isActive() || !query.next())
        return std::nullopt;
    return query.value(0).toDouble();
}

QString ItemVatRateText(Database& clientDb, const QString& code) {
    const std::optional<double> rate = ItemVatRate(clientDb, code);
    return rate ? PercentText(*rate) : QString();
}

std::optional<QString> ItemVendorName(Database& clientDb, const QString& addressNumber) {
    QSqlQuery query = clientDb.query(
        QStringLiteral(
            "SELECT Name, Vorname, Firma FROM Adressen WHERE KundenNr = ? COLLATE UNOCASE"),
        {addressNumber});
    if (!query.isActive() || !query.next())
        return std::nullopt;
    const QString company = query.value(2).toString();
    // A company of blanks only falls back to the person; first name A and last name B give "A B",
    // and with both names empty the trimmed result is an empty text, not nothing.
    if (!company.trimmed().isEmpty())
        return company;
    return (query.value(1).toString() + QLatin1Char(' ') + query.value(0).toString()).trimmed();
}

QString ItemAccountNameText(const QString& accountText) {
    // Texts that are no whole number are looked up as account 0 and so get the same text as 0.
    return AccountName(wholeNumber(accountText).value_or(0));
}

bool ItemAccountKnown(const QString& accountText) {
    const std::optional<int> number = wholeNumber(accountText);
    // Comparing the optional with 0 is true only when the number 0 was read; with no chart loaded
    // every text passes, before the non-number check below.
    if (number == 0 || accountingData().Accounts.isEmpty())
        return true;
    // With a chart loaded, non-numbers fail and a number must equal a chart entry exactly.
    if (!number)
        return false;
    const QList<Account>& chart = accountingData().Accounts;
    return std::any_of(chart.cbegin(), chart.cend(),
                       [&](const Account& account) { return account.number == *number; });
}

QString ItemCostCentreNameText(const QString& costCentreText) {
    return CostCentreName(wholeNumber(costCentreText).value_or(0));
}

QList<ItemChoice> ItemRevenueAccountChoices() {
    QList<ItemChoice> choices;
    for (const Account& account : RevenueAccounts()) {
        const QString number = QString::number(account.number);
        choices.append({number, {number, account.name}});
    }
    return choices;
}

QList<ItemChoice> ItemCostCentreChoices() {
    // The blank entry comes first with an empty name column, and cost centre 0 is skipped since
    // the blank already stands for none.
    QList<ItemChoice> choices{{QStringLiteral(" "), {QStringLiteral(" "), QString()}}};
    for (const CostCentre& centre : accountingData().CostCentres) {
        if (centre.number == 0)
            continue;
        const QString number = QString::number(centre.number);
        choices.append({number, {number, centre.name}});
    }
    return choices;
}

QList<ItemChoice> ItemVatCodeChoices(Database& clientDb) {
    QList<ItemChoice> choices;
    QSqlQuery query = clientDb.query(QStringLiteral(
        "SELECT ID, Prozent, Saldosteuersatz FROM STSATZ ORDER BY ID COLLATE UNOCASE"));
    // A failed query leaves the list empty.
    while (query.isActive() && query.next()) {
        const QString code = query.value(0).toString();
        // Any non-zero Saldosteuersatz counts as net tax.
        const QString netTax =
            query.value(2).toInt() != 0 ? GetText(Text::Yes) : GetText(Text::No98);
        choices.append({code, {code, RateText(query.value(1).toDouble()), netTax}});
    }
    return choices;
}

QList<ItemChoice> ItemUnitChoices(Database& clientDb) {
    return asChoices(UnitChoices(clientDb));
}

QList<ItemChoice> ItemStorageLocationChoices(Database& clientDb) {
    return asChoices(StorageLocationChoices(clientDb));
}
