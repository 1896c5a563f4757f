#pragma once

#include "platform/RtfFormatState.h"
#include "platform/RtfReader.h"
#include "platform/RtfTableBuilder.h"

#include <QByteArray>
#include <QString>
#include <QTextCursor>

#include <functional>
#include <vector>

class QTextDocument;

// The state the RTF reader keeps for each open group and for each document it writes to.

// Shape: inside \shp, where only the position words and the picture property (pib) count;
// ShapeName: the text of a shape property's \sn.
// FieldInstruction: a field's \fldinst, whose text tells page-number fields from the others.
// ParagraphNumber: an old-style paragraph number (\pn), ParagraphNumberText its \pntxtb or
// \pntxta text.
enum class RtfDestination {
    Body,
    Skip,
    FontTable,
    ColorTable,
    StyleSheet,
    Picture,
    Shape,
    ShapeName,
    FieldInstruction,
    ParagraphNumber,
    ParagraphNumberText
};

struct RtfGroupState {
    RtfDestination destination = RtfDestination::Body;
    int sink = 0;          // index of the document this group writes to
    bool starred = false;  // just after \*
    RtfDestination beforeStar = RtfDestination::Body;
    CharState chars;
    ParaState para;
    int unicodeSkip = 1;
    bool insideUpr = false;  // \upr: its \ud part holds the same text in Unicode
    RtfDestination uprDestination = RtfDestination::Body;  // where the \ud text belongs
    bool nestProps = false;  // in \nesttableprops: the row words describe a nested table's row
};

// What the tables of a sink share with the reader: the document's cell budget, its colours,
// whether the budget is spent (table rows go on as text), and how pending text is written out
// before the cursor moves.
struct RtfSinkTables {
    RtfTableCells& cells;
    const QList<QColor>& colors;
    bool& full;
    std::function<void()> flush;
};

// Where text goes: the body or a header or footer document, each with its own cursor, pending
// text and tables (the outer one in the base). In a table the cursor writes to the text of its
// cells, and `outside` stands where the table goes.
struct RtfSink : RtfTableBuilder {
    QTextDocument* document = nullptr;
    int depth = 0;  // group depth of the \header group; 0 for the body
    QTextCursor cursor;
    QTextCursor outside;
    RtfCellText cellText;
    QByteArray pendingBytes;
    int pendingCodePage = 0;
    QString pendingText;
    CharState pendingChars;
    bool pageBreakPending = false;
    // The paragraph formatted last and the one before it: Word leaves out the space between
    // two paragraphs of one style where they ask so (\contextualspace). Kept by position, as
    // building tables removes blocks.
    struct Formatted {
        const QTextDocument* document = nullptr;  // a table's cells are read into their own
        int position = -1;
        int style = 0;
        bool contextual = false;
    };
    Formatted formatted, beforeFormatted;
    std::vector<RtfTableBuilder> nestedTables =  // from depth 2 on
        std::vector<RtfTableBuilder>(RtfReader::MaxTableDepth - 1);

    // The table `depth` tables deep (1 the outer one).
    RtfTableBuilder& level(int depth);
    // Puts the cursor into the current cell of the table at `depth`, in the current cells of
    // the tables around it, after tables nested deeper.
    void ensureTableCell(int depth, RtfSinkTables& tables);
    // Ends the tables nested deeper than `keep` (0: all tables), innermost first.
    void leaveTables(int keep, RtfSinkTables& tables);
    // A header's, footer's or note's group ends: the last \par leaves an empty paragraph that
    // would take a line when printed, which goes.
    void finishPart();
    // Gives the paragraph at the cursor the format of `para`.
    void formatParagraph(const ParaState& para, const QList<QColor>& colors);

private:
    void enterCell(RtfTableBuilder& table, int depth, RtfSinkTables& tables);
    void leaveTable(int depth, RtfSinkTables& tables);
};
