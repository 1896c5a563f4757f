#include "analyses/SalesPerCustomer.h"

#include <QHash>
#include <QSqlQuery>
#include <string>
#include <unordered_map>

#include "analyses/SalesLines.h"

namespace {

struct CustomerSums {
    Amount revenue;
    Amount cost;
    // The latest document seen: its date (ISO), number and the names it was written with.
    std::string date;
    qint64 dokNr = -1;
    QString kdNr;
    QString firma;
    QString name;
    QString vorname;

    bool later(const std::string& otherDate, qint64 otherNr) const {
        return dokNr < 0 || otherDate > date || (otherDate == date && otherNr > dokNr);
    }
    void add(const CustomerSums& other) {
        revenue += other.revenue;
        cost += other.cost;
        if (later(other.date, other.dokNr)) {
            date = other.date;
            dokNr = other.dokNr;
            kdNr = other.kdNr;
            firma = other.firma;
            name = other.name;
            vorname = other.vorname;
        }
    }
};

bool gatherCustomerSums(Database& db, const SalesFilter& filter,
                        QHash<QString, CustomerSums>& byCustomer) {
    std::unordered_map<std::string, CustomerSums> bySpelling;
    SalesLines lines(db, filter);
    while (lines.next()) {
        const RowReader& row = lines.row();
        const QByteArrayView number = row.utf8(SalesLines::KdNr);
        CustomerSums& sums = bySpelling[std::string(number.data(), number.size())];
        const LineFigures f = lines.figures();
        sums.revenue += f.revenue;
        sums.cost += f.cost;
        const qint64 dokNr = row.integer(SalesLines::DokNr);
        if (dokNr != sums.dokNr) {
            const QByteArrayView date = row.utf8(SalesLines::DokDat);
            const std::string dateText(date.data(), date.size());
            if (sums.later(dateText, dokNr)) {
                sums.date = dateText;
                sums.dokNr = dokNr;
                sums.kdNr = row.text(SalesLines::KdNr);
                sums.firma = row.text(SalesLines::Firma);
                sums.name = row.text(SalesLines::Name);
                sums.vorname = row.text(SalesLines::Vorname);
            }
        }
    }
    if (lines.failed())
        return false;
    for (const auto& [spelling, sums] : bySpelling)
        byCustomer[SalesGroupKey(QString::fromStdString(spelling))].add(sums);
    return true;
}

}  // namespace

SalesRun BuildSalesClients(Database& clientDb, const SalesFilter& filter) {
    SalesRun run;
    Transaction transaction(clientDb);
    if (!transaction.active() || !clientDb.recreateTemporaryTable(Schema::SalesClients()))
        return run;
    QHash<QString, CustomerSums> byCustomer;
    if (!gatherCustomerSums(clientDb, filter, byCustomer))
        return run;
    if (byCustomer.isEmpty()) {
        run.ok = transaction.commit();
        return run;
    }
    // Written in the order of the address numbers, as the list first shows them.
    QList<QString> keys = byCustomer.keys();
    std::sort(keys.begin(), keys.end());
    QSqlQuery insert = PrepareWorkTableInsert(clientDb, Schema::SalesClients());
    for (const QString& key : keys) {
        const CustomerSums& sums = byCustomer[key];
        if (!InsertSummaryRow(clientDb, insert,
                              {BlankWhenEmpty(sums.kdNr), BlankWhenEmpty(sums.firma),
                               BlankWhenEmpty(sums.name), BlankWhenEmpty(sums.vorname)},
                              sums.revenue, sums.cost, run))
            return run;
    }
    const QString blank = QStringLiteral(" ");
    if (!InsertTotalRow(clientDb, insert, Schema::SalesClients(),
                        {kSalesTotalKey, blank, blank, blank}, run))
        return run;
    run.ok = transaction.commit();
    return run;
}

SalesRun BuildSalesClientsDetails(Database& clientDb, const SalesFilter& filter,
                                  const QString& kdNr) {
    return FillSalesDetails(clientDb, Schema::SalesClientsDetails(), filter,
                            QStringLiteral("HEAD.KdNr = ? COLLATE UNOCASE"), kdNr,
                            QStringLiteral("HEAD.DokDat, HEAD.DokNr, POSI.rowid"),
                            [](const SalesLines& lines) -> QVariantList {
                                const RowReader& row = lines.row();
                                const LineFigures f = lines.figures();
                                return QVariantList{row.text(SalesLines::DokDat),
                                                    row.real(SalesLines::Menge),
                                                    BlankWhenEmpty(row.text(SalesLines::Einheit)),
                                                    BlankWhenEmpty(row.text(SalesLines::ArtNr)),
                                                    BlankWhenEmpty(row.text(SalesLines::ArtBez1))} +
                                       FigureValues(f.revenue, f.cost);
                            });
}
