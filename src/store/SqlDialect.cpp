/*
 * Holds the engine-independent parts of SqlDialect: choosing the dialect by whether the location
 * is a server, and mapping field kinds to column types, with the engine-specific types left to the
 * virtual calls.
 */
#include "store/SqlDialect.h"

const SqlDialect& DialectOf(const DatabaseLocation& location) {
    return location.isServer() ? PostgresDialect() : SqliteDialect();
}

QString SqlDialect::columnType(FieldKind kind) const {
    switch (kind) {
        case FieldKind::Text:
        case FieldKind::Memo:
        case FieldKind::Date:
            return QStringLiteral("TEXT");
        case FieldKind::Int16:
        case FieldKind::Int32:
        case FieldKind::Bool:
            return QStringLiteral("INTEGER");
        case FieldKind::Amount:
            return amountType();
        case FieldKind::Counter:
            return counterType();
        case FieldKind::Real:
            return realType();
        case FieldKind::Blob:
            return blobType();
    }
    // Reached only for a value outside the enum's cases; such a kind falls back to TEXT.
    return QStringLiteral("TEXT");
}

QString SqlDialect::withValues(const QSqlDatabase&, const QString&, const QVariantList&) const {
    return {};
}
