#include "masterdata/PostalCodeLoader.h"

#include <QSqlError>

#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/DataFileLines.h"

namespace {

// How many rows pass between two progress calls (each call may repaint a window).
constexpr int kProgressEvery = 250;
// The shipped file has about 1.1 MB in lines of at most 63 bytes. The limits leave room for
// many more countries and still stop a file that cannot be a list of postal codes before it
// takes time and memory.
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
constexpr int kMaxLineBytes = 1024;

struct PostalRecord {
    QString ort;
    QString plz;
    QString land;
};

bool fits(const TableDef& table, const QString& field, const QString& value) {
    return value.size() <= table.field(field)->size;
}

// "town<TAB>postal code<TAB>country" with a town and a postal code, each field fitting its
// column; the country may be empty (such lines are always loaded).
bool parseRecord(const QString& line, PostalRecord& record) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != 3)
        return false;
    record = {fields[0], fields[1], fields[2]};
    static const TableDef& post = *Schema::find(QStringLiteral("Post"));
    return !record.ort.trimmed().isEmpty() && !record.plz.trimmed().isEmpty() &&
           fits(post, QStringLiteral("Ort"), record.ort) &&
           fits(post, QStringLiteral("PLZ"), record.plz) &&
           fits(post, QStringLiteral("Land"), record.land);
}

QString databaseError(const Database& db) {
    return db.errorText();  // names the file
}

}  // namespace

const QStringList& PostalCountryCodes() {
    static const QStringList codes{"D", "A", "CH", "FL", "NL", "B", "L", "DK"};
    return codes;
}

QSet<QString> PostalCountriesForCallingCode(const QString& countryCode) {
    if (countryCode == "41")
        return {"CH", "FL"};
    if (countryCode == "43")
        return {"A"};
    if (countryCode == "49")
        return {"D"};
    if (countryCode == "31")
        return {"NL"};
    if (countryCode == "32")
        return {"B"};
    if (countryCode == "35")
        return {"L"};
    if (countryCode == "45")
        return {"DK"};
    return {};
}

PostalLoadResult InsertIntoDB(Database& clientDb, const QString& postFilePath,
                              const QSet<QString>& tickedCountries,
                              const std::function<void(const QString&, const QString&)>& progress) {
    PostalLoadResult result;
    DataFileLines lines(postFilePath, kMaxFileBytes, kMaxLineBytes);
    if (!lines.open()) {
        result.error = lines.error();
        return result;
    }
    Transaction tx(clientDb);
    // Without the transaction every statement would be a change of its own: a refused file
    // would leave Post emptied.
    if (!tx.active() || !clientDb.exec(QStringLiteral("DELETE FROM Post"))) {
        result.error = databaseError(clientDb);
        return result;
    }
    QSqlQuery insert =
        clientDb.prepare(QStringLiteral("INSERT INTO Post (Ort, PLZ, Land) VALUES (?, ?, ?)"));
    if (insert.lastError().isValid()) {
        result.error = databaseError(clientDb);
        return result;
    }
    const QStringList& listed = PostalCountryCodes();
    QSet<QString> missing;  // ticked countries without a line so far
    for (const QString& code : listed) {
        if (tickedCountries.contains(code))
            missing.insert(code);
    }
    BadLines bad;
    int valid = 0;
    int appended = 0;
    while (lines.next()) {
        PostalRecord record;
        if (!lines.usable() || !parseRecord(lines.text(), record)) {
            bad.add(lines.number(), lines.text());
            continue;
        }
        ++valid;
        if (listed.contains(record.land) && !tickedCountries.contains(record.land))
            continue;
        missing.remove(record.land);
        insert.bindValue(0, record.ort);
        insert.bindValue(1, record.plz);
        insert.bindValue(2, record.land);
        if (!insert.exec()) {
            result.error = postFilePath + ": " + insert.lastError().text();
            return result;
        }
        ++appended;
        if (progress && appended % kProgressEvery == 1)
            progress(record.plz, record.ort);
    }
    if (!lines.error().isEmpty()) {
        result.error = lines.error();
        return result;
    }
    if (bad.refuse(valid)) {
        result.error = DataFileRefusedText(postFilePath, bad);
        return result;
    }
    // A file without a line of a ticked country would take that country's codes out of Post.
    if (!missing.isEmpty()) {
        QStringList countries;
        for (const QString& code : listed) {
            if (missing.contains(code))
                countries << code;
        }
        result.error = GetText(Text::FileHoldsNoPostalCodes) + QLatin1Char(' ') +
                       countries.join(QStringLiteral(", ")) + QLatin1Char('\n') + postFilePath;
        return result;
    }
    if (!tx.commit()) {
        result.error = databaseError(clientDb);
        return result;
    }
    result.ok = true;
    result.rowsAppended = appended;
    if (bad.count > 0)
        result.warning = DataFileSkippedText(postFilePath, bad);
    return result;
}
