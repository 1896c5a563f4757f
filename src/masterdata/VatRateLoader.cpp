#include "masterdata/VatRateLoader.h"

#include <QHash>
#include <QList>

#include <cmath>

#include "masterdata/DataFileLines.h"

namespace {

struct RateRecord {
    QString code;
    double rate = 0;
    QString country;
};

// The shipped file has 26 records in 384 bytes; these limits are far above any list of VAT
// rates and still stop a wrong file before it takes time and memory.
constexpr qint64 kMaxFileBytes = 1024 * 1024;
constexpr int kMaxLineBytes = 1024;

// Splits a line into items: fields are separated by commas, texts stand in double quotes (a
// comma inside quotes belongs to the text).
QStringList items(const QString& text) {
    QStringList result;
    QString current;
    bool inQuotes = false;
    bool any = false;
    for (const QChar c : text) {
        if (inQuotes) {
            if (c == '"')
                inQuotes = false;
            else
                current += c;
        } else if (c == '"') {
            inQuotes = true;
            any = true;
        } else if (c == ',') {
            if (any || !current.trimmed().isEmpty())
                result << current.trimmed();
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.trimmed().isEmpty())
        result << current.trimmed();
    return result;
}

int callingCodeOf(const QString& country) {
    static const QHash<QString, int> codes{{"D", 49}, {"A", 43}, {"CH", 41}, {"NL", 31},
                                           {"B", 32}, {"L", 35}, {"DK", 45}};
    return codes.value(country, -1);
}

// `"code",rate,"country"`: a code that fits its column, a country, and a rate in percent
// (0 to 100; a decimal comma is taken as well).
bool parseRecord(const QString& line, RateRecord& record) {
    const QStringList fields = items(line);
    if (fields.size() != 3)
        return false;
    bool ok = false;
    record = {fields[0], QString(fields[1]).replace(',', '.').toDouble(&ok), fields[2]};
    return ok && std::isfinite(record.rate) && record.rate >= 0 && record.rate <= 100 &&
           !record.code.isEmpty() && record.code.size() <= Schema::STSATZ().field("ID")->size &&
           !record.country.isEmpty();
}

QString databaseError(const Database& db) {
    return db.errorText();  // names the file
}

}  // namespace

VatRateLoadResult LoadVatRates(Database& clientDb, const QString& rateFilePath,
                               const QString& countryCode) {
    VatRateLoadResult result;
    DataFileLines lines(rateFilePath, kMaxFileBytes, kMaxLineBytes);
    if (!lines.open()) {
        result.error = lines.error();
        return result;
    }
    // Every record counts: a table with one rate missing or wrong would tax documents wrongly
    // without anyone noticing, so one bad line refuses the file.
    BadLines bad;
    QList<RateRecord> all;
    while (lines.next()) {
        RateRecord record;
        if (lines.usable() && parseRecord(lines.text(), record))
            all.append(record);
        else
            bad.add(lines.number(), lines.text());
    }
    if (!lines.error().isEmpty()) {
        result.error = lines.error();
        return result;
    }
    if (bad.count > 0 || all.isEmpty()) {
        result.error = DataFileRefusedText(rateFilePath, bad);
        return result;
    }
    bool codeIsNumber = false;
    const int localCode = countryCode.toInt(&codeIsNumber);
    QList<RateRecord> records;
    for (const RateRecord& r : std::as_const(all)) {
        const int code = callingCodeOf(r.country);
        if (code > 0 && codeIsNumber && code == localCode)
            records.append(r);
    }
    static const QStringList known{"49", "43", "41", "31", "32", "35", "45"};
    if (!known.contains(countryCode)) {
        records.clear();
        for (int n = 0; n <= 5; ++n)
            records.append({QStringLiteral("Tax%1").arg(n), 0, QString()});
    } else if (records.isEmpty()) {
        // A file without the country's rates would leave the client without VAT codes.
        result.error = DataFileRefusedText(rateFilePath, bad);
        return result;
    }
    Transaction tx(clientDb);
    // Without the transaction each statement would be a change of its own: a failure on the
    // way would leave STSATZ emptied or half written.
    if (!tx.active() || !clientDb.exec(QStringLiteral("DELETE FROM STSATZ"))) {
        result.error = databaseError(clientDb);
        return result;
    }
    for (const RateRecord& r : records) {
        if (!clientDb.exec(
                QStringLiteral("INSERT INTO STSATZ (ID, Prozent, Konto, Saldosteuersatz) "
                               "VALUES (?, ?, '-', 0)"),
                {r.code, r.rate})) {
            result.error = databaseError(clientDb);
            return result;
        }
    }
    if (!tx.commit()) {
        result.error = databaseError(clientDb);
        return result;
    }
    result.ok = true;
    result.rowsAppended = int(records.size());
    return result;
}
