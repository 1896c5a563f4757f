#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "store/Database.h"

// What the item window shows beside the codes and numbers of an item.

// The rate of the VAT code (STSATZ.ID, compared without regard to case) in percent, or
// nothing when there is no such code.
std::optional<double> ItemVatRate(Database& clientDb, const QString& code);
// The rate with two decimals and "%" (PercentText: "8.10%"); empty when the code names no VAT
// rate.
QString ItemVatRateText(Database& clientDb, const QString& code);

// The vendor's name as the item window shows it: the company, or when that is empty the first
// and last name; nothing when no address has that number.
std::optional<QString> ItemVendorName(Database& clientDb, const QString& addressNumber);

// The name of a revenue account typed or chosen as text: "Not found" when the text is no
// whole number or names no account (also for 0).
QString ItemAccountNameText(const QString& accountText);
// Whether a revenue account typed or chosen as text may stay: "0" (no account), and any
// text while no chart of accounts is loaded; otherwise only a number of the chart.
bool ItemAccountKnown(const QString& accountText);
// The name of a cost centre typed or chosen as text; "Not found" for the blank entry, for 0
// and for numbers that name no cost centre.
QString ItemCostCentreNameText(const QString& costCentreText);

// A list row as the item window's drop-downs offer it.
struct ItemChoice {
    QString value;        // what the field takes
    QStringList columns;  // what the list shows, the value first
};

// Revenue accounts (kind 4, group 6) of the accounting data: number without blanks and name.
QList<ItemChoice> ItemRevenueAccountChoices();
// A blank entry (no cost centre), then every cost centre whose number is not 0.
QList<ItemChoice> ItemCostCentreChoices();
// The VAT codes of the client database with rate (RateText, as the VAT table and the default
// input data show it) and the net-tax flag ("ja"/"nein" in the current language), sorted by
// code.
QList<ItemChoice> ItemVatCodeChoices(Database& clientDb);
// The units, and the storage locations, sorted.
QList<ItemChoice> ItemUnitChoices(Database& clientDb);
QList<ItemChoice> ItemStorageLocationChoices(Database& clientDb);
