/*
 * Shows the postal-code table Post as a flat three-column Qt table model, filled in one reset by
 * load and searched by city prefix. Rows come from the query sorted by Ort and then PLZ under the
 * UNOCASE collation, and firstRowWithCityPrefix depends on that order. The model's columns City,
 * Code and Country are not in the query's order (PLZ, Ort, Land), so data maps each column to its
 * field.
 */
#include "masterdata/AddressPostalList.h"

#include <QSqlQuery>

#include "store/Database.h"

AddressPostalList::AddressPostalList(QObject* parent) : QAbstractTableModel(parent) {}

bool AddressPostalList::load(Database& clientDb) {
    // The clear and the refill sit inside one model reset, so views attached to the list drop
    // their old rows and indexes before the new rows appear.
    beginResetModel();
    rows_.clear();
    QSqlQuery query =
        clientDb.query(QStringLiteral("SELECT PLZ, Ort, Land FROM Post "
                                      "ORDER BY Ort COLLATE UNOCASE ASC, PLZ COLLATE UNOCASE ASC"));
    const bool ok = query.isActive();
    while (query.next())
        rows_.append(PostalRow{query.value(0).toString(), query.value(1).toString(),
                               query.value(2).toString()});
    // Set even when the query failed, so isLoaded tells that a load was tried, not that it worked.
    loaded_ = true;
    endResetModel();
    return ok;
}

// A linear scan in list order, so the first hit is the first match in the sorted order. An empty
// text matches every city: it gives 0 for a filled list and -1 for an empty one.
int AddressPostalList::firstRowWithCityPrefix(const QString& text) const {
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (rows_[i].ort.startsWith(text, Qt::CaseInsensitive))
            return int(i);
    }
    return -1;
}

int AddressPostalList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int AddressPostalList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AddressPostalList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    // Only the display and edit roles carry text. Other roles, such as alignment, get an empty
    // variant, which leaves them to the view's defaults.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const PostalRow& row = rows_[index.row()];
    switch (index.column()) {
        case City:
            return row.ort;
        case Code:
            return row.plz;
        case Country:
            return row.land;
    }
    return {};
}
