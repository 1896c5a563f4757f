#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The kinds of stored values and the tables of the directory database and the client
// databases. Money is stored as whole ten-thousandths (see Amount); dates as ISO text.
enum class FieldKind {
    Text,  // text(size)
    Memo,  // unlimited text
    Int16,
    Int32,
    Counter,  // integer given by the database on insert
    Amount,   // INTEGER ten-thousandths
    Real,
    Date,  // ISO text YYYY-MM-DD
    Bool,  // 0 / -1
    Blob,  // bytes (a stored file's content)
};

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::Text;
    int size = 0;  // characters for Text; 0 otherwise
};

struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    QList<IndexDef> indexes;

    const FieldDef* field(const QString& fieldName) const;
    int position(const QString& fieldName) const;  // -1 when absent
};

namespace Schema {

// The structure's version, stamped into every database the program makes (the file's
// user_version, the server schema's comment). A database of a higher version comes from a
// newer program and is refused, unchanged.
inline constexpr int version = 1;

// Tables of "Mand.mdb".
const TableDef& Mandat();
const TableDef& BilanzoFiles();
const TableDef& DokVorlagen();
QList<TableDef> directoryTables();

// Tables of a client database (without the work tables).
const TableDef& Adressen();
const TableDef& Artikel();
const TableDef& HEAD();
const TableDef& POSI();
const TableDef& STSATZ();
QList<TableDef> clientTables();

// Work tables, dropped and created anew on each run of their report.
const TableDef& Inventory();
const TableDef& SalesItems();
const TableDef& SalesItemsDetails();
const TableDef& SalesClients();
const TableDef& SalesClientsDetails();
QList<TableDef> workTables();

// A table by name (letter case ignored), from all of the above; nullptr when unknown.
const TableDef* find(const QString& tableName);

}  // namespace Schema
