#pragma once

#include <QString>

#include "exchange/ExchangeColumns.h"
#include "templates/GridExport.h"

class Database;

// The fixed exports of items (21 columns) and addresses (26 columns): the columns of the
// import file, so that an exported file with its title line removed imports again and gives
// back every value it carries. Rows are read and written one at a time. Amounts are written
// exactly (up to four places, the locale's decimal separator, no grouping), yes/no values as
// the words of the interface language that the import reads, Null as empty; line breaks and
// tabs are removed from the address memo. The file is replaced only when it was written whole.

// The character set chosen for exports, kept for the program run (initially ANSI).
ExportCharacterSet& ChosenExportCharacterSet();

GridExportResult ExportMasterData(Database& clientDb, ExchangeKind kind, const QString& path,
                                  const GridExportOptions& options);
