#include "masterdata/PostalCodeLoader.h"

#include <QFile>
#include <QSqlError>

namespace {
// How many rows pass between two progress calls (each call may repaint a window).
constexpr int kProgressEvery = 250;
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
    QFile file(postFilePath);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = postFilePath + ": " + file.errorString();
        return result;
    }
    Transaction tx(clientDb);
    if (!clientDb.exec(QStringLiteral("DELETE FROM Post"))) {
        result.error = clientDb.errorText();
        return result;
    }
    QSqlQuery insert(clientDb.connection());
    if (!insert.prepare(QStringLiteral("INSERT INTO Post (Ort, PLZ, Land) VALUES (?, ?, ?)"))) {
        result.error = clientDb.errorText();
        return result;
    }
    const QStringList& listed = PostalCountryCodes();
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split('\t');
        const QString ort = fields.value(0);
        const QString plz = fields.value(1);
        const QString land = fields.value(2);
        if (listed.contains(land) && !tickedCountries.contains(land))
            continue;
        insert.bindValue(0, ort);
        insert.bindValue(1, plz);
        insert.bindValue(2, land);
        if (!insert.exec()) {
            result.error = postFilePath + ": " + insert.lastError().text();
            return result;
        }
        ++result.rowsAppended;
        if (progress && result.rowsAppended % kProgressEvery == 1)
            progress(plz, ort);
    }
    if (file.error() != QFileDevice::NoError) {
        result.error = postFilePath + ": " + file.errorString();
        return result;
    }
    if (!tx.commit()) {
        result.error = clientDb.errorText();
        return result;
    }
    result.ok = true;
    return result;
}
