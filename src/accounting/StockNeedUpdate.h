#pragma once

#include <QString>

#include "store/Database.h"

// UpdateLagerBedarf: after a stock change, keeps the item's stock need (BonusProzent) equal to
// its target stock (Verkauft, empty counts as 0) less the new stock; the need may be negative.
// Does nothing while the client keeps no stock or when the item does not exist (true), false
// only when the database refuses the change. Runs inside the caller's transaction, if any.
bool UpdateLagerBedarf(Database& clientDb, const QString& artikelNr, double newStock);
