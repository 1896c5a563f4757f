#include "masterdata/ListDefinition.h"

#include "store/Schema.h"

QList<FilterColumn> ListDefinition::filterColumns() const {
    QList<FilterColumn> list;
    for (const ListColumn& c : columns)
        list.append({c.field, c.headerText, c.filterType, c.amount});
    for (const ListColumn& c : extraFilterColumns)
        list.append({c.field, c.headerText, c.filterType, c.amount});
    return list;
}

QList<bool> ListDefinition::filterSortable() const {
    QList<bool> list;
    for (int i = 0; i < columns.size(); ++i)
        list << true;
    for (int i = 0; i < extraFilterColumns.size(); ++i)
        list << false;
    return list;
}

ListQuery BuildListQuery(const ListDefinition& definition, const FilterCondition* condition,
                         const QString& sortField) {
    ListQuery query;
    const QString table = QuotedField(definition.table);
    QString where;
    if (condition && !condition->where.isEmpty()) {
        where = QStringLiteral(" WHERE ") + condition->where;
        query.values = condition->values;
    }
    QString order;
    if (!sortField.isEmpty()) {
        const TableDef* def = Schema::find(definition.table);
        const FieldDef* field = def ? def->field(sortField) : nullptr;
        const bool text =
            !field || field->kind == FieldKind::Text || field->kind == FieldKind::Memo;
        bool date = false;
        for (const ListColumn& c : definition.columns) {
            if (c.field.compare(sortField, Qt::CaseInsensitive) == 0)
                date = c.filterType == FilterType::Date;
        }
        // Dates kept as text in the user's format sort by the date they name.
        if (date)
            order = QStringLiteral(" ORDER BY datekey(") + QuotedField(sortField) + ')';
        else
            order = QStringLiteral(" ORDER BY ") + QuotedField(sortField) +
                    (text ? QStringLiteral(" COLLATE UNOCASE") : QString());
        if (sortField.compare(definition.keyField, Qt::CaseInsensitive) != 0)
            order += QStringLiteral(", ") + QuotedField(definition.keyField) +
                     QStringLiteral(" COLLATE UNOCASE");
    }
    QStringList fields;
    for (const ListColumn& c : definition.columns)
        fields << QuotedField(c.field);
    fields << QStringLiteral("rowid");
    const QString selectRows =
        QStringLiteral("SELECT ") + fields.join(", ") + QStringLiteral(" FROM ") + table;
    query.sql = selectRows + where + order;
    query.keysSql = QStringLiteral("SELECT rowid FROM ") + table + where + order;
    query.rowsByIdSql = selectRows + QStringLiteral(" WHERE rowid IN (");
    return query;
}
