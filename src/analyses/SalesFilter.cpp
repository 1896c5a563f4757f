/*
 * Builds the SQL fragments the sales analyses share. Document types and statuses are stored under
 * several spellings, so each spelling is bound as a value inside an IN list whose "?" count
 * Placeholders makes from the list's size; the values must follow in the same order as the marks
 * in the text.
 */
#include "analyses/SalesFilter.h"

#include <QStringList>

#include "documents/DocumentTypes.h"
#include "documents/PostingStatus.h"
#include "store/InList.h"

namespace {

QStringList salesTypeSpellings() {
    return StoredTypeSpellings(DocumentType::Invoice) +
           StoredTypeSpellings(DocumentType::CreditNote);
}

void appendAll(QVariantList& values, const QStringList& texts) {
    for (const QString& text : texts)
        values.append(text);
}

}  // namespace

// MIN and MAX over no rows are NULL, which reads as an empty string and so as an invalid date; the
// posted-only choice plays no part here.
SalesPeriod DefaultSalesPeriod(Database& clientDb) {
    const QStringList types = salesTypeSpellings();
    QVariantList values;
    appendAll(values, types);
    QSqlQuery q = clientDb.query(QStringLiteral("SELECT MIN(DokDat), MAX(DokDat) FROM HEAD WHERE "
                                                "DokTyp IN (") +
                                     Placeholders(types.size()) + QStringLiteral(")"),
                                 values);
    SalesPeriod period;
    if (q.next()) {
        period.first = QDate::fromString(q.value(0).toString(), Qt::ISODate);
        period.last = QDate::fromString(q.value(1).toString(), Qt::ISODate);
    }
    return period;
}

ReportQuery SalesHeadCondition(const SalesFilter& filter) {
    const QStringList types = salesTypeSpellings();
    ReportQuery condition;
    condition.sql = QStringLiteral("HEAD.DokDat >= ? AND HEAD.DokDat <= ? AND HEAD.DokTyp IN (") +
                    Placeholders(types.size()) + QStringLiteral(")");
    condition.values = {filter.from.toString(Qt::ISODate), filter.to.toString(Qt::ISODate)};
    appendAll(condition.values, types);
    if (filter.postedOnly) {
        const QStringList posted = PostedStatusWords();
        condition.sql += QStringLiteral(" AND HEAD.Status IN (") + Placeholders(posted.size()) +
                         QLatin1Char(')');
        appendAll(condition.values, posted);
    }
    return condition;
}

ReportQuery SalesSignExpression() {
    const QStringList credit = StoredTypeSpellings(DocumentType::CreditNote);
    ReportQuery sign;
    sign.sql = QStringLiteral("CASE WHEN HEAD.DokTyp IN (") + Placeholders(credit.size()) +
               QStringLiteral(") THEN -1 ELSE 1 END");
    appendAll(sign.values, credit);
    return sign;
}

// ROUND without digits rounds to whole ten-thousandths, and dividing by 100.0 keeps the division
// from truncating when every column holds integers. Example: o_anz 12345, Menge 3, Rabatt 15 gives
// 31479.75, rounded to 31480.
QString SalesRevenueExpression() {
    return QStringLiteral(
        "ROUND(CASE WHEN POSI.o_anz <> 0 THEN POSI.o_anz ELSE POSI.VP END "
        "* POSI.Menge * (100 - POSI.Rabatt) / 100.0)");
}
