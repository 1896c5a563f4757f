#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>

#include "store/DatabaseFault.h"

// The engines' own ways to read many rows and to insert many rows, behind RowReader and
// BulkStatement. Each engine's dialect makes them (SqlDialect::rowSource, rowSink); only the
// store's files see this header.

// Why an engine's statement failed: the fault and the engine's text.
struct EngineFailure {
    DatabaseFault fault = DatabaseFault::None;
    QString detail;
};

// The rows of one query as they come. After a failure next() stays false and failure() says
// why.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual bool next() = 0;
    virtual bool failed() const = 0;
    virtual EngineFailure failure() const = 0;
    virtual bool isNull(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
    // Valid until the next call of next().
    virtual QByteArrayView utf8(int column) const = 0;
};

// One INSERT statement ("INSERT INTO t (a, b) VALUES (?, ?)") run for many rows. An engine may
// hold rows back and send several at once: a failure may show at a later add() or at
// finish(), which sends what is held back.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual bool add(const QVariantList& values) = 0;
    virtual bool finish() = 0;
    // Forgets the rows held back (the transaction is rolled back).
    virtual void discard() = 0;
    virtual EngineFailure failure() const = 0;
};

std::unique_ptr<RowSource> SqliteRowSource(QSqlDatabase& db, const QString& sql,
                                           const QVariantList& values);
std::unique_ptr<RowSink> SqliteRowSink(QSqlDatabase& db, const QString& sql);
std::unique_ptr<RowSource> PostgresRowSource(QSqlDatabase& db, const QString& sql,
                                             const QVariantList& values);
std::unique_ptr<RowSink> PostgresRowSink(QSqlDatabase& db, const QString& sql);
