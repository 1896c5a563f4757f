#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "store/Database.h"

// The rows of a query or of one table, held in memory, with a current row that moves
// first/last/next/previous, finding, bookmarks and, for table sets, editing:
//
//   RecordSet set = RecordSet::table(db, "Adressen", "WHERE Land = ? ORDER BY Name", {"CH"});
//   for (set.moveFirst(); !set.eof(); set.moveNext()) ... set.value("Name") ...
//   set.edit(); set.setValue("Ort", "Bern"); set.update();
//
// Table sets write through the row's rowid, so they work on every table of the schema. The
// table name must be one of the schema's tables; the filter text is a fixed piece of SQL whose
// values are bound.
class RecordSet {
public:
    RecordSet() = default;
    static RecordSet query(Database& db, const QString& sql, const QVariantList& values = {});
    static RecordSet table(Database& db, const QString& table, const QString& filterAndOrder = {},
                           const QVariantList& values = {});

    bool isValid() const { return valid_; }
    QString errorText() const { return error_; }
    bool isUpdatable() const { return !table_.isEmpty(); }

    int count() const { return int(rows_.size()); }
    bool bof() const { return rows_.isEmpty() || pos_ < 0; }
    bool eof() const { return rows_.isEmpty() || pos_ >= rows_.size(); }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int position() const { return pos_; }

    // Moves to the first row (from the top) that satisfies the criterion. Without a match the
    // current row is after the last (eof) and false is returned.
    bool findFirst(const std::function<bool(const RecordSet&)>& criterion);

    QStringList fieldNames() const { return fields_; }
    // The field of the current row; a null QVariant for Null, an unknown field or no row.
    QVariant value(const QString& field) const;
    QString text(const QString& field) const { return value(field).toString(); }

    // A mark of the current row to come back to with moveToBookmark().
    QVariant bookmark() const;
    bool moveToBookmark(const QVariant& mark);

    // Editing (table sets only): edit() or addNew(), setValue() for each field, then update()
    // to write, or cancelUpdate() to abandon. deleteCurrent() removes the current row at once.
    bool edit();
    bool addNew();
    bool setValue(const QString& field, const QVariant& value);
    bool update();
    void cancelUpdate();
    bool deleteCurrent();
    bool isEditing() const { return mode_ != Mode::None; }

private:
    enum class Mode { None, Editing, Adding };
    bool load(Database& db, const QString& sql, const QVariantList& values, bool withRowId);
    int fieldIndex(const QString& field) const;
    bool fail(const QString& message);

    Database* db_ = nullptr;
    bool valid_ = false;
    QString error_;
    QString table_;
    QStringList fields_;
    QVector<QVector<QVariant>> rows_;
    QVector<qint64> rowIds_;
    int pos_ = 0;
    Mode mode_ = Mode::None;
    QHash<int, QVariant> pending_;
};
