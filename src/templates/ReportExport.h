#pragma once

#include <QList>
#include <QStringList>

#include "masterdata/ListDefinition.h"
#include "templates/GridExport.h"

class QSqlQuery;

// Writes the rows of a report (a list's rows with the report's columns) as an export file:
// the headings as the title line (a delimiter after each, the last too), then one line per row read
// from `rows`, whose fields are the columns' fields in order. Amounts are written exactly (up to
// four places, no grouping), ISO dates in the user's date format, other values as stored. The file
// is replaced only when written whole.
GridExportResult ExportReportRows(QSqlQuery& rows, const QList<ListColumn>& columns,
                                  const QStringList& headings, const QString& path,
                                  const GridExportOptions& options);
