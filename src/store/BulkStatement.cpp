#include "store/BulkStatement.h"

#include "store/Database.h"
#include "store/EngineStatements.h"

BulkStatement::BulkStatement(Database& db, const QString& sql) : db_(db), sink_(db.rowSink(sql)) {
    if (!sink_)
        error_ = db_.errorText();
    else if (sink_->failure().fault != DatabaseFault::None)
        failed();
    else
        valid_ = true;
    // Only a statement that can take rows holds any back; a refused one leaves the
    // connection's other statements alone.
    if (valid_)
        db_.holdRows(sink_.get());
}

// Rows still held are sent with the transaction they belong to; a failure stays in the
// database's errorText().
BulkStatement::~BulkStatement() {
    if (!sink_)
        return;
    db_.releaseRows(sink_.get());
    if (valid_ && !sink_->finish())
        db_.setError(sink_->failure());
}

bool BulkStatement::run(const QVariantList& values) {
    if (!valid_)
        return false;
    return sink_->add(Database::bound(values)) || failed();
}

bool BulkStatement::finish() {
    if (!valid_)
        return false;
    return sink_->finish() || failed();
}

bool BulkStatement::failed() {
    db_.setError(sink_->failure());
    error_ = db_.errorText();
    valid_ = false;
    return false;
}
