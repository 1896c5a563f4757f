/*
 * Builds the per-customer summary and detail on the shared fill functions. While the lines stream,
 * CustomerRows adds each line's signed revenue and cost under the exact bytes of its address
 * number and remembers the names of the latest document seen; write then folds the spellings into
 * one entry per customer, writes them sorted by key and returns false at the first failed insert,
 * and totalLeading supplies the total row's leading columns.
 */
#include "analyses/SalesPerCustomer.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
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

    // True when nothing is recorded yet or the other document is newer: ISO dates compare as text
    // in date order, and on the same date the higher number wins, so number 20 replaces 17.
    bool later(const std::string& otherDate, qint64 otherNr) const {
        return dokNr < 0 || otherDate > date || (otherDate == date && otherNr > dokNr);
    }
    // Merges another spelling's sums: revenue and cost always add, and the names come from
    // whichever of the two latest documents is later.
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
    // The firm, or else the person, as a chart names the customer.
    QString shownName() const {
        if (!firma.trimmed().isEmpty())
            return firma.trimmed();
        // Trimming again drops the space when only one of the two names is present; both empty
        // yield an empty name.
        return (vorname.trimmed() + QLatin1Char(' ') + name.trimmed()).trimmed();
    }
};

class CustomerRows : public SalesSummaryRows {
public:
    void gather(const SalesLines& lines, const LineFigures& f) override {
        const RowReader& row = lines.row();
        const QByteArrayView number = row.utf8(SalesLines::KdNr);
        // Keyed by raw bytes, so spellings that differ in letter case are separate entries here
        // until write folds them; a new entry starts with dokNr -1.
        CustomerSums& sums = bySpelling_[std::string(number.data(), number.size())];
        sums.revenue += f.revenue;
        sums.cost += f.cost;
        const qint64 dokNr = row.integer(SalesLines::DokNr);
        // Further lines of the document already recorded skip decoding the date and the names.
        if (dokNr == sums.dokNr)
            return;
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

    bool write(Database&, SalesRowWriter& writer) override {
        const QHash<QString, CustomerSums> byCustomer = FoldSpellings<CustomerSums>(bySpelling_);
        // Written in the order of the address numbers, as the list first shows them.
        QList<QString> keys = byCustomer.keys();
        std::sort(keys.begin(), keys.end());
        for (const QString& key : keys) {
            const CustomerSums& sums = byCustomer[key];
            if (!writer.write({BlankWhenEmpty(sums.kdNr), BlankWhenEmpty(sums.firma),
                               BlankWhenEmpty(sums.name), BlankWhenEmpty(sums.vorname)},
                              {sums.kdNr, sums.shownName(), sums.revenue, sums.cost}))
                return false;
        }
        return true;
    }

    QVariantList totalLeading() const override {
        const QString blank = QStringLiteral(" ");
        // Four leading columns, matching those of each customer row: the total key and three
        // single-space blanks.
        return {kSalesTotalKey, blank, blank, blank};
    }

private:
    std::unordered_map<std::string, CustomerSums> bySpelling_;
};

}  // namespace

SalesRun BuildSalesClients(Database& clientDb, const SalesFilter& filter) {
    CustomerRows rows;
    return FillSalesSummary(clientDb, Schema::SalesClients(), filter, rows);
}

SalesRun BuildSalesClientsDetails(Database& clientDb, const SalesFilter& filter,
                                  const QString& kdNr) {
    // Matches the address number case-insensitively; POSI.rowid keeps the lines of one document in
    // their stored order.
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
