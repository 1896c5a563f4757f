/*
 * Builds the VAT statement from the groups, one formatted element each, joined in their given
 * order.
 */
#include "templates/VatStatement.h"

#include <QStringList>

#include "core/NumberFormat.h"

QString VatStatement(const QList<VatGroup>& groups) {
    QStringList elements;
    elements.reserve(groups.size());
    for (const VatGroup& group : groups) {
        // Only the rate is forced to a point; both amounts follow AmountText's format.
        elements.append(AmountText(group.grossSum) + QLatin1Char(' ') +
                        RateText(group.rate.toDouble(), PointLocale()) + QStringLiteral("%: ") +
                        AmountText(group.vatSum));
    }
    return elements.join(QStringLiteral(" / "));
}
