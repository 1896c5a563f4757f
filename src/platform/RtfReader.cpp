#include "platform/RtfReader.h"

#include "platform/RtfCodePages.h"
#include "platform/RtfFormat.h"
#include "platform/RtfTokenizer.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <map>
#include <memory>

namespace {

enum class Destination { Body, Skip, FontTable, ColorTable };

struct CharState {
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool protect = false;
    int color = 0;
    int vertical = 0;  // 1 superscript, -1 subscript
    bool operator==(const CharState&) const = default;
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstTwips = 0;
    bool inTable = false;
    bool pageBreakBefore = false;
    QList<QTextOption::Tab> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
};

struct GroupState {
    Destination destination = Destination::Body;
    CharState chars;
    ParaState para;
    int unicodeSkip = 1;
    bool insideUpr = false;  // \upr: its \ud part holds the same text in Unicode
    Destination uprDestination = Destination::Body;  // where the \ud text belongs
};

struct FontEntry {
    QString name;
    int codePage = 0;
};

// Groups whose content is not body text: document data, page furniture and
// notes are left out of the body, field instructions and pictures for now too.
bool isSkippedDestination(const QByteArray& word) {
    static const QSet<QByteArray> words = {"stylesheet",
                                           "info",
                                           "header",
                                           "headerl",
                                           "headerr",
                                           "headerf",
                                           "footer",
                                           "footerl",
                                           "footerr",
                                           "footerf",
                                           "footnote",
                                           "pict",
                                           "object",
                                           "fldinst",
                                           "themedata",
                                           "colorschememapping",
                                           "datastore",
                                           "latentstyles",
                                           "listtable",
                                           "listoverridetable",
                                           "rsidtbl",
                                           "generator",
                                           "xmlnstbl",
                                           "filetbl",
                                           "revtbl",
                                           "pgdsctbl",
                                           "template",
                                           "annotation",
                                           "atnid",
                                           "atnauthor",
                                           "xe",
                                           "tc",
                                           "private",
                                           "userprops",
                                           "docvar",
                                           "ftnsep",
                                           "ftnsepc",
                                           "aftnsep",
                                           "aftnsepc",
                                           "ftncn",
                                           "aftncn",
                                           "shp",
                                           "shpinst",
                                           "nonshppict",
                                           "objdata",
                                           "blipuid",
                                           "mmathPr",
                                           "pn",
                                           "listpicture",
                                           "fchars",
                                           "lchars",
                                           "bkmkstart",
                                           "bkmkend",
                                           "protusertbl",
                                           "wgrffmtfilter",
                                           "passwordhash",
                                           "do"};
    return words.contains(word);
}

class Parser {
public:
    explicit Parser(QTextDocument* document) : cursor_(document) {}

    RtfReadResult run(const QByteArray& rtf);

private:
    void handleWord(const RtfToken& token);
    void handleSymbol(char symbol);
    void handleFontTable(const RtfToken& token);
    void handleColorTable(const RtfToken& token);

    void addBytes(const QByteArray& bytes);
    void addText(const QString& text);
    void flushBytes();
    void flushText();
    void prepareLocation();
    void ensureTableCell();
    void leaveTable();
    void endParagraph();
    void applyParagraphFormat();
    QTextCharFormat charFormat() const;  // of the pending run
    int currentCodePage() const;
    QString decode(const QByteArray& bytes, int codePage);

    GroupState& state() { return stack_.last(); }

    QTextCursor cursor_;
    QList<GroupState> stack_;
    int documentCodePage_ = 1252;
    int defaultFont_ = 0;  // fonts apply from \deff, else font 0
    QHash<int, FontEntry> fonts_;
    int fontTableFont_ = -1;
    QByteArray fontTableName_;
    int fontTableCodePage_ = 0;
    QList<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
    int skipRemaining_ = 0;
    bool pageBreakPending_ = false;

    QByteArray pendingBytes_;
    int pendingCodePage_ = 0;
    QString pendingText_;
    CharState pendingChars_;
    std::map<int, std::unique_ptr<QStringDecoder>> decoders_;

    QTextTable* table_ = nullptr;
    int tableRow_ = 0;
    int tableColumn_ = 0;
    bool rowEnded_ = false;
    bool cellMovePending_ = false;
    QList<int> rowDefinitionEdges_;  // \cellx right edges in twips
};

RtfReadResult Parser::run(const QByteArray& rtf) {
    RtfReadResult result;
    qsizetype start = 0;
    if (rtf.startsWith("\xEF\xBB\xBF"))
        start = 3;
    while (start < rtf.size() && QChar::isSpace(uchar(rtf.at(start))))
        ++start;
    if (rtf.mid(start, 5) != "{\\rtf") {
        result.error = QStringLiteral("not an RTF file");
        return result;
    }
    RtfTokenizer tokenizer(rtf.mid(start));
    bool finished = false;
    while (!finished) {
        const RtfToken token = tokenizer.next();
        if (token.type != RtfToken::Text && token.type != RtfToken::HexByte)
            flushBytes();
        switch (token.type) {
            case RtfToken::End:
                finished = true;
                break;
            case RtfToken::GroupStart:
                if (stack_.size() >= RtfReader::MaxGroupDepth) {
                    result.error = QStringLiteral("groups nested too deeply");
                    finished = true;
                    break;
                }
                stack_.append(stack_.isEmpty() ? GroupState() : stack_.last());
                skipRemaining_ = 0;
                break;
            case RtfToken::GroupEnd:
                if (!stack_.isEmpty() && stack_.last().destination == Destination::FontTable &&
                    fontTableFont_ >= 0 && !fontTableName_.trimmed().isEmpty())
                    handleFontTable(RtfToken{RtfToken::Text, {}, false, 0, ";"});
                if (stack_.size() == 1) {  // the document's own paragraph format ends with it
                    flushText();
                    applyParagraphFormat();
                }
                stack_.removeLast();
                skipRemaining_ = 0;
                if (stack_.isEmpty()) {
                    finished = true;
                    const QByteArray rest = rtf.mid(start + tokenizer.position()).trimmed();
                    if (!rest.isEmpty() && rest != QByteArray(1, '\0'))
                        result.error = QStringLiteral("data after the end of the document");
                }
                break;
            case RtfToken::Binary:
                if (skipRemaining_ > 0)
                    --skipRemaining_;
                break;
            case RtfToken::ControlWord:
            case RtfToken::ControlSymbol:
                if (skipRemaining_ > 0) {
                    --skipRemaining_;
                    break;
                }
                if (token.type == RtfToken::ControlWord)
                    handleWord(token);
                else
                    handleSymbol(token.word.at(0));
                break;
            case RtfToken::Text:
            case RtfToken::HexByte: {
                QByteArray bytes = token.data;
                if (skipRemaining_ > 0) {
                    const int dropped = int(qMin<qsizetype>(skipRemaining_, bytes.size()));
                    bytes.remove(0, dropped);
                    skipRemaining_ -= dropped;
                }
                if (bytes.isEmpty())
                    break;
                switch (state().destination) {
                    case Destination::Body:
                        addBytes(bytes);
                        break;
                    case Destination::FontTable:
                        handleFontTable(RtfToken{RtfToken::Text, {}, false, 0, bytes});
                        break;
                    case Destination::ColorTable:
                        handleColorTable(RtfToken{RtfToken::Text, {}, false, 0, bytes});
                        break;
                    case Destination::Skip:
                        break;
                }
                break;
            }
        }
    }
    flushText();
    applyParagraphFormat();
    if (result.error.isEmpty() && !stack_.isEmpty())
        result.error = QStringLiteral("unexpected end of the file");
    result.ok = result.error.isEmpty();
    return result;
}

void Parser::handleWord(const RtfToken& token) {
    const QByteArray& w = token.word;
    const int p = token.parameter;
    const bool on = !token.hasParameter || p != 0;
    GroupState& s = state();

    if (w == "bin")
        return;
    if (w == "upr") {
        s.insideUpr = true;
        s.uprDestination = s.destination;
        s.destination = Destination::Skip;
        return;
    }
    if (w == "ud" && s.insideUpr) {
        s.insideUpr = false;
        s.destination = s.uprDestination;
        return;
    }
    if (s.destination == Destination::Skip)
        return;
    if (s.destination == Destination::FontTable) {
        handleFontTable(token);
        return;
    }
    if (s.destination == Destination::ColorTable) {
        handleColorTable(token);
        return;
    }
    if (w == "fonttbl") {
        s.destination = Destination::FontTable;
        fontTableFont_ = -1;
        fontTableName_.clear();
        return;
    }
    if (w == "colortbl") {
        s.destination = Destination::ColorTable;
        colorSet_ = false;
        return;
    }
    if (isSkippedDestination(w)) {
        s.destination = Destination::Skip;
        return;
    }
    CharState& c = s.chars;
    ParaState& para = s.para;
    // Document-wide settings
    if (w == "ansi")
        documentCodePage_ = 1252;
    else if (w == "mac")
        documentCodePage_ = 10000;
    else if (w == "pc")
        documentCodePage_ = 437;
    else if (w == "pca")
        documentCodePage_ = 850;
    else if (w == "ansicpg") {
        if (!RtfCodecNameForCodePage(p).isEmpty())
            documentCodePage_ = p;
    } else if (w == "deff") {
        defaultFont_ = p;
        if (c.font < 0)
            c.font = p;
    } else if (w == "uc")
        s.unicodeSkip = qBound(0, p, 10);
    else if (w == "u") {
        flushBytes();
        addText(QString(QChar(char16_t(p < 0 ? p + 65536 : p))));
        skipRemaining_ = s.unicodeSkip;
    }
    // Character formatting
    else if (w == "plain") {
        c = CharState();
        c.font = defaultFont_;
    } else if (w == "f")
        c.font = p;
    else if (w == "fs")
        c.halfPoints = token.hasParameter && p > 0 ? qMin(p, 3276) : 24;
    else if (w == "b")
        c.bold = on;
    else if (w == "i")
        c.italic = on;
    else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth" ||
             w == "ulwave")
        c.underline = on;
    else if (w == "ulnone")
        c.underline = false;
    else if (w == "strike")
        c.strike = on;
    else if (w == "cf")
        c.color = p;
    else if (w == "protect")
        c.protect = on;
    else if (w == "super")
        c.vertical = 1;
    else if (w == "sub")
        c.vertical = -1;
    else if (w == "nosupersub")
        c.vertical = 0;
    // Paragraphs
    else if (w == "pard")
        para = ParaState();
    else if (w == "ql")
        para.alignment = Qt::AlignLeft;
    else if (w == "qc")
        para.alignment = Qt::AlignHCenter;
    else if (w == "qr")
        para.alignment = Qt::AlignRight;
    else if (w == "qj")
        para.alignment = Qt::AlignJustify;
    else if (w == "li")
        para.leftTwips = p;
    else if (w == "ri")
        para.rightTwips = p;
    else if (w == "fi")
        para.firstTwips = p;
    else if (w == "tqr")
        para.nextTabType = QTextOption::RightTab;
    else if (w == "tqc")
        para.nextTabType = QTextOption::CenterTab;
    else if (w == "tqdec")
        para.nextTabType = QTextOption::DelimiterTab;
    else if (w == "tx" || w == "tb") {
        if (w == "tx" && para.tabs.size() < 100) {
            // Decimal tabs align on the decimal separator of the user's numbers.
            const QChar delimiter = para.nextTabType == QTextOption::DelimiterTab
                                        ? QLocale().decimalPoint().at(0)
                                        : QChar();
            para.tabs.append(QTextOption::Tab(p / 20.0, para.nextTabType, delimiter));
        }
        para.nextTabType = QTextOption::LeftTab;
    } else if (w == "pagebb")
        para.pageBreakBefore = on;
    else if (w == "intbl")
        para.inTable = true;
    else if (w == "itap")
        para.inTable = p > 0;
    else if (w == "par")
        endParagraph();
    else if (w == "sect")  // a section break also ends its paragraph
        endParagraph();
    else if (w == "page") {
        endParagraph();
        pageBreakPending_ = true;
    } else if (w == "line")
        addText(QString(QChar::LineSeparator));
    else if (w == "tab")
        addText(QStringLiteral("\t"));
    else if (w == "nestcell")
        addText(QStringLiteral("\t"));
    else if (w == "nestrow")
        addText(QString(QChar::LineSeparator));
    // Tables
    else if (w == "trowd") {
        // A row definition opens table content even where \intbl follows the text.
        rowDefinitionEdges_.clear();
        para.inTable = true;
    } else if (w == "cellx") {
        if (rowDefinitionEdges_.size() < 1000)
            rowDefinitionEdges_.append(p);
    } else if (w == "cell") {
        flushText();
        ensureTableCell();
        applyParagraphFormat();
        ++tableColumn_;
        cellMovePending_ = true;
    } else if (w == "row") {
        flushText();
        if (table_) {
            rowEnded_ = true;
            cellMovePending_ = false;
        }
    }
    // Typographic characters
    else if (w == "emdash")
        addText(QString(QChar(0x2014)));
    else if (w == "endash")
        addText(QString(QChar(0x2013)));
    else if (w == "bullet")
        addText(QString(QChar(0x2022)));
    else if (w == "lquote")
        addText(QString(QChar(0x2018)));
    else if (w == "rquote")
        addText(QString(QChar(0x2019)));
    else if (w == "ldblquote")
        addText(QString(QChar(0x201C)));
    else if (w == "rdblquote")
        addText(QString(QChar(0x201D)));
    else if (w == "emspace")
        addText(QString(QChar(0x2003)));
    else if (w == "enspace")
        addText(QString(QChar(0x2002)));
    else if (w == "qmspace")
        addText(QString(QChar(0x2005)));
}

void Parser::handleSymbol(char symbol) {
    GroupState& s = state();
    if (symbol == '*') {
        // Optional destinations this reader does not know are left out whole.
        s.destination = Destination::Skip;
        return;
    }
    if (s.destination != Destination::Body) {
        if (symbol == '\\' || symbol == '{' || symbol == '}') {
            RtfToken text{RtfToken::Text, {}, false, 0, QByteArray(1, symbol)};
            if (s.destination == Destination::FontTable)
                handleFontTable(text);
        }
        return;
    }
    switch (symbol) {
        case '\\':
        case '{':
        case '}':
            addBytes(QByteArray(1, symbol));
            break;
        case '~':
            addText(QString(QChar(QChar::Nbsp)));
            break;
        case '_':
            addText(QString(QChar(0x2011)));
            break;
        case '-':
            addText(QString(QChar(QChar::SoftHyphen)));
            break;
        case '\n':
        case '\r':
            endParagraph();
            break;
        case '\t':
            addText(QStringLiteral("\t"));
            break;
        default:
            break;  // \: index entries and unknown symbols
    }
}

void Parser::handleFontTable(const RtfToken& token) {
    if (token.type == RtfToken::ControlWord) {
        if (token.word == "f") {
            fontTableFont_ = token.parameter;
            fontTableName_.clear();
            fontTableCodePage_ = 0;
        } else if (token.word == "fcharset") {
            fontTableCodePage_ = RtfCodePageForCharset(token.parameter);
            if (token.parameter == 2)
                fontTableCodePage_ = RtfPictureFontCodePage;  // refined by the name below
        } else if (token.word == "cpg") {
            if (!RtfCodecNameForCodePage(token.parameter).isEmpty())
                fontTableCodePage_ = token.parameter;
        }
        return;
    }
    for (char ch : token.data) {
        if (ch != ';') {
            if (fontTableName_.size() < 256)
                fontTableName_.append(ch);
            continue;
        }
        if (fontTableFont_ >= 0) {
            FontEntry entry;
            entry.codePage = fontTableCodePage_;
            entry.name = decode(fontTableName_.trimmed(),
                                fontTableCodePage_ > 0 ? fontTableCodePage_ : documentCodePage_);
            if (entry.codePage == RtfPictureFontCodePage &&
                entry.name.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
                entry.codePage = RtfSymbolFontCodePage;
            fonts_.insert(fontTableFont_, entry);
        }
        fontTableName_.clear();
        fontTableFont_ = -1;
    }
}

void Parser::handleColorTable(const RtfToken& token) {
    if (token.type == RtfToken::ControlWord) {
        const int value = qBound(0, token.parameter, 255);
        if (token.word == "red")
            red_ = value;
        else if (token.word == "green")
            green_ = value;
        else if (token.word == "blue")
            blue_ = value;
        else
            return;
        colorSet_ = true;
        return;
    }
    for (char ch : token.data) {
        if (ch != ';')
            continue;
        if (colors_.size() < 10000)
            colors_.append(colorSet_ ? QColor(red_, green_, blue_) : QColor());
        red_ = green_ = blue_ = 0;
        colorSet_ = false;
    }
}

int Parser::currentCodePage() const {
    const int number = stack_.last().chars.font;
    const auto font = fonts_.constFind(number >= 0 ? number : defaultFont_);
    if (font != fonts_.constEnd() && font->codePage != 0)
        return font->codePage;
    return documentCodePage_;
}

QString Parser::decode(const QByteArray& bytes, int codePage) {
    if (codePage < 0)
        return RtfSymbolFontText(bytes, codePage);
    bool ascii = true;
    for (char ch : bytes)
        if (uchar(ch) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    auto& decoder = decoders_[codePage];
    if (!decoder) {
        QByteArray name = RtfCodecNameForCodePage(codePage);
        if (name.isEmpty())
            name = "windows-1252";
        decoder =
            std::make_unique<QStringDecoder>(name.constData(), QStringConverter::Flag::Stateless);
        if (!decoder->isValid())
            decoder = std::make_unique<QStringDecoder>(QStringConverter::Latin1,
                                                       QStringConverter::Flag::Stateless);
    }
    return decoder->decode(bytes);
}

void Parser::addBytes(const QByteArray& bytes) {
    const int codePage = currentCodePage();
    if (!pendingBytes_.isEmpty() && codePage != pendingCodePage_)
        flushBytes();
    prepareLocation();
    pendingCodePage_ = codePage;
    pendingBytes_.append(bytes);
}

void Parser::flushBytes() {
    if (pendingBytes_.isEmpty())
        return;
    const QByteArray bytes = pendingBytes_;
    pendingBytes_.clear();
    addText(decode(bytes, pendingCodePage_));
}

void Parser::addText(const QString& text) {
    if (stack_.isEmpty() || state().destination != Destination::Body)
        return;
    prepareLocation();
    if (!pendingText_.isEmpty() && !(pendingChars_ == state().chars))
        flushText();
    pendingChars_ = state().chars;
    pendingText_ += text;
}

void Parser::flushText() {
    if (pendingText_.isEmpty())
        return;
    const QString text = pendingText_;
    pendingText_.clear();
    cursor_.insertText(text, charFormat());
}

QTextCharFormat Parser::charFormat() const {
    const CharState& c = pendingChars_;
    QTextCharFormat format;
    const auto font = fonts_.constFind(c.font >= 0 ? c.font : defaultFont_);
    if (font != fonts_.constEnd() && !font->name.isEmpty())
        format.setFontFamilies({font->name});
    format.setFontPointSize(c.halfPoints / 2.0);
    format.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(c.italic);
    format.setFontUnderline(c.underline);
    format.setFontStrikeOut(c.strike);
    if (c.color > 0 && c.color < colors_.size() && colors_.at(c.color).isValid())
        format.setForeground(colors_.at(c.color));
    if (c.vertical != 0)
        format.setVerticalAlignment(c.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                   : QTextCharFormat::AlignSubScript);
    if (c.protect)
        format.setProperty(RtfProtectedProperty, true);
    return format;
}

void Parser::prepareLocation() {
    if (stack_.isEmpty())
        return;
    if (state().para.inTable)
        ensureTableCell();
    else
        leaveTable();
}

void Parser::ensureTableCell() {
    if (!table_) {
        flushText();
        // A table after \par would otherwise follow an empty paragraph of its own.
        const QTextBlock previous = cursor_.block().previous();
        if (cursor_.block().length() == 1 && previous.isValid() &&
            !QTextCursor(previous).currentTable())
            cursor_.deletePreviousChar();
        QTextTableFormat format;
        format.setCellPadding(2);
        format.setBorder(1);
        format.setBorderCollapse(true);
        // The first row's cell edges give the column widths; sane ones only.
        QList<QTextLength> widths;
        int left = 0;
        for (int edge : rowDefinitionEdges_) {
            if (edge <= left || edge - left > 31680)
                break;
            widths.append(QTextLength(QTextLength::FixedLength, (edge - left) / 20.0));
            left = edge;
        }
        if (!widths.isEmpty() && widths.size() == rowDefinitionEdges_.size())
            format.setColumnWidthConstraints(widths);
        table_ = cursor_.insertTable(1, qMax(1, int(rowDefinitionEdges_.size())), format);
        tableRow_ = 0;
        tableColumn_ = 0;
        rowEnded_ = false;
        cellMovePending_ = false;
        cursor_ = table_->cellAt(0, 0).firstCursorPosition();
        return;
    }
    if (rowEnded_) {
        flushText();
        table_->appendRows(1);
        if (int(rowDefinitionEdges_.size()) > table_->columns()) {
            table_->appendColumns(int(rowDefinitionEdges_.size()) - table_->columns());
            QTextTableFormat format = table_->format();
            format.clearColumnWidthConstraints();
            table_->setFormat(format);
        }
        ++tableRow_;
        tableColumn_ = 0;
        rowEnded_ = false;
        cellMovePending_ = false;
        cursor_ = table_->cellAt(tableRow_, 0).firstCursorPosition();
        return;
    }
    if (cellMovePending_) {
        flushText();
        if (tableColumn_ >= table_->columns()) {
            table_->appendColumns(tableColumn_ - table_->columns() + 1);
            QTextTableFormat format = table_->format();
            format.clearColumnWidthConstraints();  // widths no longer match the columns
            table_->setFormat(format);
        }
        cursor_ = table_->cellAt(tableRow_, tableColumn_).firstCursorPosition();
        cellMovePending_ = false;
    }
}

void Parser::leaveTable() {
    if (!table_)
        return;
    flushText();
    cursor_ = table_->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    table_ = nullptr;
}

void Parser::applyParagraphFormat() {
    if (stack_.isEmpty())
        return;
    const ParaState& para = state().para;
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    format.setLeftMargin(para.leftTwips / 20.0);
    format.setRightMargin(para.rightTwips / 20.0);
    format.setTextIndent(para.firstTwips / 20.0);
    if (!para.tabs.isEmpty())
        format.setTabPositions(para.tabs);
    if (pageBreakPending_ || para.pageBreakBefore) {
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        pageBreakPending_ = false;
    }
    cursor_.setBlockFormat(format);
}

void Parser::endParagraph() {
    prepareLocation();
    flushText();
    applyParagraphFormat();
    cursor_.insertBlock();
}

}  // namespace

RtfReadResult RtfReader::read(const QByteArray& rtf, QTextDocument* document) {
    document->clear();
    Parser parser(document);
    return parser.run(rtf);
}

RtfReadResult RtfReader::readFile(const QString& path, QTextDocument* document) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("cannot open %1: %2").arg(path, file.errorString())};
    if (file.size() > MaxFileSize)
        return {false, QStringLiteral("%1 is too large").arg(path)};
    return read(file.readAll(), document);
}
