#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include "store/Database.h"

// What the report windows (the inventory report and the sales analyses) share below their
// windows: the columns of a work table, the query that shows it in a chosen order with its
// total row kept last, and emptying the table when the window closes.

struct ReportColumn {
    const char* field;  // the only field names that reach an ORDER BY
    int heading;        // text number of the column heading
    bool number = false;
    bool centred = false;
    bool date = false;     // stored as ISO text, shown in the user's date format
    bool average = false;  // a mean: the heading is led by the sign "Ø" and a blank
};

// The heading of a column as the grid, the printout and the export show it.
QString ReportColumnHeading(const ReportColumn& column);

// The ORDER BY of a click on `column`'s heading. Equal values keep the order of `tie`, so
// the list does not shuffle between clicks; texts compare without regard to letter case.
QString ReportOrderClause(const ReportColumn& column, const ReportColumn& tie);

struct ReportQuery {
    QString sql;
    QVariantList values;
};

// Selects `columns` of `table` and, after them, each row's rowid, in `orderBy`. The row whose
// rowid is `totalRowId` (when not negative) comes last whatever the order, as a total row
// must: it is told by its rowid, so a row whose key happens to read "Total" stays in place.
ReportQuery ReportRowsQuery(const QString& table, const QList<ReportColumn>& columns,
                            const QString& orderBy, qint64 totalRowId = -1);

// Empties a work table when its window closes: a run's own temporary table is dropped, a
// stored one emptied. True when there is no such table.
bool ClearWorkTable(Database& clientDb, const QString& table);
