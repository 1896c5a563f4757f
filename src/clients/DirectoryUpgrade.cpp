/*
 * Maps the template type names held in DokVorlagen.Buchungstyp, German or English, to type codes
 * and back through the one table kTypeNames, and brings the directory database to the current
 * structure. UpgradeDirectoryDatabase adds Mandat's missing columns and, when DokVorlagen has at
 * most four fields, adds VORLTYP and TYP and fills VORLTYP from each row's Buchungstyp.
 * DirectoryNeedsUpgrade tests the same two conditions, and DirectoryUpgradeRefusal uses it before
 * asking for other sessions.
 */
#include "clients/DirectoryUpgrade.h"

#include <QHash>
#include <QList>
#include <QPair>

#include "clients/Sessions.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "store/Schema.h"

namespace {

// DokVorlagen of the first release has four fields; the type code columns came later.
constexpr int kFirstTemplateFields = 4;

// Each type's code and its names in DokVorlagen.Buchungstyp, German and English.
struct TypeNames {
    const char* code;
    const char* german;
    const char* english;
};
// Each code appears once, and its German and English names both lead back to it, so the lookup in
// either direction does not depend on the order of the entries.
constexpr TypeNames kTypeNames[] = {
    {"OFFER", "Offerte", "Offer"},
    {"ORDCONF", "Auftragsbestätigung", "Order confirmation"},
    {"INVOICE", "Rechnung", "Invoice"},
    {"BILLOFDEL", "Lieferschein", "Bill of delivery"},
    {"CREDNOTE", "Gutschrift", "Credit note"},
    {"PAYMREM", "Mahnung", "Payment reminder"},
    {"DOCWITHITEMS", "Dok. mit Art.daten", "Doc. with item data"},
    {"DOCWITHOUTITEMS", "Dok. ohne Art.daten", "Doc. without item data"},
    {"ORDER", "Bestellung", "Order"},
    {"ADRLABEL", "Etikette", "Address label"},
};

}  // namespace

QString TemplateTypeCodeForName(const QString& buchungstyp) {
    // The hash is built on the first call only, with both languages in one map; value() gives an
    // empty QString for any name not in the table.
    static const QHash<QString, QString> codes = [] {
        QHash<QString, QString> byName;
        for (const TypeNames& type : kTypeNames) {
            byName.insert(QString::fromUtf8(type.german), QString::fromLatin1(type.code));
            byName.insert(QString::fromUtf8(type.english), QString::fromLatin1(type.code));
        }
        return byName;
    }();
    return codes.value(buchungstyp);
}

QString TemplateTypeName(const QString& code, bool english) {
    for (const TypeNames& type : kTypeNames) {
        if (code == QLatin1String(type.code))
            return QString::fromUtf8(english ? type.english : type.german);
    }
    return {};
}

bool UpgradeDirectoryDatabase(Database& db) {
    // Columns of Mandat added after the first release (the payment data).
    if (!db.appendMissingFields(Schema::Mandat()))
        return false;
    // More than four fields means the type columns already exist, so the rows are left as they
    // are.
    if (db.fieldNames(QStringLiteral("DokVorlagen")).size() > kFirstTemplateFields)
        return true;
    Transaction tx(db);
    if (!tx.active() || !db.appendField("DokVorlagen", {"VORLTYP", FieldKind::Text, 20}) ||
        !db.appendField("DokVorlagen", {"TYP", FieldKind::Int16, 0}))
        return false;
    // All rows are read, and the query object is gone at the end of the block, before the first
    // UPDATE runs.
    QList<QPair<QVariant, QString>> rows;
    {
        QSqlQuery q =
            db.query(QStringLiteral("SELECT ID, Buchungstyp FROM DokVorlagen ORDER BY ID"));
        if (!q.isActive())
            return false;
        while (q.next())
            rows.append({q.value(0), q.value(1).toString()});
    }
    // A Buchungstyp that is not in the table gets the empty code.
    for (const auto& [id, buchungstyp] : rows) {
        if (!db.exec(QStringLiteral("UPDATE DokVorlagen SET VORLTYP = ? WHERE ID = ?"),
                     {TemplateTypeCodeForName(buchungstyp), id}))
            return false;
    }
    return tx.commit();
}

bool DirectoryNeedsUpgrade(Database& db) {
    // A count of 0 needs no DokVorlagen upgrade, 4 does, and 6 does not.
    const qsizetype templateFields = db.fieldNames(QStringLiteral("DokVorlagen")).size();
    return !db.missingFields(Schema::Mandat()).isEmpty() ||
           (templateFields > 0 && templateFields <= kFirstTemplateFields);
}

QString DirectoryUpgradeRefusal(Database& db) {
    if (!DirectoryNeedsUpgrade(db))
        return {};
    // Other sessions are looked up only when an upgrade is actually needed.
    const QList<Session> others = OtherSessions(db);
    return others.isEmpty() ? QString()
                            : GetText(Text::UpgradeWaitsForOthers) + QStringLiteral("\n\n") +
                                  SessionsText(others);
}
