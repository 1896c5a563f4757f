/*
 * Turns a list definition into the filter's column choice and into the SQL of the list's grid.
 * filterColumns and filterSortable give parallel lists, grid columns first and extra entries after
 * them, so one column index chosen in the filter points to the same column in both. BuildListQuery
 * joins the base condition and the filter's condition into one WHERE clause. It binds the base
 * values before the filter's, in the order of their placeholders, and builds the full query, the
 * row-id query and the by-id query from one FROM text, so all three see the same rows in the same
 * order.
 */
#include "masterdata/ListDefinition.h"

#include "store/Schema.h"
#include "store/SqlNames.h"

QList<FilterColumn> ListDefinition::filterColumns() const {
    QList<FilterColumn> list;
    for (const ListColumn& c : columns)
        list.append({c.field, c.headerText, c.filterType, c.amount});
    for (const ListColumn& c : extraFilterColumns)
        list.append({c.field, c.headerText, c.filterType, c.amount});
    return list;
}

// This must stay in step with filterColumns: it holds true for each grid column and false for each
// extra entry, because BuildFilter looks up a row's column index in both.
QList<bool> ListDefinition::filterSortable() const {
    QList<bool> list;
    for (int i = 0; i < columns.size(); ++i)
        list << true;
    for (int i = 0; i < extraFilterColumns.size(); ++i)
        list << false;
    return list;
}

QStringList ListDefinition::fields() const {
    QStringList list;
    for (const ListColumn& c : columns)
        list << c.field;
    return list;
}

QString ListQuery::select(const QStringList& fields) const {
    return QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + ' ' + from;
}

ListQuery BuildListQuery(const ListDefinition& definition, const FilterCondition* condition,
                         const QString& sortField) {
    ListQuery query;
    const QString table = SqlName(definition.table);
    const bool filtered = condition && !condition->where.isEmpty();
    QString where;
    // Each condition is put in parentheses so that an OR inside the filter cannot escape the base
    // condition; base "A = ?" and filter "x OR y" give "(A = ?) AND (x OR y)".
    if (!definition.baseCondition.isEmpty() && filtered)
        where =
            QStringLiteral(" WHERE (%1) AND (%2)").arg(definition.baseCondition, condition->where);
    else if (!definition.baseCondition.isEmpty())
        where = QStringLiteral(" WHERE ") + definition.baseCondition;
    else if (filtered)
        where = QStringLiteral(" WHERE ") + condition->where;
    query.values = definition.baseValues;
    if (filtered)
        query.values += condition->values;
    QString order;
    if (!sortField.isEmpty()) {
        // A field the schema does not list, or a table it lacks altogether, counts as text and is
        // sorted without regard to letter case.
        const TableDef* def = Schema::find(definition.table);
        auto isText = [def](const QString& name) {
            const FieldDef* field = def ? def->field(name) : nullptr;
            return !field || field->kind == FieldKind::Text || field->kind == FieldKind::Memo;
        };
        const bool text = isText(sortField);
        FilterType type = FilterType::Text;
        for (const ListColumn& c : definition.columns) {
            if (c.field.compare(sortField, Qt::CaseInsensitive) == 0)
                type = c.filterType;
        }
        // Dates kept as text in the user's format sort by the date they name; ISO dates sort
        // as they are, by the column's index where it has one.
        if (type == FilterType::Date)
            order = QStringLiteral(" ORDER BY datekey(") + SqlName(sortField) + ')';
        else
            order = QStringLiteral(" ORDER BY ") + SqlName(sortField) +
                    (text && type != FilterType::IsoDate ? QStringLiteral(" COLLATE UNOCASE")
                                                         : QString());
        // When the sort field is not the key, the key is added after it to order rows with equal
        // sort values, so the row order is the same on every read.
        if (sortField.compare(definition.keyField, Qt::CaseInsensitive) != 0)
            order += QStringLiteral(", ") + SqlName(definition.keyField) +
                     (isText(definition.keyField) ? QStringLiteral(" COLLATE UNOCASE") : QString());
    }
    QStringList fields;
    for (const ListColumn& c : definition.columns)
        fields << SqlName(c.field);
    fields << QStringLiteral("rowid");
    query.from = QStringLiteral("FROM ") + table + where + order;
    query.sql = query.select(fields);
    query.keysSql = query.select({QStringLiteral("rowid")});
    query.rowsByIdSql = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE rowid IN (");
    return query;
}
