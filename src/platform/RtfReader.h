#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads RTF as word processors write it into a QTextDocument. Malformed or
// truncated input never throws: whatever was read stays in the document and
// the result carries an error text. Input past one of the limits below is read
// in a reduced form (a warning in the error text), so a hostile file cannot
// take minutes or gigabytes.
struct RtfReadResult {
    bool ok = false;
    QString error;
};

class RtfReader {
public:
    // Largest file readFile accepts; templates are far smaller.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
    // Memory for the state of open groups (a few hundred bytes a group): nesting deeper than
    // this is refused so hostile input cannot exhaust memory. The reader is not recursive, so
    // real files with thousands of nested groups (mail programs write them) are read whole.
    static constexpr qint64 MaxGroupStateBytes = 32 * 1024 * 1024;
    // Wider table rows keep the text of their further cells in their last cell (word
    // processors make at most 63 columns).
    static constexpr int MaxTableColumns = 64;
    // Every table cell costs layout time (printing lays out about 2,000 cells a second) and
    // memory; past this many in one document, table rows are read as text with tabs between
    // their cells. Real documents have far fewer (the largest of the test corpus 1,570).
    static constexpr int MaxTableCells = 10'000;
    // Tables nested in table cells are laid out recursively, each level taking about twice the
    // time of the one around it (a cell nested N deep counts 2^(N-1) against MaxTableCells);
    // deeper ones are read as text of the cell they stand in, with tabs between their cells.
    static constexpr int MaxTableDepth = 8;

    static RtfReadResult read(const QByteArray& rtf, QTextDocument* document);
    static RtfReadResult readFile(const QString& path, QTextDocument* document);
};
