#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>

#include "core/Amount.h"
#include "store/Database.h"

// What the start page shows of the current client: revenue per month of this year beside last
// year (counted as the sales analyses count it: invoices less credit notes, every line's
// revenue before VAT, posted or not), the invoices and credit notes not yet posted, the items
// whose stock has fallen to their minimum, and the latest documents. Each figure is one
// indexed query, so the page opens at once also on a client with a hundred thousand documents.

struct RecentDocument {
    int number = 0;
    QString typeCode;  // DocumentType code; empty for a type no longer known
    QDate date;
    QString name;  // the firm, or else the person
    Amount total;  // TotalDok as stored
};

struct ShortItem {
    QString number;
    QString description;
    double stock = 0;
    double minimum = 0;
};

struct StartFigures {
    bool ok = false;  // false when a query failed (the database's errorText() tells why)
    int year = 0;     // this year; the other is year - 1
    std::array<Amount, 12> thisYear{};
    std::array<Amount, 12> lastYear{};
    int unpostedCount = 0;        // invoices and credit notes not yet posted
    Amount unpostedTotal;         // their totals, credit notes taken off
    bool stockKept = false;       // whether the client keeps stock; without, no item is short
    int shortCount = 0;           // items that keep stock and have fallen to their minimum or below
    QList<ShortItem> shortItems;  // the first of them by number, at most kStartListLength
    QList<RecentDocument> recent;  // the latest by number, at most kStartListLength
};

inline constexpr int kStartListLength = 10;

// Reads the figures of the year of `today` and the year before.
StartFigures ReadStartFigures(Database& clientDb, const QDate& today, bool clientKeepsStock);
