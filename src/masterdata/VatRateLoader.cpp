#include "masterdata/VatRateLoader.h"

#include <QFile>
#include <QHash>
#include <QList>

namespace {

struct RateRecord {
    QString code;
    double rate = 0;
    QString country;
};

// Splits the file into items: fields are separated by commas or line ends, texts stand in
// double quotes (a comma inside quotes belongs to the text).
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
        } else if (c == ',' || c == '\n' || c == '\r') {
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

}  // namespace

VatRateLoadResult LoadVatRates(Database& clientDb, const QString& rateFilePath,
                               const QString& countryCode) {
    VatRateLoadResult result;
    QFile file(rateFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = rateFilePath + ": " + file.errorString();
        return result;
    }
    const QStringList fields = items(QString::fromUtf8(file.readAll()));
    if (fields.size() % 3 != 0) {
        result.error = rateFilePath + QStringLiteral(": incomplete record at the end of the file");
        return result;
    }
    bool codeIsNumber = false;
    const int localCode = countryCode.toInt(&codeIsNumber);
    QList<RateRecord> records;
    for (qsizetype i = 0; i < fields.size(); i += 3) {
        bool ok = false;
        const double rate = QString(fields[i + 1]).replace(',', '.').toDouble(&ok);
        if (!ok || fields[i].isEmpty()) {
            result.error = rateFilePath + QStringLiteral(": record %1 is malformed").arg(i / 3 + 1);
            return result;
        }
        const int code = callingCodeOf(fields[i + 2]);
        if (code > 0 && codeIsNumber && code == localCode)
            records.append({fields[i], rate, fields[i + 2]});
    }
    static const QStringList known{"49", "43", "41", "31", "32", "35", "45"};
    if (!known.contains(countryCode)) {
        records.clear();
        for (int n = 0; n <= 5; ++n)
            records.append({QStringLiteral("Tax%1").arg(n), 0, QString()});
    }
    Transaction tx(clientDb);
    if (!clientDb.exec(QStringLiteral("DELETE FROM STSATZ"))) {
        result.error = clientDb.errorText();
        return result;
    }
    for (const RateRecord& r : records) {
        if (!clientDb.exec(
                QStringLiteral("INSERT INTO STSATZ (ID, Prozent, Konto, Saldosteuersatz) "
                               "VALUES (?, ?, '-', 0)"),
                {r.code, r.rate})) {
            result.error = clientDb.errorText();
            return result;
        }
        ++result.rowsAppended;
    }
    if (!tx.commit()) {
        result.error = clientDb.errorText();
        return result;
    }
    result.ok = true;
    return result;
}
