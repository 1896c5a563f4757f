/*
 * Moves a DocumentHeader into and out of its HEAD row. One table of column names and member
 * pointers drives insert, update and read, so text columns and values stay aligned, and the other
 * columns follow it in a fixed order. Dates are stored as ISO text or NULL, TotalDok as ticks and
 * RechnungNr as a whole number or NULL. Status is read but never written.
 */
#include "documents/DocumentHeader.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// A pointer to member lets one loop read or assign every text field through header.*member.
struct TextField {
    const char* name;
    QString DocumentHeader::*member;
};

// The text fields saving writes, in one fixed list so that insert, update and read agree.
const TextField kTextFields[] = {
    {"DokTyp", &DocumentHeader::DokTyp},
    {"DokBezeichnung", &DocumentHeader::DokBezeichnung},
    {"KdNr", &DocumentHeader::KdNr},
    {"Firma", &DocumentHeader::Firma},
    {"Anrede", &DocumentHeader::Anrede},
    {"Vorname", &DocumentHeader::Vorname},
    {"Name", &DocumentHeader::Name},
    {"VornameName", &DocumentHeader::VornameName},
    {"Strasse", &DocumentHeader::Strasse},
    {"Strasse2", &DocumentHeader::Strasse2},
    {"PLZOrt", &DocumentHeader::PLZOrt},
    {"Land", &DocumentHeader::Land},
    {"KdNrL", &DocumentHeader::KdNrL},
    {"FirmaL", &DocumentHeader::FirmaL},
    {"AnredeL", &DocumentHeader::AnredeL},
    {"VornameL", &DocumentHeader::VornameL},
    {"NameL", &DocumentHeader::NameL},
    {"VornameNameL", &DocumentHeader::VornameNameL},
    {"StrasseL", &DocumentHeader::StrasseL},
    {"Strasse2L", &DocumentHeader::Strasse2L},
    {"PLZOrtL", &DocumentHeader::PLZOrtL},
    {"LandL", &DocumentHeader::LandL},
    {"Versandart", &DocumentHeader::Versandart},
    {"Zahlung", &DocumentHeader::Zahlung},
    {"iBestellung", &DocumentHeader::iBestellung},
    {"iZeichen", &DocumentHeader::iZeichen},
    {"uZeichen", &DocumentHeader::uZeichen},
    {"Bemerkung", &DocumentHeader::Bemerkung},
    {"Benutzerdefiniert1", &DocumentHeader::Benutzerdefiniert1},
    {"Benutzerdefiniert2", &DocumentHeader::Benutzerdefiniert2},
    {"Benutzerdefiniert3", &DocumentHeader::Benutzerdefiniert3},
    {"Benutzerdefiniert4", &DocumentHeader::Benutzerdefiniert4},
    {"DebiKto", &DocumentHeader::DebiKto},
    {"EZRefNummer", &DocumentHeader::EZRefNummer},
};

// An invalid date is written as NULL, not as an empty text.
QVariant dateValue(const QDate& date) {
    return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
}

// A document number of another document: NULL when none is named.
QVariant numberValue(const QString& number) {
    // Example: " 42 " gives 42; an empty or non-numeric text gives NULL.
    bool ok = false;
    const qlonglong value = number.trimmed().toLongLong(&ok);
    return ok ? QVariant(value) : QVariant();
}

// Every written field but DokNr, with its value, in a fixed order.
void writtenFields(const DocumentHeader& header, QStringList& names, QVariantList& values) {
    // Names and values grow in step, so the i-th name belongs to the i-th value.
    for (const TextField& field : kTextFields) {
        names << QString::fromLatin1(field.name);
        values << header.*field.member;
    }
    names << QStringLiteral("DokDat") << QStringLiteral("LiefDat") << QStringLiteral("TotalDok")
          << QStringLiteral("RechnungNr");
    values << dateValue(header.DokDat) << dateValue(header.LiefDat)
           << qlonglong(header.TotalDok.ticks()) << numberValue(header.RechnungNr);
}

}  // namespace

void BlankEmptyAddressFields(DocumentHeader& header) {
    // Only texts that are exactly empty are blanked; a text of blanks is left as it is.
    for (QString* field : {&header.Firma, &header.Land, &header.FirmaL, &header.LandL})
        if (field->isEmpty())
            *field = QStringLiteral(" ");
}

bool InsertDocumentHeader(Database& db, const DocumentHeader& header, int number) {
    // DokNr comes first, then the 34 text fields and four more, 39 columns with one placeholder
    // each.
    QStringList names{QStringLiteral("DokNr")};
    QVariantList values{number};
    writtenFields(header, names, values);
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    return db.exec(QStringLiteral("INSERT INTO HEAD (%1) VALUES (%2)")
                       .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   values);
}

int UpdateDocumentHeader(Database& db, const DocumentHeader& header, int storedNumber, int number) {
    // DokNr is assigned as well, so the same call renumbers the row when number differs from
    // storedNumber.
    QStringList names{QStringLiteral("DokNr")};
    QVariantList values{number};
    writtenFields(header, names, values);
    QStringList assignments;
    for (const QString& name : names)
        assignments << name + QStringLiteral(" = ?");
    // storedNumber goes last, filling the WHERE placeholder after all the SET values.
    values << storedNumber;
    QSqlQuery q = db.query(
        QStringLiteral("UPDATE HEAD SET %1 WHERE DokNr = ?").arg(assignments.join(", ")), values);
    if (!q.isActive())
        return -1;
    // 0 when no row has storedNumber.
    return q.numRowsAffected();
}

std::optional<DocumentHeader> ReadDocumentHeader(Database& db, int number) {
    QStringList names;
    for (const TextField& field : kTextFields)
        names << QString::fromLatin1(field.name);
    // The columns after the text fields must stay in this order, since the reads below step
    // through them with one counter.
    names << QStringLiteral("DokNr") << QStringLiteral("DokDat") << QStringLiteral("LiefDat")
          << QStringLiteral("TotalDok") << QStringLiteral("Status") << QStringLiteral("RechnungNr");
    QSqlQuery q = db.query(
        QStringLiteral("SELECT %1 FROM HEAD WHERE DokNr = ?").arg(names.join(", ")), {number});
    if (!q.isActive() || !q.next())
        return std::nullopt;
    DocumentHeader header;
    int column = 0;
    for (const TextField& field : kTextFields)
        header.*field.member = q.value(column++).toString();
    header.DokNr = q.value(column++).toString();
    // A NULL or unparsable date gives an invalid QDate.
    header.DokDat = QDate::fromString(q.value(column++).toString(), Qt::ISODate);
    header.LiefDat = QDate::fromString(q.value(column++).toString(), Qt::ISODate);
    // A NULL total reads as 0 ticks.
    header.TotalDok = Amount::fromTicks(q.value(column++).toLongLong());
    header.Status = q.value(column++).toString();
    const QVariant reminded = q.value(column++);
    // A NULL RechnungNr becomes an empty text, the same case that numberValue writes as NULL.
    header.RechnungNr = reminded.isNull() ? QString() : reminded.toString();
    return header;
}

std::optional<QString> ReadStoredDocumentType(Database& db, int number) {
    QSqlQuery q = db.query(QStringLiteral("SELECT DokTyp FROM HEAD WHERE DokNr = ?"), {number});
    if (!q.isActive())
        return std::nullopt;
    // An active query with no row gives an empty text, kept apart from a failed query, which gives
    // nothing.
    return q.next() ? q.value(0).toString() : QString();
}
