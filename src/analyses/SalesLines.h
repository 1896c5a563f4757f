#pragma once

#include "analyses/LineFigures.h"
#include "analyses/SalesFilter.h"
#include "store/RowReader.h"

// The invoice and credit-note lines a sales analysis counts, each joined with its header, read
// with one query over the period and streamed, so that a year of a million lines is neither
// held in memory nor read line by line.
class SalesLines {
public:
    enum Column {
        ArtNr,
        KdNr,
        DokNr,
        DokDat,
        Sign,
        Menge,
        Einheit,
        OAnz,
        VP,
        Rabatt,
        EP,
        Marge,
        Firma,
        Name,
        Vorname,
        VornameName,
        ArtBez1,
        BetragMitMwSt,
    };

    // `narrowing` (with its values) is ANDed to the filter's condition; `orderBy` may be
    // empty, which leaves the lines in the order the engine finds them.
    SalesLines(Database& clientDb, const SalesFilter& filter, const QString& narrowing = {},
               const QVariantList& narrowingValues = {}, const QString& orderBy = {});

    bool next() { return reader_.next(); }
    // True when the query stopped before its end (the database's errorText() tells why).
    bool failed() const { return reader_.failed(); }

    // +1 invoice, -1 credit note.
    int sign() const { return int(reader_.integer(Sign)); }
    StoredLineValues values() const;
    LineFigures figures() const { return FiguresOfLine(values(), sign()); }
    const RowReader& row() const { return reader_; }

private:
    SalesLines(Database& clientDb, const ReportQuery& query);
    RowReader reader_;
};
