/*
 * Loads every row of a query into memory with its field names, and moves a position over the rows
 * like a cursor. Rows read through table() also keep their rowid. By that rowid, edit() or
 * addNew(), then setValue() and update(), write pending values to the table and to the rows in
 * memory, and deleteCurrent() removes a row. Until update() or cancelUpdate(), value() shows
 * pending values first. Failures return false and keep their text through fail().
 */
#include "store/RecordSet.h"

#include <QSqlError>
#include <QSqlRecord>

#include "store/InsertedRow.h"
#include "store/SqlNames.h"

RecordSet RecordSet::query(Database& db, const QString& sql, const QVariantList& values) {
    RecordSet set;
    set.load(db, sql, values, false);
    return set;
}

RecordSet RecordSet::table(Database& db, const QString& table, const QString& filterAndOrder,
                           const QVariantList& values) {
    RecordSet set;
    const TableDef* def = Schema::find(table);
    if (!def) {
        set.fail(QStringLiteral("unknown table %1").arg(table));
        return set;
    }
    set.table_ = def->name;
    // The rowid comes first so that load() can set column 0 apart from the fields. filterAndOrder
    // is pasted in as it is, and its values are bound.
    const QString sql =
        QStringLiteral("SELECT rowid, * FROM %1 %2").arg(SqlName(def->name), filterAndOrder);
    set.load(db, sql, values, true);
    return set;
}

bool RecordSet::fail(const QString& message) {
    error_ = message;
    return false;
}

bool RecordSet::load(Database& db, const QString& sql, const QVariantList& values, bool withRowId) {
    db_ = &db;
    QSqlQuery q = db.query(sql, values);
    if (!q.isActive())
        return fail(db.errorText());
    const QSqlRecord record = q.record();
    // With a rowid, column 0 is left out of fields_, so a field's index in a row is its column
    // number minus one.
    const int first = withRowId ? 1 : 0;
    for (int i = first; i < record.count(); ++i)
        fields_ << record.fieldName(i);
    while (q.next()) {
        QVector<QVariant> row;
        row.reserve(fields_.size());
        for (int i = first; i < record.count(); ++i)
            row.append(q.value(i));
        rows_.append(row);
        if (withRowId)
            rowIds_.append(q.value(0).toLongLong());
    }
    valid_ = true;
    pos_ = 0;
    return true;
}

void RecordSet::moveFirst() {
    pos_ = 0;
}
void RecordSet::moveLast() {
    pos_ = int(rows_.size()) - 1;
}
void RecordSet::moveNext() {
    // pos_ may reach rows_.size(), one past the last row, just as movePrevious() may take it to
    // -1.
    if (pos_ < rows_.size())
        ++pos_;
}
void RecordSet::movePrevious() {
    if (pos_ >= 0)
        --pos_;
}

bool RecordSet::findFirst(const std::function<bool(const RecordSet&)>& criterion) {
    // criterion reads the set at pos_, so this leaves pos_ on the first match, or at rows_.size()
    // when no row matches.
    for (pos_ = 0; pos_ < rows_.size(); ++pos_) {
        if (criterion(*this))
            return true;
    }
    return false;
}

int RecordSet::fieldIndex(const QString& field) const {
    for (int i = 0; i < fields_.size(); ++i) {
        // Names match without regard to letter case, and the first match wins.
        if (fields_.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RecordSet::value(const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0)
        return {};
    // A value set while editing or adding wins over the stored one; a new row has nothing else to
    // show.
    if (mode_ != Mode::None && pending_.contains(i))
        return pending_.value(i);
    if (mode_ == Mode::Adding || bof() || eof())
        return {};
    return rows_.at(pos_).at(i);
}

QVariant RecordSet::bookmark() const {
    if (bof() || eof())
        return {};
    // An updatable set's mark is the rowid, which stays right when rows are added or deleted;
    // otherwise the mark is the position.
    return isUpdatable() ? QVariant(rowIds_.at(pos_)) : QVariant(pos_);
}

bool RecordSet::moveToBookmark(const QVariant& mark) {
    if (!mark.isValid())
        return false;
    if (!isUpdatable()) {
        const int p = mark.toInt();
        if (p < 0 || p >= rows_.size())
            return false;
        pos_ = p;
        return true;
    }
    const qsizetype p = rowIds_.indexOf(mark.toLongLong());
    if (p < 0)
        return false;
    pos_ = int(p);
    return true;
}

bool RecordSet::edit() {
    if (!isUpdatable())
        return fail(QStringLiteral("read-only record set"));
    if (bof() || eof())
        return fail(QStringLiteral("no current row"));
    mode_ = Mode::Editing;
    pending_.clear();
    return true;
}

bool RecordSet::addNew() {
    if (!isUpdatable())
        return fail(QStringLiteral("read-only record set"));
    mode_ = Mode::Adding;
    pending_.clear();
    return true;
}

bool RecordSet::setValue(const QString& field, const QVariant& value) {
    if (mode_ == Mode::None)
        return fail(QStringLiteral("not editing"));
    const int i = fieldIndex(field);
    if (i < 0)
        return fail(QStringLiteral("unknown field %1").arg(field));
    // A second setValue() for the same field replaces the first.
    pending_.insert(i, value);
    return true;
}

void RecordSet::cancelUpdate() {
    mode_ = Mode::None;
    pending_.clear();
}

bool RecordSet::update() {
    if (mode_ == Mode::None)
        return fail(QStringLiteral("not editing"));
    QStringList names;
    QVariantList values;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        names << SqlName(fields_.at(it.key()));
        values << it.value();
    }
    if (mode_ == Mode::Editing) {
        if (!names.isEmpty()) {
            QStringList assignments;
            for (const QString& n : names)
                assignments << n + QStringLiteral(" = ?");
            // The rowid is bound last, for the WHERE placeholder after the SET ones: pending
            // fields a and b give "UPDATE t SET a = ?, b = ? WHERE rowid = ?" with three values.
            values << rowIds_.at(pos_);
            if (!db_->exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                               .arg(SqlName(table_), assignments.join(", ")),
                           values))
                return fail(db_->errorText());
            // The rows in memory change only after the statement has succeeded.
            for (auto it = pending_.cbegin(); it != pending_.cend(); ++it)
                rows_[pos_][it.key()] = it.value();
        }
    } else {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql =
            names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(SqlName(table_))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(SqlName(table_), names.join(", "), marks.join(", "));
        const qint64 rowId = InsertRow(*db_, sql, values);
        if (rowId < 0)
            return fail(db_->errorText());
        // Read the row back: the database may have given values (counters, defaults).
        QSqlQuery back = db_->query(
            QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(SqlName(table_)), {rowId});
        // When the read back finds no row, the new row stays all null values.
        QVector<QVariant> row(fields_.size());
        if (back.next()) {
            for (int i = 0; i < fields_.size(); ++i)
                row[i] = back.value(fields_.at(i));
        }
        rows_.append(row);
        rowIds_.append(rowId);
        pos_ = int(rows_.size()) - 1;
    }
    mode_ = Mode::None;
    pending_.clear();
    return true;
}

bool RecordSet::deleteCurrent() {
    if (!isUpdatable())
        return fail(QStringLiteral("read-only record set"));
    if (bof() || eof())
        return fail(QStringLiteral("no current row"));
    if (!db_->exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(SqlName(table_)),
                   {rowIds_.at(pos_)}))
        return fail(db_->errorText());
    // pos_ now points at the row after the deleted one, or past the end when the deleted row was
    // the last.
    rows_.removeAt(pos_);
    rowIds_.removeAt(pos_);
    return true;
}
