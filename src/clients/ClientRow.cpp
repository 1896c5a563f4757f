/*
 * Maps ClientRow members to the columns of the Mandat table and reads and writes rows through that
 * mapping. kColumns is the one table of column names, members and reading rules. columnOf looks a
 * member up in it, and storedColumns narrows it to the columns the stored table actually has.
 * SELECT and INSERT statements are built from that narrowed list, so each value's position in a
 * query matches its position in the list. Values are normalised on reading by their Rule, and
 * switches are written back as -1 or 0.
 */
#include "clients/ClientRow.h"

#include <QStringList>
#include <iterator>

namespace {

// How a stored value becomes a member. Each rule must match the type of its member: QString for
// both text rules, int for Number, bool for Switch.
enum class Rule {
    Text,         // as stored; Null reads as the empty text
    TrimmedText,  // without surrounding blanks
    Number,       // Null and blank read as 0
    Switch,       // a number (not 0 is on) or a word of older clients; stored as -1 or 0
};

// One entry of kColumns; the member is a variant of pointers to members, so it also carries the
// member's type.
struct Column {
    const char* name;
    ClientColumn member;
    Rule rule;
};

// Every column of Mandat in the table's order, and the only column names that reach SQL.
const Column kColumns[] = {
    {"LetzteDokumentNr", &ClientRow::LetzteDokumentNr, Rule::Text},
    {"Nr", &ClientRow::Nr, Rule::Number},
    {"Name", &ClientRow::Name, Rule::Text},
    {"Anschrift", &ClientRow::Anschrift, Rule::Text},
    {"PLZ", &ClientRow::PLZ, Rule::Text},
    {"Ort", &ClientRow::Ort, Rule::Text},
    {"Land", &ClientRow::Land, Rule::Text},
    {"Kontaktperson", &ClientRow::Kontaktperson, Rule::Text},
    {"Telefon", &ClientRow::Telefon, Rule::Text},
    {"Fax", &ClientRow::Fax, Rule::Text},
    {"Pfad", &ClientRow::Pfad, Rule::TrimmedText},
    {"Email", &ClientRow::Email, Rule::Text},
    {"Branche", &ClientRow::Branche, Rule::Text},
    {"MWStNr", &ClientRow::MWStNr, Rule::Text},
    {"OLEVerbindung", &ClientRow::OLEVerbindung, Rule::Switch},
    {"DBName", &ClientRow::DBName, Rule::Text},
    {"UnserZeichDefault", &ClientRow::UnserZeichDefault, Rule::Text},
    {"DokTypDefault", &ClientRow::DokTypDefault, Rule::Text},
    {"VersandartDefault", &ClientRow::VersandartDefault, Rule::Text},
    {"ZahlungsbedDefault", &ClientRow::ZahlungsbedDefault, Rule::Text},
    {"DebitorenkontoDefault", &ClientRow::DebitorenkontoDefault, Rule::Text},
    {"MengenEinhDefault", &ClientRow::MengenEinhDefault, Rule::Text},
    {"ErtragsKontoDefault", &ClientRow::ErtragsKontoDefault, Rule::Text},
    {"KstProjDefault", &ClientRow::KstProjDefault, Rule::Text},
    {"MwStCodeDefault", &ClientRow::MwStCodeDefault, Rule::Text},
    {"LagerortDefault", &ClientRow::LagerortDefault, Rule::Text},
    {"LetzteAdressNr", &ClientRow::LetzteAdressNr, Rule::Text},
    {"LagerBuchhaltung", &ClientRow::LagerBuchhaltung, Rule::Number},
    {"LetzteArtikelNr", &ClientRow::LetzteArtikelNr, Rule::Text},
    {"PaymentIban", &ClientRow::PaymentIban, Rule::TrimmedText},
    {"PaymentHolder", &ClientRow::PaymentHolder, Rule::Text},
    {"PaymentBank", &ClientRow::PaymentBank, Rule::Text},
    {"PaymentCurrency", &ClientRow::PaymentCurrency, Rule::TrimmedText},
    {"PaymentCode", &ClientRow::PaymentCode, Rule::Number},
    {"VatId", &ClientRow::VatId, Rule::TrimmedText},
    {"EInvoice", &ClientRow::EInvoice, Rule::Switch},
};

// A linear search comparing the variant pointers, so both the member's type and the member itself
// must match.
const Column& columnOf(const ClientColumn& member) {
    for (const Column& column : kColumns) {
        if (column.member == member)
            return column;
    }
    Q_UNREACHABLE();  // every member of ClientRow has its row above
}

QString nameOf(const Column& column) {
    return QString::fromLatin1(column.name);
}

// The columns that the stored table has. A directory from before the payment data (one being
// restored from an older backup, or not yet upgraded at start-up) lacks their columns; they
// read as empty and are left out when a row is added.
QList<const Column*> storedColumns(Database& directoryDb) {
    const QStringList present = directoryDb.fieldNames(QStringLiteral("Mandat"));
    QList<const Column*> columns;
    for (const Column& column : kColumns) {
        // The comparison ignores letter case. When the table reports no field names at all, every
        // column is kept.
        if (present.isEmpty() || present.contains(nameOf(column), Qt::CaseInsensitive))
            columns << &column;
    }
    return columns;
}

// For example, the columns Nr and Name give "Nr, Name".
QString columnNames(const QList<const Column*>& columns) {
    QStringList names;
    for (const Column* column : columns)
        names << nameOf(*column);
    return names.join(QStringLiteral(", "));
}

// Null or "  " reads as 0 and "12" as 12; a non-numeric text such as "abc" also gives 0 through
// QVariant::toInt.
int readNumber(const QVariant& stored) {
    if (stored.isNull() || stored.toString().trimmed().isEmpty())
        return 0;
    return stored.toInt();
}

// Older clients stored the switch as the word of their language.
bool readSwitch(const QVariant& stored) {
    // "-1" and "5" read as on and "0" as off. "ja" or "TRUE" read as on; an empty text, or any
    // word not in the list, reads as off.
    const QString text = stored.toString().trimmed();
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
    if (isNumber)
        return number != 0;
    static const QStringList on{QStringLiteral("Wahr"), QStringLiteral("True"),
                                QStringLiteral("Ja"),   QStringLiteral("Yes"),
                                QStringLiteral("Ein"),  QStringLiteral("On")};
    return on.contains(text, Qt::CaseInsensitive);
}

// std::get throws std::bad_variant_access if a column's rule does not match its member's type.
void readColumn(ClientRow& row, const Column& column, const QVariant& stored) {
    switch (column.rule) {
        case Rule::Text:
            row.*std::get<QString ClientRow::*>(column.member) = stored.toString();
            break;
        case Rule::TrimmedText:
            row.*std::get<QString ClientRow::*>(column.member) = stored.toString().trimmed();
            break;
        case Rule::Number:
            row.*std::get<int ClientRow::*>(column.member) = readNumber(stored);
            break;
        case Rule::Switch:
            row.*std::get<bool ClientRow::*>(column.member) = readSwitch(stored);
            break;
    }
}

// Text is written as the member holds it; the trimming of TrimmedText happens only on reading.
QVariant storedValue(const ClientRow& row, const Column& column) {
    if (column.rule == Rule::Switch)
        return row.*std::get<bool ClientRow::*>(column.member) ? -1 : 0;
    return ClientColumnValue(row, column.member);
}

// Values are taken by position, so columns must be the same list the SELECT was built from.
ClientRow readRow(const QSqlQuery& query, const QList<const Column*>& columns) {
    ClientRow row;
    int position = 0;
    for (const Column* column : columns)
        readColumn(row, *column, query.value(position++));
    return row;
}

// Sorting by Name descending gives "Name COLLATE UNOCASE DESC, Nr". Number and switch columns get
// no collation, and sorting by Nr adds no second key.
QString orderClause(const Column& column, Qt::SortOrder order) {
    QString clause = nameOf(column);
    if (column.rule == Rule::Text || column.rule == Rule::TrimmedText)
        clause += QStringLiteral(" COLLATE UNOCASE");
    if (order == Qt::DescendingOrder)
        clause += QStringLiteral(" DESC");
    // Equal values keep a stable order.
    if (column.member != ClientColumn(&ClientRow::Nr))
        clause += QStringLiteral(", Nr");
    return clause;
}

}  // namespace

QString ClientColumnName(ClientColumn column) {
    return nameOf(columnOf(column));
}

QVariant ClientColumnValue(const ClientRow& row, ClientColumn column) {
    // Builds the QVariant from the member's own type, whether that is text, number or switch.
    return std::visit([&row](auto member) { return QVariant(row.*member); }, column);
}

// Gives nullopt both when the query fails and when no row has the number. LoadClientRecord turns
// both into an empty record.
std::optional<ClientRow> ReadClientRow(Database& directoryDb, int clientNumber) {
    const QList<const Column*> columns = storedColumns(directoryDb);
    QSqlQuery query = directoryDb.query(
        QStringLiteral("SELECT %1 FROM Mandat WHERE Nr = ?").arg(columnNames(columns)),
        {clientNumber});
    if (!query.isActive() || !query.next())
        return std::nullopt;
    return readRow(query, columns);
}

// A failed query gives nullopt and fills error only when a pointer is passed; an empty table gives
// an empty list.
std::optional<QList<ClientRow>> ReadClientRows(Database& directoryDb, ClientColumn sortBy,
                                               Qt::SortOrder order, QSqlError* error) {
    const QList<const Column*> columns = storedColumns(directoryDb);
    QSqlQuery query =
        directoryDb.query(QStringLiteral("SELECT %1 FROM Mandat ORDER BY %2")
                              .arg(columnNames(columns), orderClause(columnOf(sortBy), order)));
    if (!query.isActive()) {
        if (error)
            *error = query.lastError();
        return std::nullopt;
    }
    QList<ClientRow> rows;
    while (query.next())
        rows << readRow(query, columns);
    return rows;
}

QList<int> ClientNumbers(Database& directoryDb) {
    QList<int> numbers;
    // A failed read and an empty table both give an empty list, so NextClientNumber returns 1 in
    // either case.
    for (const ClientRow& row : ReadClientRows(directoryDb).value_or(QList<ClientRow>()))
        numbers << row.Nr;
    return numbers;
}

// Only the stored columns are written. On an older table without the payment columns, the row's
// payment data is dropped, and Nr is taken from the row itself.
bool InsertClientRow(Database& directoryDb, const ClientRow& row) {
    const QList<const Column*> columns = storedColumns(directoryDb);
    QStringList placeholders;
    QVariantList values;
    for (const Column* column : columns) {
        placeholders << QStringLiteral("?");
        values << storedValue(row, *column);
    }
    return directoryDb.exec(QStringLiteral("INSERT INTO Mandat (%1) VALUES (%2)")
                                .arg(columnNames(columns), placeholders.join(QStringLiteral(", "))),
                            values);
}

// Uses kColumns directly and not storedColumns, so every listed column must exist in the table or
// the statement fails. For example, {Name, Pfad} gives "UPDATE Mandat SET Name = ?, Pfad = ? WHERE
// Nr = ?". Nr is appended last to match the final placeholder.
bool WriteClientColumns(Database& directoryDb, const ClientRow& row,
                        const QList<ClientColumn>& columns) {
    if (columns.isEmpty())
        return true;
    QStringList assignments;
    QVariantList values;
    for (const ClientColumn& member : columns) {
        const Column& column = columnOf(member);
        assignments << nameOf(column) + QStringLiteral(" = ?");
        values << storedValue(row, column);
    }
    values << row.Nr;
    return directoryDb.exec(QStringLiteral("UPDATE Mandat SET %1 WHERE Nr = ?")
                                .arg(assignments.join(QStringLiteral(", "))),
                            values);
}

// Removes only the Mandat row; deleteClientRows runs this in one transaction with the client's
// BilanzoFiles and DokVorlagen rows.
bool DeleteClientRow(Database& directoryDb, int clientNumber) {
    return directoryDb.exec(QStringLiteral("DELETE FROM Mandat WHERE Nr = ?"), {clientNumber});
}
