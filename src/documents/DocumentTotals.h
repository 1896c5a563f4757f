#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/Amount.h"
#include "documents/LineList.h"

// One VAT group of a document: the lines of one VAT code.
struct VatGroup {
    QString code;
    Amount rate;      // in percent, from the group's last line
    Amount vatSum;    // sum of the lines' VAT, each rounded to cents
    Amount grossSum;  // sum of the lines' amounts, each rounded to cents
};

// The document's VAT groups, lowest rate first (equal rates in the order their codes first
// appear), and the total including VAT (TotalDok).
struct DocumentTotals {
    QList<VatGroup> groups;
    Amount total;
};

// CalcTotals: the groups and the total of all lines. Every line counts with its amount and
// VAT rounded to cents, so the total is the sum of the amounts as the lines show them. A
// code forms a group only when at least one of its lines carries VAT; lines of other codes
// (and lines without code) add to the total only.
DocumentTotals CalcTotals(const LineList& lines);

// The rows of the tax panel (Steuertotale) shows: four texts per group (code, gross sum in
// the amount format, rate as " 7.6%:", VAT sum in the amount format). The rate is a plain
// number with a point whatever the locale, a leading blank when not negative, then "%:".
// Document generation prints the same texts.
inline constexpr int kVatPanelRows = 5;
QStringList VatPanelRow(const VatGroup& group);
