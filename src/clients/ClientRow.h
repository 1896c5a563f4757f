#pragma once

#include <QList>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <optional>
#include <variant>

#include "store/Database.h"

// A client's row of Mandat in the directory database "Mand.mdb". This is the one place that
// reads and writes the table: each column is read by one rule and written by one rule, so a
// stored value means the same in every window. The member names are the column names.
struct ClientRow {
    int Nr = 0;
    QString Name;
    QString Anschrift;
    QString PLZ;
    QString Ort;
    QString Land;
    QString Kontaktperson;
    QString Telefon;
    QString Fax;
    QString Email;
    // The accounting program's data directory (a relative one is resolved against the start
    // directory); read without surrounding blanks.
    QString Pfad;
    QString DBName;  // the client database's file name in the data directory

    // Defaults for new documents.
    QString DokTypDefault;  // the name of the template a new document starts with
    QString VersandartDefault;
    QString UnserZeichDefault;
    // The 0.05 rounding switch; the name is historical and has nothing to do with a
    // connection. When on, documents round each line amount, and so their total, to 0.05.
    // Stored as -1 or 0; older clients stored words ("Wahr", "True"), which are read as well.
    bool OLEVerbindung = false;

    // Defaults for new items. Branche and MWStNr hold the default revenue accounts for
    // tax-free deliveries into another EU state and for exports (names of an older layout).
    QString MwStCodeDefault;
    QString ErtragsKontoDefault;
    QString Branche;
    QString MWStNr;
    QString LagerortDefault;
    QString MengenEinhDefault;
    QString KstProjDefault;  // cost centre or project

    // Defaults for new addresses.
    QString DebitorenkontoDefault;
    QString ZahlungsbedDefault;

    // The stock-keeping switch (0 none, 1 silent, 2 with warnings); Null and blank read as 0.
    int LagerBuchhaltung = 0;

    // The last numbers given; an empty address or item number means numbering is off. The
    // document save writes LetzteDokumentNr after its own transaction in the client database.
    QString LetzteDokumentNr;
    QString LetzteAdressNr;
    QString LetzteArtikelNr;

    // Payment data for the payment code printed on invoices and for electronic invoices. The
    // account holder's address is the client's own (Anschrift, PLZ, Ort, Land).
    QString PaymentIban;      // IBAN or QR-IBAN, as typed
    QString PaymentHolder;    // the account holder; empty: the client's Name
    QString PaymentBank;      // the bank's name, printed in the bank details of documents
    QString PaymentCurrency;  // "CHF" or "EUR"; empty reads as "CHF"
    int PaymentCode = 0;      // a PaymentCodeKind (clients/ClientPayment.h)
    QString VatId;            // the client's VAT number, the seller's in electronic invoices
    bool EInvoice = false;    // invoices go out as PDF with the electronic invoice embedded

    bool operator==(const ClientRow&) const = default;
};

// A column, named by its member: &ClientRow::LetzteAdressNr.
using ClientColumn = std::variant<QString ClientRow::*, int ClientRow::*, bool ClientRow::*>;

// The column's name in the table.
QString ClientColumnName(ClientColumn column);
// The column's value in `row`, as read (text, number or switch).
QVariant ClientColumnValue(const ClientRow& row, ClientColumn column);

// The row of client `clientNumber`; nothing when there is none or the table cannot be read
// (the reason in directoryDb.errorText()).
std::optional<ClientRow> ReadClientRow(Database& directoryDb, int clientNumber);

// Every client's row, sorted by `sortBy` (texts without regard to letter case, equal values by
// client number); nothing when the table cannot be read, with the reason in `error`.
std::optional<QList<ClientRow>> ReadClientRows(Database& directoryDb,
                                               ClientColumn sortBy = &ClientRow::Nr,
                                               Qt::SortOrder order = Qt::AscendingOrder,
                                               QSqlError* error = nullptr);

// The client numbers in ascending order; empty when the table cannot be read.
QList<int> ClientNumbers(Database& directoryDb);

// Adds `row` with every column.
bool InsertClientRow(Database& directoryDb, const ClientRow& row);

// Writes `columns` of `row` to the stored row of client row.Nr; the other columns keep what is
// stored, also what another workstation wrote meanwhile. Nothing to write is success.
bool WriteClientColumns(Database& directoryDb, const ClientRow& row,
                        const QList<ClientColumn>& columns);

// Writes one column of client `clientNumber`: WriteClientColumn(db, 1, &ClientRow::Pfad, path).
template <typename T>
bool WriteClientColumn(Database& directoryDb, int clientNumber, T ClientRow::*column,
                       const T& value) {
    ClientRow row;
    row.Nr = clientNumber;
    row.*column = value;
    return WriteClientColumns(directoryDb, row, {column});
}

// Removes the row of client `clientNumber`.
bool DeleteClientRow(Database& directoryDb, int clientNumber);
