/*
 * Wraps the row source the database hands out, turning any failure into a sticky failed flag plus
 * the database's error text, while the column readers pass straight through to the source.
 */
#include "store/RowReader.h"

#include "store/EngineStatements.h"

RowReader::RowReader(Database& db, const QString& sql, const QVariantList& values)
    : db_(db), source_(db.rowSource(sql, values)) {
    // A null source also counts as failed; next() tests this flag first, so it never touches a
    // missing source.
    failed_ = !source_;
    if (source_ && source_->failed()) {
        failed_ = true;
        db_.setError(source_->failure());
    }
}

RowReader::~RowReader() = default;

bool RowReader::next() {
    if (failed_)
        return false;
    if (source_->next())
        return true;
    // False from the source means either the end of the rows or a failure, and only a failure is
    // recorded.
    if (source_->failed()) {
        failed_ = true;
        db_.setError(source_->failure());
    }
    return false;
}

bool RowReader::isNull(int column) const {
    return source_->isNull(column);
}

qint64 RowReader::integer(int column) const {
    return source_->integer(column);
}

double RowReader::real(int column) const {
    return source_->real(column);
}

QByteArrayView RowReader::utf8(int column) const {
    return source_->utf8(column);
}

QString RowReader::text(int column) const {
    const QByteArrayView bytes = utf8(column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}
