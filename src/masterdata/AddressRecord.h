#pragma once

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

class Database;

// One row of table Adressen as the address window and the take-over into documents use it.
// Every field is held as the text the user sees: the debtor account as its number (empty
// for none), the discount in the locale's number format. `rowId` identifies the stored row,
// because address numbers need not be unique (an edited address may take an existing number).
struct AddressRecord {
    qint64 rowId = 0;  // 0: not stored yet

    QString SperrCode;
    QString KundenNr;
    QString Anrede;
    QString Vorname;
    QString Name;
    QString Firma;
    QString DebiKto;
    QString Strasse;
    QString Strasse2;
    QString PLZ;
    QString Ort;
    QString ABCKunde;  // field "ABC-Kunde": "A" other EU country, "B" abroad, "C" domestic
    QString Land;
    QString Telefon1;
    QString Telefon2;
    QString Telefax;
    QString eMail;
    QString Briefanrede;
    QString VPcode;  // "1", "2" or empty
    QString PositionenRabatt;
    QString Konditionen;
    QString Memo;
    QString Benutzerdefiniert1;
    QString Benutzerdefiniert2;
    QString Benutzerdefiniert3;
    QString Benutzerdefiniert4;
    QString Bearbeitung;  // entry date, written as text in the program's date format
    QString Mutation;     // date of the last change, likewise

    bool operator==(const AddressRecord&) const = default;
};

// The most characters the address window lets the user type per field.
namespace AddressLimits {
constexpr int KundenNr = 10;
constexpr int Firma = 38;
constexpr int Name = 19;
constexpr int Vorname = 18;
constexpr int Anrede = 40;
constexpr int Briefanrede = 60;
constexpr int Strasse = 38;
constexpr int Ort = 40;
constexpr int PLZ = 20;
constexpr int Land = 38;
constexpr int eMail = 40;
constexpr int Telefon = 20;
constexpr int Konditionen = 31;
constexpr int Memo = 255;
constexpr int Benutzerdefiniert = 50;
constexpr int Datum = 10;
// The debtor account: "-" for none, or a number of digits (core/NumberText.h, IsDigitCode).
constexpr int DebiKto = 9;
}  // namespace AddressLimits

// The record of a query row that selected the fields of Adressen (and "rowid" when the row
// is to be written back later). Null fields become empty texts.
AddressRecord AddressFromSqlRecord(const QSqlRecord& row);

// The stored row with this rowid; nothing when there is none.
std::optional<AddressRecord> LoadAddress(Database& clientDb, qint64 rowId);
// The first stored row (in storage order) with this address number, letter case ignored.
std::optional<AddressRecord> LoadAddressByNumber(Database& clientDb, const QString& kundenNr);

// The statement that appends one row with the record's fields, and the values it binds in
// their order (for importing many records through one prepared statement).
QString AddressInsertStatement();
QVariantList StoredAddressValues(const AddressRecord& record);

// Appends the record as a new row and sets its rowId; false (db.errorText()) on failure.
bool InsertAddress(Database& clientDb, AddressRecord& record);
// Writes every field of the record over its stored row (found by rowId).
bool UpdateAddress(Database& clientDb, const AddressRecord& record);

// The debtor account as stored: Null for no account (empty, "-", or not a whole number),
// otherwise the number.
QVariant DebtorAccountValue(const QString& text);
// The stored debtor account as shown: empty for Null.
QString DebtorAccountText(const QVariant& stored);

// The discount as stored (read by ParseTypedNumber; empty and unreadable texts give 0) and as shown
// (RateText: "5", "2.5"; empty for Null).
double DiscountValue(const QString& text);
QString DiscountText(const QVariant& stored);
