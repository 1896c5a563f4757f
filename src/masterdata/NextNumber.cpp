/*
 * Proposes the next number by counting up the trailing decimal digits as text, and flags a
 * proposal that exceeds the length limit of its kind.
 */
#include "masterdata/NextNumber.h"

#include "core/TextTable.h"

QString NextNumber(const QString& last) {
    qsizetype start = last.size();
    // Only the ASCII digits 0 to 9 count as the tail.
    while (start > 0 && last.at(start - 1) >= '0' && last.at(start - 1) <= '9')
        --start;
    const QString head = last.left(start);
    QString tail = last.mid(start);
    if (tail.isEmpty())
        return head + '0';
    // Add one to the decimal digits as text, so that tails of any length work.
    int i = int(tail.size()) - 1;
    // The carry runs as text: "K999" turns its tail into "000", and then "1" is prepended, giving
    // "K1000".
    while (i >= 0 && tail[i] == '9')
        tail[i--] = '0';
    if (i < 0)
        tail.prepend('1');
    else
        tail[i] = QChar(tail[i].unicode() + 1);
    // Leading zeros are dropped, keeping one digit: "0009" becomes "0010" and then "10".
    while (tail.size() > 1 && tail.startsWith('0'))
        tail.remove(0, 1);
    return head + tail;
}

int NumberLengthLimit(NumberKind kind) {
    switch (kind) {
        case NumberKind::Address:
            return 10;
        case NumberKind::Item:
            return 20;
        case NumberKind::Document:
            return 10;
        case NumberKind::Other:
            return 0;
    }
    return 0;
}

NumberProposal NextNumberFor(const QString& last, NumberKind kind) {
    NumberProposal proposal;
    proposal.number = NextNumber(last);
    const int limit = NumberLengthLimit(kind);
    if (limit > 0 && proposal.number.size() > limit) {
        const int text = kind == NumberKind::Address ? 1132
                         : kind == NumberKind::Item  ? 1199
                                                     : 2101;
        proposal.tooLong.text = GetText(text);
    }
    return proposal;
}
