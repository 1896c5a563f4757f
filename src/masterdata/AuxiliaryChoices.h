#pragma once

#include <QStringList>

#include "store/Database.h"

// The entries of the client database's auxiliary tables that drop-downs offer.

// The first column of every row of a query.
QStringList FirstColumn(Database& db, const QString& sql);

// Sorted as the drop-downs show them, letter case ignored.
QStringList ShippingMethodChoices(Database& clientDb);
QStringList StorageLocationChoices(Database& clientDb);
QStringList UnitChoices(Database& clientDb);
QStringList PaymentTermChoices(Database& clientDb);
