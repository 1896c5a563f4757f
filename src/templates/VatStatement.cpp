#include "templates/VatStatement.h"

#include <QStringList>

#include "documents/CellText.h"

QString VatStatementRate(Amount rate) {
    QString text = rate.exactText();
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString VatStatement(const QList<VatGroup>& groups) {
    const QChar decimal = CellDecimalSeparator();
    const QChar thousands = CellThousandsSeparator();
    QStringList elements;
    elements.reserve(groups.size());
    for (const VatGroup& group : groups) {
        elements.append(group.grossSum.display(decimal, thousands) + QLatin1Char(' ') +
                        VatStatementRate(group.rate) + QStringLiteral("%: ") +
                        group.vatSum.display(decimal, thousands));
    }
    return elements.join(QStringLiteral(" / "));
}
