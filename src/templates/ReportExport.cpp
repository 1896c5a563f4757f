#include "templates/ReportExport.h"

#include <QSqlQuery>

#include "masterdata/ListRowsModel.h"

GridExportResult ExportReportRows(QSqlQuery& rows, const QList<ListColumn>& columns,
                                  const QStringList& headings, const QString& path,
                                  const GridExportOptions& options) {
    // A report's title line ends with the delimiter, the last title too; its records do not.
    GridExportOptions reportOptions = options;
    reportOptions.delimiterAfterLastTitle = true;
    ExportFileWriter out(path, reportOptions);
    out.writeTitles(headings);
    QStringList fields;
    while (rows.next()) {
        fields.clear();
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant stored = rows.value(i);
            const ListColumn& column = columns.at(i);
            // An export is read again by programs: amounts keep every stored place.
            const QVariant value = column.amount && !stored.isNull()
                                       ? QVariant(ExportAmountText(stored))
                                       : ListColumnDisplayValue(column, stored);
            fields.append(ExportValueText(value, options));
        }
        out.writeFields(fields);
    }
    return out.finish();
}
