#pragma once

#include <QStringList>

#include "exchange/ExchangeColumns.h"
#include "masterdata/AddressRecord.h"
#include "masterdata/ItemRecord.h"

// The treatment of an import line's fields before they are written: each text cut to its
// length, and empty values replaced by the column's default. Missing trailing fields count as
// empty, fields beyond the last column are ignored.
//
// A value that is not empty must be one the item or address window would take: numbers by the
// rule of typed numbers in the program's locale (core/NumberText.h) with the field's limits
// (amounts inside their range, stock figures not below 0, a discount from 0 to 100 %),
// accounts and cost centres as numbers of digits of the window's length, the price level 1 or
// 2, dates in the user's short-date format. Any other value makes the line faulty
// (ImportedValueFaults): it is not replaced by a default, which would lose it without a word.

// The number of a line (column 1) as it is stored and compared: its first 20 characters
// without surrounding blanks.
QString ImportedNumber(const QStringList& fields);

// The key a number is compared by: without surrounding blanks and letter case.
QString NumberKey(const QString& number);

// The faults of a line's values as they are written to the error file, each as two blanks,
// the column's title, the value in quotes and why it was refused; empty when there are none.
QString ImportedValueFaults(ExchangeKind kind, const QStringList& fields);

// An item line (21 columns) as the values of a row of Artikel, in the order of
// ItemFieldNames().
QVariantList ImportedItemValues(const QStringList& fields);
// An address line (26 columns) as the record to append to Adressen.
AddressRecord ImportedAddress(const QStringList& fields);
