/*
 * Fills one StartFigures from four queries in a fixed order. ReadStartFigures sets the year and
 * the stock flag first, because readMonths and readShortItems read them. The && chain stops at the
 * first query that fails, so `ok` stays false and the later figures keep their defaults. Monthly
 * revenue comes from one grouped query over both years, the unposted documents from a count and a
 * signed sum of header totals, and the short items and recent documents from short ordered lists.
 */
#include "analyses/StartFigures.h"

#include <QSqlQuery>

#include "analyses/SalesFilter.h"
#include "documents/DocumentTypes.h"
#include "documents/PostingStatus.h"
#include "store/InList.h"

namespace {

// Revenue per month of both years in one grouped query over the period's lines.
bool readMonths(Database& db, StartFigures& figures) {
    // For a `today` in year Y the period runs from January 1 of Y-1 to December 31 of Y, so one
    // query covers both years.
    const SalesFilter twoYears{QDate(figures.year - 1, 1, 1), QDate(figures.year, 12, 31), false};
    const ReportQuery condition = SalesHeadCondition(twoYears);
    const ReportQuery sign = SalesSignExpression();
    // The sign's values are bound before the condition's because sign.sql comes first in the text;
    // placeholders take their values in the order they appear. Grouping on the first seven
    // characters of DokDat gives one row per "YYYY-MM".
    QSqlQuery q =
        db.query(QStringLiteral("SELECT substr(HEAD.DokDat, 1, 7), SUM(") + sign.sql +
                     QStringLiteral(" * ") + SalesRevenueExpression() +
                     QStringLiteral(") FROM HEAD JOIN POSI ON POSI.DokNr = HEAD.DokNr WHERE ") +
                     condition.sql + QStringLiteral(" GROUP BY substr(HEAD.DokDat, 1, 7)"),
                 sign.values + condition.values);
    // isActive() is false when the statement did not run; the error stays with the database.
    if (!q.isActive())
        return false;
    while (q.next()) {
        const QString month = q.value(0).toString();
        const int year = month.left(4).toInt();
        // In "YYYY-MM" the month sits at characters 5 and 6, so "2024-03" gives index 2. A date in
        // any other form gives 0 from toInt, so its index of -1 is skipped.
        const int index = month.mid(5, 2).toInt() - 1;
        if (index < 0 || index > 11)
            continue;
        // The sum arrives as a number that may not be whole and is rounded to ticks. Months
        // without rows keep the zero Amount the arrays start with.
        const Amount revenue = Amount::fromTicks(qRound64(q.value(1).toDouble()));
        // A year outside the two, if one appears, is dropped.
        if (year == figures.year)
            figures.thisYear[index] = revenue;
        else if (year == figures.year - 1)
            figures.lastYear[index] = revenue;
    }
    return true;
}

// Counts the invoices and credit notes whose status is none of the posted words and sums their
// signed totals. A missing status is compared as empty text. The values are appended as sign, then
// types, then posted words, matching the order of the placeholders in the text.
bool readUnposted(Database& db, StartFigures& figures) {
    const QStringList types =
        StoredTypeSpellings(DocumentType::Invoice) + StoredTypeSpellings(DocumentType::CreditNote);
    const QStringList posted = PostedStatusWords();
    const ReportQuery sign = SalesSignExpression();
    QVariantList values = sign.values;
    for (const QString& type : types)
        values.append(type);
    for (const QString& word : posted)
        values.append(word);
    QSqlQuery q =
        db.query(QStringLiteral("SELECT COUNT(*), SUM(") + sign.sql +
                     QStringLiteral(" * HEAD.TotalDok) FROM HEAD WHERE HEAD.DokTyp IN (") +
                     Placeholders(types.size()) +
                     QStringLiteral(") AND COALESCE(HEAD.Status, '') NOT IN (") +
                     Placeholders(posted.size()) + QLatin1Char(')'),
                 values);
    // An aggregate without GROUP BY always returns one row once it runs, so a missing row means
    // the query failed. With no matching document the sum is NULL, and toLongLong() turns that
    // into 0.
    if (!q.next())
        return false;
    figures.unpostedCount = q.value(0).toInt();
    figures.unpostedTotal = Amount::fromTicks(q.value(1).toLongLong());
    return true;
}

// Items that keep stock (their flag -1, 1 or 2, as the inventory report reads it) whose stock
// has fallen to the minimum: the count and the first of them in one query.
bool readShortItems(Database& db, StartFigures& figures) {
    // Without stock there is nothing to query: no item is short, and the step still succeeds.
    if (!figures.stockKept)
        return true;
    // COUNT(*) OVER () is taken before LIMIT, so every returned row carries the full number of
    // short items, not just up to kStartListLength. A missing stock or reserve counts as 0.
    QSqlQuery q = db.query(
        QStringLiteral("SELECT ArtikelNr, BezeichnungD1, Lagerbestand, Reserviert, "
                       "COUNT(*) OVER () FROM Artikel WHERE LagerVerbuchung IN (-1, 1, 2) AND "
                       "COALESCE(Lagerbestand, 0) <= COALESCE(Reserviert, 0) "
                       "ORDER BY ArtikelNr COLLATE UNOCASE LIMIT %1")
            .arg(kStartListLength));
    if (!q.isActive())
        return false;
    // When no item matches, no row comes back and shortCount stays 0.
    while (q.next()) {
        figures.shortCount = q.value(4).toInt();
        figures.shortItems.append({q.value(0).toString(), q.value(1).toString().trimmed(),
                                   q.value(2).toDouble(), q.value(3).toDouble()});
    }
    return true;
}

// The latest documents by the highest number, at most kStartListLength.
bool readRecent(Database& db, StartFigures& figures) {
    QSqlQuery q = db.query(QStringLiteral("SELECT DokNr, DokTyp, DokDat, Firma, Vorname, Name, "
                                          "TotalDok FROM HEAD ORDER BY DokNr DESC LIMIT %1")
                               .arg(kStartListLength));
    if (!q.isActive())
        return false;
    while (q.next()) {
        RecentDocument document;
        document.number = q.value(0).toInt();
        document.typeCode = DocumentTypeCode(q.value(1).toString());
        document.date = QDate::fromString(q.value(2).toString(), Qt::ISODate);
        document.name = q.value(3).toString().trimmed();
        // Without a firm the name is first name and last name. The outer trim removes the space
        // when one of them is missing; both missing leave the name empty.
        if (document.name.isEmpty())
            document.name = (q.value(4).toString().trimmed() + QLatin1Char(' ') +
                             q.value(5).toString().trimmed())
                                .trimmed();
        document.total = Amount::fromTicks(q.value(6).toLongLong());
        figures.recent.append(document);
    }
    return true;
}

}  // namespace

StartFigures ReadStartFigures(Database& clientDb, const QDate& today, bool clientKeepsStock) {
    StartFigures figures;
    figures.year = today.year();
    figures.stockKept = clientKeepsStock;
    figures.ok = readMonths(clientDb, figures) && readUnposted(clientDb, figures) &&
                 readShortItems(clientDb, figures) && readRecent(clientDb, figures);
    return figures;
}
