/*
 * Fills the drop-downs with the first column of small client tables, each sorted with letter case
 * ignored. Every choice function runs one query through FirstColumn.
 */
#include "masterdata/AuxiliaryChoices.h"

QStringList FirstColumn(Database& db, const QString& sql) {
    QStringList values;
    QSqlQuery query = db.query(sql);
    // A query that did not run is not active, so an empty list comes back rather than an error.
    while (query.isActive() && query.next())
        values << query.value(0).toString();
    return values;
}

QStringList ShippingMethodChoices(Database& clientDb) {
    return FirstColumn(clientDb, QStringLiteral("SELECT Bezeichnung FROM Versandart "
                                                "ORDER BY Bezeichnung COLLATE UNOCASE"));
}

QStringList StorageLocationChoices(Database& clientDb) {
    return FirstColumn(clientDb, QStringLiteral("SELECT Bezeichnung FROM Lagerort "
                                                "ORDER BY Bezeichnung COLLATE UNOCASE"));
}

// The unit list reads BezeichnungD, the column that the MgEinheit grid defines.
QStringList UnitChoices(Database& clientDb) {
    return FirstColumn(clientDb, QStringLiteral("SELECT BezeichnungD FROM MgEinheit "
                                                "ORDER BY BezeichnungD COLLATE UNOCASE"));
}

QStringList PaymentTermChoices(Database& clientDb) {
    return FirstColumn(clientDb,
                       QStringLiteral("SELECT Text FROM Zahlbed ORDER BY Text COLLATE UNOCASE"));
}
