/*
 * Maps AddressRecord to and from table Adressen. One table of column names and member pointers
 * drives the reading, the field list of writes and the bound values, so names and values stay in
 * step. The two numeric columns, DebiKto and PositionenRabatt, come last and are converted between
 * shown text and stored value by the four conversion functions. Loads select rowid along with all
 * columns, so a loaded record can later be written back by UpdateAddress. InsertAddress stores the
 * rowid of the new row in the record.
 */
#include "masterdata/AddressRecord.h"

#include <QSqlQuery>
#include <QStringList>

#include "core/NumberFormat.h"
#include "core/NumberText.h"
#include "store/Database.h"
#include "store/InsertedRow.h"
#include "store/SqlNames.h"

namespace {

// The text fields of Adressen and where the record holds them. DebiKto and PositionenRabatt
// are numbers in the table and are converted on their own.
struct TextField {
    const char* name;
    // A pointer to a QString member: record.*member reads or writes that field in any record.
    QString AddressRecord::*member;
};

// Both fieldList and valuesOf walk this array, so its order is the column order of every write. An
// entry added here joins reads, inserts and updates at once.
const TextField kTextFields[] = {
    {"SperrCode", &AddressRecord::SperrCode},
    {"KundenNr", &AddressRecord::KundenNr},
    {"Anrede", &AddressRecord::Anrede},
    {"Vorname", &AddressRecord::Vorname},
    {"Name", &AddressRecord::Name},
    {"Firma", &AddressRecord::Firma},
    {"Strasse", &AddressRecord::Strasse},
    {"Strasse2", &AddressRecord::Strasse2},
    {"PLZ", &AddressRecord::PLZ},
    {"Ort", &AddressRecord::Ort},
    {"ABC-Kunde", &AddressRecord::ABCKunde},
    {"Land", &AddressRecord::Land},
    {"Telefon1", &AddressRecord::Telefon1},
    {"Telefon2", &AddressRecord::Telefon2},
    {"Telefax", &AddressRecord::Telefax},
    {"eMail", &AddressRecord::eMail},
    {"Briefanrede", &AddressRecord::Briefanrede},
    {"VPcode", &AddressRecord::VPcode},
    {"Konditionen", &AddressRecord::Konditionen},
    {"Memo", &AddressRecord::Memo},
    {"Benutzerdefiniert1", &AddressRecord::Benutzerdefiniert1},
    {"Benutzerdefiniert2", &AddressRecord::Benutzerdefiniert2},
    {"Benutzerdefiniert3", &AddressRecord::Benutzerdefiniert3},
    {"Benutzerdefiniert4", &AddressRecord::Benutzerdefiniert4},
    {"Bearbeitung", &AddressRecord::Bearbeitung},
    {"Mutation", &AddressRecord::Mutation},
};

const QString kDebiKto = QStringLiteral("DebiKto");
const QString kRabatt = QStringLiteral("PositionenRabatt");

// The field list and the bound values of a write, in the same order.
QStringList fieldList() {
    QStringList fields;
    for (const TextField& f : kTextFields)
        fields << SqlName(QString::fromUtf8(f.name));
    // The numeric columns come after the 26 text fields, in the same order as the values appended
    // in valuesOf.
    fields << kDebiKto << kRabatt;
    return fields;
}

QVariantList valuesOf(const AddressRecord& record) {
    QVariantList values;
    for (const TextField& f : kTextFields)
        values << record.*f.member;
    values << DebtorAccountValue(record.DebiKto) << DiscountValue(record.PositionenRabatt);
    return values;
}

std::optional<AddressRecord> firstRow(QSqlQuery query) {
    // A query that failed and a query with no rows both give nullopt, so the caller cannot tell an
    // error from a missing address.
    if (!query.isActive() || !query.next())
        return std::nullopt;
    return AddressFromSqlRecord(query.record());
}

}  // namespace

AddressRecord AddressFromSqlRecord(const QSqlRecord& row) {
    AddressRecord record;
    for (const TextField& f : kTextFields)
        record.*f.member = row.value(QString::fromUtf8(f.name)).toString();
    record.DebiKto = DebtorAccountText(row.value(kDebiKto));
    record.PositionenRabatt = DiscountText(row.value(kRabatt));
    // Only queries that selected rowid set it. Otherwise rowId keeps 0, which marks a record that
    // is not stored yet.
    if (row.contains(QStringLiteral("rowid")))
        record.rowId = row.value(QStringLiteral("rowid")).toLongLong();
    return record;
}

std::optional<AddressRecord> LoadAddress(Database& clientDb, qint64 rowId) {
    return firstRow(
        clientDb.query(QStringLiteral("SELECT rowid, * FROM Adressen WHERE rowid = ?"), {rowId}));
}

std::optional<AddressRecord> LoadAddressByNumber(Database& clientDb, const QString& kundenNr) {
    return firstRow(clientDb.query(
        QStringLiteral(
            "SELECT rowid, * FROM Adressen WHERE KundenNr = ? COLLATE UNOCASE ORDER BY rowid"),
        {kundenNr}));
}

QString AddressInsertStatement() {
    const QStringList fields = fieldList();
    QStringList marks;
    // One placeholder per field: 26 text fields plus the two numeric ones give 28 marks.
    for (qsizetype i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO Adressen (%1) VALUES (%2)")
        .arg(fields.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QVariantList StoredAddressValues(const AddressRecord& record) {
    return valuesOf(record);
}

bool InsertAddress(Database& clientDb, AddressRecord& record) {
    const qint64 rowId = InsertRow(clientDb, AddressInsertStatement(), valuesOf(record));
    // A negative rowid counts as failure, and the record's rowId is left unchanged.
    if (rowId < 0)
        return false;
    record.rowId = rowId;
    return true;
}

bool UpdateAddress(Database& clientDb, const AddressRecord& record) {
    QStringList assignments;
    for (const QString& field : fieldList())
        assignments << field + QStringLiteral(" = ?");
    QVariantList values = valuesOf(record);
    // The rowid is bound last, after the 28 SET values, to match the placeholder of the WHERE
    // clause.
    values << record.rowId;
    return clientDb.exec(QStringLiteral("UPDATE Adressen SET %1 WHERE rowid = ?")
                             .arg(assignments.join(QStringLiteral(", "))),
                         values);
}

QVariant DebtorAccountValue(const QString& text) {
    bool ok = false;
    // Blanks are trimmed first, so " 1200 " gives 1200. Texts such as "", "-", "12a" or "1.5" fail
    // toInt.
    const int number = text.trimmed().toInt(&ok);
    // A null variant of type Int, so the account is bound as SQL NULL.
    return ok ? QVariant(number) : QVariant(QMetaType(QMetaType::Int));
}

QString DebtorAccountText(const QVariant& stored) {
    if (stored.isNull())
        return {};
    bool ok = false;
    const qlonglong number = stored.toLongLong(&ok);
    // A stored value that is no whole number is shown as its text, unchanged.
    return ok ? QString::number(number) : stored.toString();
}

double DiscountValue(const QString& text) {
    // Empty or unreadable text is stored as 0.
    return ParseTypedNumber(text).value_or(0.0);
}

QString DiscountText(const QVariant& stored) {
    if (stored.isNull())
        return {};
    return RateText(stored.toDouble());
}
