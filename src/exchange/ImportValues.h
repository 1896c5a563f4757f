#pragma once

#include <QStringList>

#include "masterdata/AddressRecord.h"
#include "masterdata/ItemRecord.h"

// The treatment of an import line's fields before they are written: each field cut to its
// length, and empty or unreadable values replaced by the column's default. Missing trailing
// fields count as empty, fields beyond the last column are ignored. Numbers are read by the
// rule of typed numbers in the program's locale, dates in the program's date format.

// The number of a line (column 1) as it is stored and compared: its first 20 characters
// without surrounding blanks.
QString ImportedNumber(const QStringList& fields);

// The key a number is compared by: without surrounding blanks and letter case.
QString NumberKey(const QString& number);

// An item line (21 columns) as the values of a row of Artikel, in the order of
// ItemFieldNames().
QVariantList ImportedItemValues(const QStringList& fields);
// An address line (26 columns) as the record to append to Adressen.
AddressRecord ImportedAddress(const QStringList& fields);
