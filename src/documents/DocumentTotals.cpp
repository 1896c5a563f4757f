/*
 * Computes the VAT groups and the document total in two passes. The first pass collects, in order
 * of first appearance, the codes of lines that carry VAT. The second adds each line's cent-rounded
 * amount to the total and to its group. Groups are then ordered by rate, and VatPanelRow formats
 * one group as display texts.
 */
#include "documents/DocumentTotals.h"

#include <algorithm>

#include "core/NumberFormat.h"

DocumentTotals CalcTotals(const LineList& lines) {
    using namespace LineColumn;
    DocumentTotals totals;

    // The groups, in the order their codes first appear on a line with VAT.
    for (int row = 0; row < lines.rows(); ++row) {
        const QString code = lines.cell(row, UStCode);
        // A code whose lines all have zero VAT gets no group.
        if (code.isEmpty() || lines.amount(row, Steuer).isZero())
            continue;
        const bool known = std::any_of(totals.groups.cbegin(), totals.groups.cend(),
                                       [&](const VatGroup& g) { return g.code == code; });
        if (!known)
            totals.groups.append({code, {}, {}, {}});
    }

    for (int row = 0; row < lines.rows(); ++row) {
        const Amount lineAmount = lines.amount(row, Betrag).roundCent();
        const Amount vat = lines.amount(row, Steuer).roundCent();
        totals.total += lineAmount;
        const QString code = lines.cell(row, UStCode);
        // A line whose code has no group still adds to the total. Zero-VAT lines of a grouped code
        // still add to that group's sums.
        for (VatGroup& group : totals.groups) {
            if (group.code != code)
                continue;
            // Overwritten by each line of the group, so the last line's rate stands.
            group.rate = lines.amount(row, MwStProzent);
            group.vatSum += vat;
            group.grossSum += lineAmount;
            break;
        }
    }

    // stable_sort keeps first-appearance order among equal rates. For example, groups found as 7.7
    // then 2.5 come out as 2.5, 7.7.
    std::stable_sort(totals.groups.begin(), totals.groups.end(),
                     [](const VatGroup& a, const VatGroup& b) { return a.rate < b.rate; });
    return totals;
}

QStringList VatPanelRow(const VatGroup& group) {
    return {group.code, AmountText(group.grossSum),
            SignBlank(RateText(group.rate.toDouble(), PointLocale())) + QStringLiteral("%:"),
            AmountText(group.vatSum)};
}
