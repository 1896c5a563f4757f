#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "masterdata/AddressPostalCode.h"

class Database;

// The postal-code list of the address window: every row of Post with the columns city,
// postal code and country code, sorted by city and then postal code. Post holds some 50,000
// rows, so the window loads the list only when it is first dropped down.
class AddressPostalList : public QAbstractTableModel {
public:
    enum Column { City = 0, Code = 1, Country = 2, ColumnCount = 3 };

    explicit AddressPostalList(QObject* parent = nullptr);

    // Reads Post anew; false when the query fails (the list is then empty).
    bool load(Database& clientDb);
    bool isLoaded() const { return loaded_; }

    PostalRow row(int index) const { return rows_.value(index); }
    // The first row whose city begins with `text` (letter case ignored); -1 when none does.
    int firstRowWithCityPrefix(const QString& text) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<PostalRow> rows_;
    bool loaded_ = false;
};
