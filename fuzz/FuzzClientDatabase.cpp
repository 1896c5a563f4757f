/*
 * Creates the client database on the first call through a function-local static whose lambda makes
 * Mand_1.mdb in the run's folder, lays down the client schema and drops synchronous writes; a
 * failed step aborts through FuzzFailure.
 */
#include "FuzzClientDatabase.h"

#include <QDir>

#include "FuzzSupport.h"
#include "store/Database.h"
#include "store/SchemaSetup.h"

Database& FuzzClientDatabase() {
    static Database* db = [] {
        auto* created = new Database;
        const QString path = QDir(FuzzFolder()).filePath(QStringLiteral("Mand_1.mdb"));
        if (!created->create(path) || !CreateClientSchema(*created) ||
            !created->exec(QStringLiteral("PRAGMA synchronous = OFF")))
            FuzzFailure(qPrintable(QStringLiteral("cannot create the client database: ") +
                                   created->errorText()));
        return created;
    }();
    return *db;
}
