/*
 * Assembles the one SELECT that joins each POSI line to its HEAD under the sales filter and hands
 * it to a RowReader; values() then converts the current row's stored columns into the inputs
 * FiguresOfLine needs.
 */
#include "analyses/SalesLines.h"

namespace {

ReportQuery linesQuery(const SalesFilter& filter, const QString& narrowing,
                       const QVariantList& narrowingValues, const QString& orderBy) {
    const ReportQuery sign = SalesSignExpression();
    const ReportQuery condition = SalesHeadCondition(filter);
    ReportQuery q;
    // The selected columns must stay in the order of the Column enum, since the reader is
    // addressed by those positions; the sign expression is the fifth.
    q.sql = QStringLiteral("SELECT POSI.ArtNr, HEAD.KdNr, HEAD.DokNr, HEAD.DokDat, ") + sign.sql +
            QStringLiteral(
                ", POSI.Menge, POSI.Mengeneinheit, POSI.o_anz, POSI.VP, POSI.Rabatt, "
                "POSI.EP, POSI.Marge, HEAD.Firma, HEAD.Name, HEAD.Vorname, "
                "HEAD.VornameName, POSI.ArtBez1, POSI.BetragMitMwSt "
                "FROM HEAD JOIN POSI ON POSI.DokNr = HEAD.DokNr WHERE ") +
            condition.sql;
    // The sign's values come first because its marks precede the WHERE condition in the text.
    q.values = sign.values + condition.values;
    if (!narrowing.isEmpty()) {
        q.sql += QStringLiteral(" AND ") + narrowing;
        q.values += narrowingValues;
    }
    if (!orderBy.isEmpty())
        q.sql += QStringLiteral(" ORDER BY ") + orderBy;
    return q;
}

}  // namespace

SalesLines::SalesLines(Database& clientDb, const SalesFilter& filter, const QString& narrowing,
                       const QVariantList& narrowingValues, const QString& orderBy)
    : SalesLines(clientDb, linesQuery(filter, narrowing, narrowingValues, orderBy)) {}

SalesLines::SalesLines(Database& clientDb, const ReportQuery& query)
    : reader_(clientDb, query.sql, query.values) {}

StoredLineValues SalesLines::values() const {
    StoredLineValues line;
    line.menge = reader_.real(Menge);
    // The price and cost columns hold integer ticks, read through fromTicks.
    line.oAnz = Amount::fromTicks(reader_.integer(OAnz));
    line.vp = Amount::fromTicks(reader_.integer(VP));
    line.rabatt = reader_.real(Rabatt);
    line.ep = Amount::fromTicks(reader_.integer(EP));
    line.marge = Amount::fromTicks(reader_.integer(Marge));
    return line;
}
