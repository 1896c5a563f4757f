#include "masterdata/ItemSave.h"

#include <tuple>

#include "core/NumberText.h"
#include "core/TextTable.h"
#include "masterdata/ItemLookups.h"
#include "store/InsertedRow.h"
#include "store/SqlNames.h"

namespace {

bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

void zeroWhenBlank(QString& field) {
    if (blank(field))
        field = QStringLiteral("0");
}

ItemCheck refuse(const QString& message, ItemField field) {
    ItemCheck check;
    check.field = field;
    check.refusal.text = message;
    return check;
}

ItemCheck refuse(int textNumber, ItemField field) {
    return refuse(GetText(textNumber), field);
}

QString insertStatement() {
    const QStringList& fields = ItemFieldNames();
    QStringList quoted;
    for (const QString& field : fields)
        quoted.append(SqlName(field));
    return QStringLiteral("INSERT INTO Artikel (%1) VALUES (%2)")
        .arg(quoted.join(QStringLiteral(", ")),
             QStringList(fields.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

QString updateStatement() {
    QStringList assignments;
    for (const QString& field : ItemFieldNames())
        assignments.append(SqlName(field) + QStringLiteral(" = ?"));
    return QStringLiteral("UPDATE Artikel SET %1 WHERE rowid = ?")
        .arg(assignments.join(QStringLiteral(", ")));
}

bool rowExists(Database& clientDb, qint64 rowId) {
    return rowId >= 0 &&
           clientDb.scalar(QStringLiteral("SELECT COUNT(*) FROM Artikel WHERE rowid = ?"), {rowId})
                   .toInt() > 0;
}

}  // namespace

ItemCheck CheckItemForSave(ItemRecord& r, bool hasAccountingFile, Database& clientDb,
                           bool accountDeclined) {
    if (blank(r.ArtikelNr))
        return refuse(1143, ItemField::ArtikelNr);
    if (blank(r.BezeichnungD1))
        return refuse(1142, ItemField::BezeichnungD1);

    // Only the first missing or unknown account is asked for; the others stay as they are, so
    // that the user is not asked three times for one item. An unknown account the user keeps
    // may be one the accounting program is still to get.
    const std::pair<QString*, ItemField> accounts[] = {
        {&r.ErtragsKonto, ItemField::ErtragsKonto},
        {&r.BezeichnungF3, ItemField::BezeichnungF3},
        {&r.MengenEinheitF, ItemField::MengenEinheitF}};
    for (const auto& [account, field] : accounts) {
        const bool missing = account->isEmpty();
        if (!missing && (!hasAccountingFile || ItemAccountKnown(*account)))
            continue;
        if (hasAccountingFile && !accountDeclined) {
            ItemCheck ask;
            ask.field = field;
            ask.asksAccount = true;
            return ask;
        }
        if (missing)
            *account = QStringLiteral("0");
        break;
    }

    zeroWhenBlank(r.EPmix);
    if (blank(r.MwstCode))
        r.MwstCode = QStringLiteral("-");
    // Documents would charge no VAT for a code they cannot find, and no one would notice.
    else if (r.MwstCode != QLatin1String("-") && !ItemVatRate(clientDb, r.MwstCode))
        return refuse(180, ItemField::MwstCode);

    if (blank(r.VP1))
        return refuse(1184, ItemField::VP1);

    for (QString* field : {&r.VP2, &r.Verkauft, &r.Lagerbestand, &r.EPaktuell, &r.Reserviert})
        zeroWhenBlank(*field);

    // The cost-centre list offers a blank entry for "none". A default or stored cost centre
    // reaches the field without its validator.
    zeroWhenBlank(r.Kostenstelle);
    r.Kostenstelle = r.Kostenstelle.trimmed();
    if (!IsDigitCode(r.Kostenstelle, ItemLimits::Kostenstelle))
        return refuse(DigitCodeRefusalMessage(r.Kostenstelle, ItemLimits::Kostenstelle),
                      ItemField::Kostenstelle);
    if (r.Lagerort.isEmpty())
        r.Lagerort = QStringLiteral(" ");
    if (r.BezeichnungF1.isEmpty())
        r.BezeichnungF1 = QStringLiteral(" ");
    if (blank(r.BezeichnungF2))
        r.BezeichnungF2 = r.BezeichnungD1;
    // Every figure is read by the rule of typed numbers and, once accepted, written back as
    // the value that is stored, so that the window shows what Save keeps.
    const std::tuple<QString*, ItemField, NumberField> figures[] = {
        {&r.VP1, ItemField::VP1, NumberField::Amount},
        {&r.VP2, ItemField::VP2, NumberField::Amount},
        {&r.EPaktuell, ItemField::EPaktuell, NumberField::Amount},
        {&r.EPmix, ItemField::EPmix, NumberField::Amount},
        {&r.Lagerbestand, ItemField::Lagerbestand, NumberField::Stock},
        {&r.Verkauft, ItemField::Verkauft, NumberField::Stock},
        {&r.Reserviert, ItemField::Reserviert, NumberField::Stock}};
    for (const auto& [text, field, kind] : figures) {
        const TypedNumber number = ReadTypedNumber(*text, kind);
        if (!number.accepted())
            return refuse(NumberRefusalMessage(*text, number.refusal), field);
        *text = TypedNumberText(number, kind);
    }
    return {};
}

bool ItemNumberTaken(Database& clientDb, const QString& number, qint64 exceptRowId) {
    return clientDb
               .scalar(QStringLiteral("SELECT COUNT(*) FROM Artikel WHERE TRIM(ArtikelNr) = ? "
                                      "COLLATE UNOCASE AND rowid <> ?"),
                       {number.trimmed(), exceptRowId})
               .toInt() > 0;
}

ItemWriteResult WriteItem(Database& clientDb, const ItemRecord& record, qint64 rowId,
                          const QString& numberAtOpening, qint64* writtenRowId, QString* error) {
    ItemRecord stored = record;
    // A blank before or after the number would make a second item that looks like the first.
    stored.ArtikelNr = record.ArtikelNr.trimmed();

    Transaction transaction(clientDb);
    if (!transaction.active()) {
        if (error)
            *error = clientDb.errorText();
        return ItemWriteResult::Failed;
    }
    const bool update = rowExists(clientDb, rowId);
    // Changing an item keeps its number unchecked as long as it stays the same (old data may
    // hold duplicates); a new number must not be another item's, or stock movements and
    // document lines would reach two items.
    const bool numberChanged =
        !update || stored.ArtikelNr.compare(numberAtOpening.trimmed(), Qt::CaseInsensitive) != 0;
    if (numberChanged && ItemNumberTaken(clientDb, stored.ArtikelNr, update ? rowId : -1))
        return ItemWriteResult::NumberTaken;

    QVariantList values = StoredItemValues(stored);
    bool ok = false;
    qint64 written = rowId;
    if (update) {
        values.append(rowId);
        ok = clientDb.exec(updateStatement(), values);
    } else {
        written = InsertRow(clientDb, insertStatement(), values);
        ok = written >= 0;
    }
    if (ok)
        ok = transaction.commit();
    if (!ok) {
        if (error)
            *error = clientDb.errorText();
        return ItemWriteResult::Failed;
    }
    if (writtenRowId)
        *writtenRowId = written;
    return ItemWriteResult::Written;
}
