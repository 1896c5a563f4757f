#include "store/BulkStatement.h"

#include <sqlite3.h>
#include <QSqlError>
#include <QStringEncoder>

#include "store/Database.h"

BulkStatement::BulkStatement(Database& db, const QString& sql) {
    if (db.isServer()) {
        QSqlQuery statement = db.prepare(sql);
        if (statement.lastError().isValid() || !db.isOpen())
            error_ = db.errorText();
        else
            query_ = statement, db_ = &db;
        return;
    }
    sqlite3* handle = db.nativeHandle();
    if (!handle) {
        error_ = QStringLiteral("database not open");
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement_, nullptr) !=
        SQLITE_OK) {
        error_ = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

BulkStatement::~BulkStatement() {
    sqlite3_finalize(statement_);
}

bool BulkStatement::run(const QVariantList& values) {
    if (query_) {
        if (db_->run(*query_, values))
            return true;
        error_ = db_->errorText();
        return false;
    }
    if (!statement_)
        return false;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    // Texts are bound as UTF-8, the database's encoding, from one buffer kept between rows:
    // bound as UTF-16 the engine would convert and allocate each one itself.
    qsizetype textSpace = 0;
    for (const QVariant& value : values) {
        if (value.typeId() == QMetaType::QString)
            textSpace += static_cast<const QString*>(value.constData())->size() * 3;
    }
    if (utf8_.size() < textSpace)
        utf8_.resize(textSpace);
    char* textEnd = utf8_.data();
    int rc = SQLITE_OK;
    // The values and the buffer outlive the step, so the engine may read them in place.
    for (int i = 0; i < values.size() && rc == SQLITE_OK; ++i) {
        const QVariant& value = values[i];
        const int index = i + 1;
        if (value.isNull()) {
            rc = sqlite3_bind_null(statement_, index);
            continue;
        }
        switch (value.typeId()) {
            case QMetaType::QString: {
                const auto* text = static_cast<const QString*>(value.constData());
                char* start = textEnd;
                textEnd = QStringEncoder(QStringEncoder::Utf8).appendToBuffer(start, *text);
                rc = sqlite3_bind_text(statement_, index, start, int(textEnd - start),
                                       SQLITE_STATIC);
                break;
            }
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(statement_, index, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const auto* bytes = static_cast<const QByteArray*>(value.constData());
                rc = sqlite3_bind_blob(statement_, index, bytes->constData(), int(bytes->size()),
                                       SQLITE_STATIC);
                break;
            }
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(statement_, index, value.toLongLong());
                break;
            default: {
                const QString text = value.toString();
                rc = sqlite3_bind_text16(statement_, index, text.utf16(),
                                         int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
                break;
            }
        }
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement_);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
        sqlite3_reset(statement_);
        return true;
    }
    error_ = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement_)));
    sqlite3_reset(statement_);
    return false;
}
