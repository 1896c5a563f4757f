/*
 * Connects Qt's SQLite driver to the engine's own calls. It gets the raw sqlite3 handle out of a
 * QSqlDatabase and maps SQLite result codes to DatabaseFault and CopyError. On one connection it
 * replaces like() and adds the UNOCASE collation, both following the rules of UnicodeLike and
 * UnicodeCompare. SqliteLastFault builds on SqliteFaultOfCode, and RegisterUnicodeText needs a
 * handle such as one from SqliteHandleOf. SqliteBackup opens two connections of its own, copies in
 * steps while retrying when the source is busy, and closes both connections on every path.
 */
#include "store/SqliteEngine.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QThread>
#include <QVariant>
#include <cerrno>

#include "store/UnicodeText.h"

namespace {

// How long a backup step waits for another connection's write before trying again.
constexpr int kBusyTimeoutMs = 10000;
// Copying at most 256 pages per step lets the backup loop pause and retry between steps instead of
// copying the whole file in one call.
constexpr int kPagesPerStep = 256;

CopyError copyErrorOf(int code) {
    // Masking with 0xff keeps the primary code of an extended one, so an extended I/O error still
    // maps to IoError.
    switch (code & 0xff) {
        case SQLITE_FULL:
            return CopyError::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN:
            return CopyError::PermissionDenied;
        case SQLITE_IOERR:
            return CopyError::IoError;
        default:
            return CopyError::Other;
    }
}

// Reads the value as UTF-16. The byte count is halved to get QChars, so 10 bytes give 5
// characters; a NULL value gives a null QString.
QString textArg(sqlite3_value* value) {
    const void* data = sqlite3_value_text16(value);
    const int bytes = sqlite3_value_bytes16(value);
    return data ? QString(reinterpret_cast<const QChar*>(data), bytes / 2) : QString();
}

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // A NULL operand gives a NULL result rather than false.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    QChar escape;
    // The three-argument form carries the escape character; without it, escape stays a
    // default-constructed QChar.
    if (argc == 3) {
        const QString e = textArg(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(context, UnicodeLike(textArg(argv[0]), textArg(argv[1]), escape) ? 1 : 0);
}

// The collation is registered as SQLITE_UTF8, so a and b are UTF-8 bytes with byte lengths, passed
// unchanged to UnicodeCompare.
int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return UnicodeCompare(static_cast<const char*>(a), lengthA, static_cast<const char*>(b),
                          lengthB);
}

}  // namespace

sqlite3* SqliteHandleOf(QSqlDatabase& db) {
    // The type-name check keeps the handle of another driver from being read as an sqlite3
    // pointer.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

DatabaseFault SqliteFaultOfCode(int code) {
    // Unique and primary-key violations are recognised by their full extended codes before
    // masking, because both share SQLITE_CONSTRAINT, which would otherwise map to Refused.
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        return DatabaseFault::Duplicate;
    switch (code & 0xff) {
        case SQLITE_OK:
            return DatabaseFault::None;
        case SQLITE_CORRUPT:
            return DatabaseFault::Damaged;
        case SQLITE_NOTADB:
            return DatabaseFault::NotOurs;
        case SQLITE_READONLY:
            return DatabaseFault::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return DatabaseFault::Busy;
        case SQLITE_FULL:
            return DatabaseFault::DiskFull;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return DatabaseFault::CannotOpen;
        default:
            return DatabaseFault::Refused;
    }
}

DatabaseFault SqliteLastFault(sqlite3* handle, QString* detail) {
    if (!handle) {
        *detail = QStringLiteral("database not open");
        return DatabaseFault::CannotOpen;
    }
    *detail = QString::fromUtf8(sqlite3_errmsg(handle));
    const DatabaseFault fault = SqliteFaultOfCode(sqlite3_extended_errcode(handle));
    // Callers reach this only after a failure, so a code that maps to None is reported as Refused
    // instead.
    return fault == DatabaseFault::None ? DatabaseFault::Refused : fault;
}

bool RegisterUnicodeText(sqlite3* handle) {
    if (!handle)
        return false;
    // The like overloads take UTF-16, which matches textArg's reads; SQLITE_DETERMINISTIC declares
    // that equal arguments give equal results.
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    // Overriding like for both 2 and 3 arguments routes plain LIKE and LIKE ... ESCAPE through
    // UnicodeLike; each later registration runs only if the earlier ones succeeded.
    bool ok = sqlite3_create_function(handle, "like", 2, flags, nullptr, likeFunction, nullptr,
                                      nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "like", 3, flags, nullptr, likeFunction, nullptr,
                                       nullptr) == SQLITE_OK;
    ok = ok &&
         sqlite3_create_collation(handle, "UNOCASE", SQLITE_UTF8, nullptr, collate) == SQLITE_OK;
    return ok;
}

QString SqliteLibraryVersion() {
    return QStringLiteral("SQLite ") + QString::fromLatin1(sqlite3_libversion());
}

CopyResult SqliteBackup(const QString& source, const QString& target) {
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    // sqlite3_close accepts a null handle, so closeBoth serves every exit, including those before
    // the target is opened.
    auto closeBoth = [&] {
        sqlite3_close(from);
        sqlite3_close(to);
    };
    // A failed open can still leave a handle, so its message is read before both are closed.
    int rc = sqlite3_open_v2(source.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(from));
        closeBoth();
        return {CopyError::Other, reason};
    }
    sqlite3_busy_timeout(from, kBusyTimeoutMs);
    // errno is cleared so that a system error set while opening the target can be mapped by
    // CopyErrorOfSystem; when none is set, the SQLite code decides.
    errno = 0;
    rc = sqlite3_open_v2(target.toUtf8().constData(), &to,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const int code = errno;
        const QString reason = QString::fromUtf8(sqlite3_errmsg(to));
        closeBoth();
        return {code ? CopyErrorOfSystem(code) : copyErrorOf(rc), reason};
    }
    sqlite3_busy_timeout(to, kBusyTimeoutMs);
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(to));
        const int code = sqlite3_errcode(to);
        closeBoth();
        return {copyErrorOf(code), reason};
    }
    // BUSY and LOCKED mean another connection holds the database; the loop sleeps 20 ms and
    // retries, and stops on DONE or any other code.
    do {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            QThread::msleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // Finish runs after an error as well, to free the backup; the last step's rc, not finish's,
    // decides the result.
    sqlite3_backup_finish(backup);
    const QString reason = QString::fromUtf8(sqlite3_errstr(rc));
    closeBoth();
    if (rc != SQLITE_DONE)
        return {copyErrorOf(rc), reason};
    return {};
}
