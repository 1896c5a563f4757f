#include "clients/DirectoryUpgrade.h"

#include <QHash>
#include <QList>
#include <QPair>

#include "store/Schema.h"

QString TemplateTypeCodeForName(const QString& buchungstyp) {
    static const QHash<QString, QString> codes{
        {QStringLiteral("Offerte"), "OFFER"},
        {QStringLiteral("Offer"), "OFFER"},
        {QStringLiteral("Auftragsbestätigung"), "ORDCONF"},
        {QStringLiteral("Order confirmation"), "ORDCONF"},
        {QStringLiteral("Rechnung"), "INVOICE"},
        {QStringLiteral("Invoice"), "INVOICE"},
        {QStringLiteral("Lieferschein"), "BILLOFDEL"},
        {QStringLiteral("Bill of delivery"), "BILLOFDEL"},
        {QStringLiteral("Gutschrift"), "CREDNOTE"},
        {QStringLiteral("Credit note"), "CREDNOTE"},
        {QStringLiteral("Mahnung"), "PAYMREM"},
        {QStringLiteral("Payment reminder"), "PAYMREM"},
        {QStringLiteral("Dok. mit Art.daten"), "DOCWITHITEMS"},
        {QStringLiteral("Doc. with item data"), "DOCWITHITEMS"},
        {QStringLiteral("Dok. ohne Art.daten"), "DOCWITHOUTITEMS"},
        {QStringLiteral("Doc. without item data"), "DOCWITHOUTITEMS"},
        {QStringLiteral("Bestellung"), "ORDER"},
        {QStringLiteral("Order"), "ORDER"},
        {QStringLiteral("Etikette"), "ADRLABEL"},
        {QStringLiteral("Address label"), "ADRLABEL"},
    };
    return codes.value(buchungstyp);
}

bool UpgradeDirectoryDatabase(Database& db) {
    // Columns of Mandat added after the first release (the payment data).
    if (!db.appendMissingFields(Schema::Mandat()))
        return false;
    if (db.fieldNames(QStringLiteral("DokVorlagen")).size() > 4)
        return true;
    Transaction tx(db);
    if (!tx.active() || !db.appendField("DokVorlagen", {"VORLTYP", FieldKind::Text, 20}) ||
        !db.appendField("DokVorlagen", {"TYP", FieldKind::Int16, 0}))
        return false;
    QList<QPair<QVariant, QString>> rows;
    {
        QSqlQuery q =
            db.query(QStringLiteral("SELECT ID, Buchungstyp FROM DokVorlagen ORDER BY ID"));
        if (!q.isActive())
            return false;
        while (q.next())
            rows.append({q.value(0), q.value(1).toString()});
    }
    for (const auto& [id, buchungstyp] : rows) {
        if (!db.exec(QStringLiteral("UPDATE DokVorlagen SET VORLTYP = ? WHERE ID = ?"),
                     {TemplateTypeCodeForName(buchungstyp), id}))
            return false;
    }
    return tx.commit();
}
