/*
 * Splits numbers into parts of at most partSize values, each with its own "?, ?" placeholder text,
 * for one IN condition per part.
 */
#include "store/InList.h"

QString Placeholders(qsizetype count) {
    QString placeholders = QStringLiteral("?, ").repeated(count);
    placeholders.chop(2);
    return placeholders;
}

QList<InListPart> InListParts(const QList<int>& numbers, int partSize) {
    QList<InListPart> parts;
    for (qsizetype first = 0; first < numbers.size(); first += partSize) {
        InListPart part;
        // The last part takes what is left: 7 numbers in parts of 3 give parts of 3, 3 and 1.
        const qsizetype count = qMin<qsizetype>(partSize, numbers.size() - first);
        part.values.reserve(count);
        for (qsizetype i = first; i < first + count; ++i)
            part.values << numbers.at(i);
        part.placeholders = Placeholders(count);
        parts.append(part);
    }
    return parts;
}
