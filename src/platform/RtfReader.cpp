#include "platform/RtfReader.h"

#include "platform/RtfCodePages.h"
#include "platform/RtfDestinations.h"
#include "platform/RtfFields.h"
#include "platform/RtfFontTable.h"
#include "platform/RtfFootnotes.h"
#include "platform/RtfFormat.h"
#include "platform/RtfFormatState.h"
#include "platform/RtfPageParts.h"
#include "platform/RtfPageSetup.h"
#include "platform/RtfParagraphBorders.h"
#include "platform/RtfParagraphNumber.h"
#include "platform/RtfPicture.h"
#include "platform/RtfReaderState.h"
#include "platform/RtfStyleSheet.h"
#include "platform/RtfSymbolFonts.h"
#include "platform/RtfTableBuilder.h"
#include "platform/RtfTokenizer.h"

#include <QColor>
#include <QFile>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <string_view>

namespace {

// The character a word such as \emdash stands for; none for other words.
QChar typographicCharacter(std::string_view word) {
    static constexpr std::pair<std::string_view, char16_t> characters[] = {
        {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
        {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
        {"enspace", 0x2002}, {"qmspace", 0x2005}};
    for (const auto& [name, character] : characters)
        if (name == word)
            return QChar(character);
    return QChar();
}

// A control word for comparing with the words this reader knows. Compared as a string view,
// a literal's length is known when compiling, so the long chains of comparisons below reject
// a different word by its length alone instead of measuring the literal each time.
std::string_view wordView(const QByteArray& word) {
    return {word.constData(), std::size_t(word.size())};
}

class Parser {
public:
    explicit Parser(QTextDocument* document) : document_(document) {
        auto body = std::make_unique<RtfSink>();
        body->document = document;
        body->cursor = QTextCursor(document);
        sinks_.push_back(std::move(body));
    }

    RtfReadResult run(const QByteArray& rtf);
    const RtfPageSetup& pageSetup() const { return pageSetup_; }

private:
    void handleWord(const RtfToken& token);
    void handleSymbol(char symbol);
    bool startPagePart(const QByteArray& word);
    bool startFootnote(std::string_view word);
    void openSink(std::unique_ptr<QTextDocument>& owner);
    void addFootnoteMark(int number, const QString& text);
    void finishPagePart();
    void finishPicture();
    void handleShapeWord(const RtfToken& token);
    void handleParagraphNumberWord(const RtfToken& token);
    bool addSymbolField();
    void finishParagraphNumber();
    RtfTableBuilder& level(int depth) { return sink().level(depth); }
    RtfTableBuilder& definitionLevel();

    void addBytes(const QByteArray& bytes);
    void addText(const QString& text);
    void flushBytes();
    void flushText();
    void prepareLocation();
    void ensureTableCell(int depth) { sink().ensureTableCell(depth, tables_); }
    void leaveTables(int keep) { sink().leaveTables(keep, tables_); }
    void endParagraph();
    void applyParagraphFormat();
    QTextCharFormat charFormat() const {  // of the pending run
        return RtfCharFormat(sinks_[stack_.isEmpty() ? 0 : stack_.last().sink]->pendingChars,
                             fonts_, colors_);
    }
    int currentCodePage() const { return codePageOfFont(stack_.last().chars.font); }
    QString decode(const QByteArray& bytes, int codePage) { return fonts_.decode(bytes, codePage); }
    int codePageOfFont(int font) const { return fonts_.codePageOf(font); }
    void appendText(const QString& text);

    RtfGroupState& current() { return stack_.last(); }
    RtfSink& sink() { return *sinks_[stack_.isEmpty() ? 0 : stack_.last().sink]; }

    QTextDocument* document_;
    std::vector<std::unique_ptr<RtfSink>> sinks_;
    // Header and footer documents by RtfPagePart; a \header/\headerr replaces a left one.
    std::unique_ptr<QTextDocument> parts_[4];
    bool partIsMain_[2] = {false, false};
    bool titlePage_ = false;    // \titlepg
    RtfPicture picture_;        // data holds the hex text until the group ends
    QByteArray pictureBinary_;  // \bin data of the picture
    int pictureDepth_ = 0;      // group depth of the \pict group being read; 0 none
    RtfStyleSheet styles_;
    QByteArray fieldInstruction_;  // of the last \fldinst
    int footnoteMarks_ = 0;        // marks read in the body
    // The notes read, numbered in the order of their marks, and the sink each is read into
    // (0 while none is).
    std::vector<std::unique_ptr<QTextDocument>> footnotes_;
    int footnoteSink_ = 0;
    std::vector<bool> endnotes_;  // by note: \ftnalt
    RtfNumbering footnoteNumbering_ = RtfNumbering::Arabic;
    RtfNumbering endnoteNumbering_ = RtfNumbering::LowerRoman;
    bool applyingStyle_ = false;  // the words being read are a style's
    RtfParagraphNumber paragraphNumber_;
    int paragraphNumberDepth_ = 0;      // group depth of the \pn being read; 0 none
    bool paragraphNumberDone_ = false;  // the \pn group has ended: its paragraph gets its number
    int numberedRun_ = 0;             // the last number of the numbered paragraphs in a row; 0 none
    bool numberedParagraph_ = false;  // the current paragraph got a number
    QByteArray shapeWords_;           // position words of the \shp being read
    QByteArray shapeProperty_;        // name of the shape property being read
    int pictureCount_ = 0;
    qint64 decodedPixels_ = 0;
    static constexpr qint64 MaxDecodedPixels = 100'000'000;
    RtfTableCells tableCells_{0, [this](const QString& warning) {
                                  if (limitWarning_.isEmpty())
                                      limitWarning_ = warning;
                              }};
    bool tablesFull_ = false;  // MaxTableCells reached: table rows go on as text
    RtfSinkTables tables_{tableCells_, colorTable_.colors, tablesFull_, [this] { flushText(); }};
    QString limitWarning_;  // the first limit the input went past
    QList<RtfGroupState> stack_;
    RtfPageSetup pageSetup_;
    RtfFontTable fonts_;
    RtfColorTable colorTable_;
    const QList<QColor>& colors_ = colorTable_.colors;
    int skipRemaining_ = 0;
    RtfTableBuilder discarded_;  // row words of \nesttableprops outside a nested table
    // The border that \brdr... words describe: RtfSide of the next cell, 4 + RtfRowBorder of
    // the row, kParagraphBorders those of the paragraph, or -1 none kept.
    int borderTarget_ = -1;
    static constexpr int kParagraphBorders = 100;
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
                if (stack_.size() >=
                    RtfReader::MaxGroupStateBytes / qint64(sizeof(RtfGroupState))) {
                    result.error = QStringLiteral("groups nested too deeply");
                    finished = true;
                    break;
                }
                stack_.append(stack_.isEmpty() ? RtfGroupState() : stack_.last());
                stack_.last().starred = false;
                if (stack_.last().destination == RtfDestination::StyleSheet) {
                    styles_.startStyle();
                }
                skipRemaining_ = 0;
                break;
            case RtfToken::GroupEnd:
                if (!stack_.isEmpty() && stack_.last().destination == RtfDestination::FontTable)
                    fonts_.finishGroup();
                if (pictureDepth_ > 0 && stack_.size() == pictureDepth_)
                    finishPicture();
                if (stack_.size() == 1) {  // the document's own paragraph format ends with it
                    flushText();
                    // A table ended by its last \row keeps its cells' formats.
                    if (current().para.tableLevel == 0)
                        leaveTables(0);
                    applyParagraphFormat();
                }
                if (!stack_.isEmpty() && stack_.last().sink != 0 && sink().depth == stack_.size())
                    finishPagePart();
                if (paragraphNumberDepth_ > 0 && stack_.size() == paragraphNumberDepth_) {
                    paragraphNumberDepth_ = 0;
                    paragraphNumberDone_ = true;
                }
                stack_.removeLast();
                skipRemaining_ = 0;
                if (paragraphNumberDone_ && !stack_.isEmpty())
                    finishParagraphNumber();
                paragraphNumberDone_ = false;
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
                else if (!stack_.isEmpty() && current().destination == RtfDestination::Picture)
                    pictureBinary_ += token.data;
                break;
            case RtfToken::ControlWord:
            case RtfToken::ControlSymbol:
                if (skipRemaining_ > 0) {
                    --skipRemaining_;
                    break;
                }
                if (stack_.isEmpty())
                    break;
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
                if (bytes.isEmpty() || stack_.isEmpty())
                    break;
                switch (current().destination) {
                    case RtfDestination::Body:
                        addBytes(bytes);
                        break;
                    case RtfDestination::FontTable:
                        fonts_.takeText(bytes);
                        break;
                    case RtfDestination::ColorTable:
                        colorTable_.takeText(bytes);
                        break;
                    case RtfDestination::Picture:
                        if (token.type == RtfToken::Text)  // hex digits; fromHex skips the rest
                            picture_.data += bytes;
                        break;
                    case RtfDestination::StyleSheet:
                        if (bytes.contains(';'))
                            styles_.finishStyle();
                        break;
                    case RtfDestination::FieldInstruction:
                        if (fieldInstruction_.size() < 256)
                            fieldInstruction_ += bytes;
                        break;
                    case RtfDestination::ShapeName:
                        if (shapeProperty_.size() < 64)
                            shapeProperty_ += bytes;
                        break;
                    case RtfDestination::ParagraphNumberText:
                        paragraphNumber_.addText(decode(
                            bytes,
                            codePageOfFont(paragraphNumber_.font >= 0 ? paragraphNumber_.font
                                                                      : current().chars.font)));
                        break;
                    case RtfDestination::Skip:
                    case RtfDestination::Shape:
                    case RtfDestination::ParagraphNumber:
                        break;
                }
                break;
            }
        }
    }
    // A truncated file still keeps what it had: open pictures and page parts are finished.
    while (stack_.size() > 1) {
        flushBytes();
        if (pictureDepth_ > 0 && stack_.size() == pictureDepth_)
            finishPicture();
        if (stack_.last().sink != 0 && sink().depth == stack_.size())
            finishPagePart();
        stack_.removeLast();
    }
    flushText();
    applyParagraphFormat();
    leaveTables(0);
    SetRtfPageParts(*document_, parts_, titlePage_);
    AddRtfNoteDocuments(*document_, footnotes_, endnotes_, footnoteNumbering_, endnoteNumbering_);
    NumberRtfNoteMarks(*document_);
    if (result.error.isEmpty() && !stack_.isEmpty())
        result.error = QStringLiteral("unexpected end of the file");
    if (result.error.isEmpty())
        result.error = limitWarning_;
    result.ok = result.error.isEmpty();
    return result;
}

// Headers and footers are read into documents of their own; only the body's groups can open
// one. A left or right-only variant yields to \header/\headerr; the first-page variant has a
// part of its own, and only the first of each is kept.
bool Parser::startPagePart(const QByteArray& word) {
    const bool header = word.startsWith("header");
    if (!header && !word.startsWith("footer"))
        return false;
    const QByteArray variant = word.mid(6);
    if (!variant.isEmpty() && variant != "l" && variant != "r" && variant != "f")
        return false;
    RtfGroupState& s = current();
    const bool first = variant == "f";
    const int part = first ? int(header ? RtfPagePart::FirstHeader : RtfPagePart::FirstFooter)
                           : int(header ? RtfPagePart::Header : RtfPagePart::Footer);
    const bool main = variant.isEmpty() || variant == "r";
    if (s.sink != 0 || s.destination != RtfDestination::Body || pictureDepth_ > 0 ||
        (parts_[part] && (first || partIsMain_[part] || !main))) {
        s.destination = RtfDestination::Skip;
        return true;
    }
    flushText();
    if (!first)
        partIsMain_[part] = main;
    openSink(parts_[part]);
    return true;
}

// Text from here to the end of the current group goes into a new document of `owner`'s.
void Parser::openSink(std::unique_ptr<QTextDocument>& owner) {
    owner = std::make_unique<QTextDocument>();
    owner->setDefaultFont(document_->defaultFont());
    auto target = std::make_unique<RtfSink>();
    target->document = owner.get();
    target->cursor = QTextCursor(target->document);
    target->depth = int(stack_.size());
    sinks_.push_back(std::move(target));
    RtfGroupState& s = current();
    s.sink = int(sinks_.size()) - 1;
    s.para = ParaState();
}

// A footnote mark showing `text`, in a run of its own.
void Parser::addFootnoteMark(int number, const QString& text) {
    CharState& chars = current().chars;
    const int footnote = chars.footnote;
    chars.footnote = number;
    addText(text);
    flushText();
    chars.footnote = footnote;
}

// A note of the body is read into a document of its own; notes anywhere else (in a header, in
// another note) are left out.
bool Parser::startFootnote(std::string_view word) {
    if (word != "footnote")
        return false;
    RtfGroupState& s = current();
    if (s.sink != 0 || s.destination != RtfDestination::Body || pictureDepth_ > 0) {
        s.destination = RtfDestination::Skip;
        return true;
    }
    flushText();
    // A note without a numbered mark (its mark is text of the author's, such as "*") is
    // anchored by an invisible one, so that it keeps its place.
    if (footnoteMarks_ <= int(footnotes_.size())) {
        ++footnoteMarks_;
        addFootnoteMark(footnoteMarks_, QString(RtfFootnoteAnchor));
    }
    footnotes_.emplace_back();
    endnotes_.push_back(false);
    openSink(footnotes_.back());
    footnoteSink_ = current().sink;
    return true;
}

void Parser::finishPagePart() {
    flushBytes();
    flushText();
    applyParagraphFormat();
    leaveTables(0);
    sink().finishPart();
}

// A shape keeps its picture (the pib property) and its position; its other properties and the
// text of text boxes are left out.
void Parser::handleShapeWord(const RtfToken& token) {
    const std::string_view w = wordView(token.word);
    RtfGroupState& s = current();
    if (w == "shptxt") {
        s.destination = RtfDestination::Body;  // a text box's text, read where the box stands
    } else if (RtfIsSkippedDestination(wordView(token.word))) {
        s.destination = RtfDestination::Skip;  // the fallback result
    } else if (RtfTakeShapePositionWord(shapeWords_, token)) {
    } else if (w == "sn") {
        s.destination = RtfDestination::ShapeName;
        shapeProperty_.clear();
    } else if (w == "sv") {
        s.destination = shapeProperty_ == "pib" ? RtfDestination::Shape : RtfDestination::Skip;
    } else if (w == "pict" && s.destination == RtfDestination::Shape) {
        s.destination = RtfDestination::Picture;
        pictureDepth_ = int(stack_.size());
        picture_ = RtfPicture();
        pictureBinary_.clear();
    }
}

void Parser::handleParagraphNumberWord(const RtfToken& token) {
    const std::string_view w = wordView(token.word);
    const int p = token.parameter;
    if (w == "pntxtb" || w == "pntxta") {
        current().destination = RtfDestination::ParagraphNumberText;
        paragraphNumber_.collectsAfter = w == "pntxta";
    } else if (w == "u") {
        if (current().destination == RtfDestination::ParagraphNumberText)
            paragraphNumber_.addText(QString(QChar(char16_t(p < 0 ? p + 65536 : p))));
        skipRemaining_ = current().unicodeSkip;
    } else {
        paragraphNumber_.takeWord(w, p, token.hasParameter);
    }
}

// The character of a SYMBOL field (SYMBOL 224 \\f "Wingdings" \\s 9.5), in the font and size
// it names; false when the instruction gives none.
bool Parser::addSymbolField() {
    const std::optional<RtfSymbolField> field = RtfParseSymbolField(fieldInstruction_);
    if (!field)
        return false;
    CharState& chars = current().chars;
    const CharState saved = chars;
    int codePage = currentCodePage();
    if (field->font) {
        if (const int number = fonts_.numberOf(*field->font); number >= 0)
            chars.font = number;
        const int symbolCodePage = RtfSymbolFontCodePageForName(*field->font);
        codePage = symbolCodePage != 0 ? symbolCodePage : currentCodePage();
    }
    if (field->halfPoints > 0)
        chars.halfPoints = field->halfPoints;
    char32_t character = field->code;
    if (field->code <= 0xFF && !field->unicode) {
        if (codePage < 0) {
            character = RtfSymbolFontCharacter(uchar(field->code), codePage);
            chars.symbolText = character < 0xF000 || character > 0xF0FF;
        } else {
            character =
                decode(QByteArray(1, char(field->code)), codePage).toUcs4().value(0, field->code);
        }
    }
    addText(QString::fromUcs4(&character, 1));
    flushText();
    chars = saved;
    return true;
}

// A paragraph that comes with an old-style number and without its text (\pntext, which Word
// writes for readers without lists) gets the bullet or number at its start, then a tab.
void Parser::finishParagraphNumber() {
    const RtfParagraphNumber number = paragraphNumber_;
    paragraphNumber_ = RtfParagraphNumber();
    if (current().destination != RtfDestination::Body || current().sink != 0 ||
        (!number.bullet && !number.body))
        return;
    prepareLocation();
    RtfSink& target = sink();
    if (target.cursor.block().length() > 1 || !target.pendingText.isEmpty() ||
        !target.pendingBytes.isEmpty())
        return;  // the paragraph has its number as text already
    int value = number.start;
    if (number.body) {
        value = numberedRun_ > 0 ? numberedRun_ + 1 : number.start;
        numberedRun_ = value;
        numberedParagraph_ = true;
    }
    const QString label = number.label(value);
    CharState& chars = current().chars;
    const CharState saved = chars;
    if (number.font >= 0)
        chars.font = number.font;
    if (number.halfPoints > 0)
        chars.halfPoints = number.halfPoints;
    if (number.color >= 0)
        chars.color = number.color;
    if (number.bold >= 0)
        chars.bold = number.bold;
    if (number.italic >= 0)
        chars.italic = number.italic;
    chars.underline = false;
    addText(label);
    chars = saved;
    addText(QStringLiteral("\t"));
}

void Parser::finishPicture() {
    pictureDepth_ = 0;
    RtfPicture picture = std::move(picture_);
    picture_ = RtfPicture();
    // \bin bytes are the picture itself; otherwise the group's text holds it in hex.
    picture.data =
        pictureBinary_.isEmpty() ? QByteArray::fromHex(picture.data) : std::move(pictureBinary_);
    pictureBinary_.clear();
    if (stack_.size() < 2)
        return;
    RtfGroupState& s = stack_[stack_.size() - 2];  // the picture lands where its group stands
    const bool inShape = s.destination == RtfDestination::Shape;
    if (s.destination != RtfDestination::Body && !inShape)
        return;

    QImage decoded = RtfCroppedPicture(picture, RtfDecodePicture(picture));
    // Small compressed pictures can unpack to huge images; past a budget for the whole
    // document they are shown as boxes.
    decodedPixels_ += qint64(decoded.width()) * decoded.height();
    if (decodedPixels_ > MaxDecodedPixels)
        decoded = QImage();
    const QSizeF twips = RtfPictureSizeTwips(picture, decoded);
    const QSizeF size = twips / RtfTwipsPerUnit;
    const QString name = QStringLiteral("rtf-picture-%1").arg(++pictureCount_);

    RtfSink& target = *sinks_[s.sink];
    prepareLocation();
    flushText();
    target.pendingChars = s.chars;
    QTextImageFormat format;
    format.merge(charFormat());
    format.setName(name);
    format.setWidth(size.width());
    format.setHeight(size.height());
    RtfKeepPictureBytes(format, picture, !decoded.isNull());
    if (inShape)
        format.setProperty(RtfPictureShapeProperty, shapeWords_);
    target.document->addResource(QTextDocument::ImageResource, QUrl(name),
                                 decoded.isNull() ? RtfPlaceholderImage(size) : decoded);
    target.cursor.insertImage(format);
}

void Parser::handleWord(const RtfToken& token) {
    const std::string_view w = wordView(token.word);
    const int p = token.parameter;
    const bool on = !token.hasParameter || p != 0;
    RtfGroupState& s = current();

    if (w == "bin")
        return;
    if (w == "upr") {
        s.insideUpr = true;
        s.uprDestination = s.destination;
        s.destination = RtfDestination::Skip;
        return;
    }
    if (w == "ud" && s.insideUpr) {
        s.insideUpr = false;
        s.destination = s.uprDestination;
        return;
    }
    if (s.starred) {
        s.starred = false;
        // Word's picture for readers that know shapes; the \nonshppict copy is skipped.
        if (w == "shppict" || (w == "shpinst" && s.beforeStar == RtfDestination::Shape)) {
            s.destination = s.beforeStar;
            return;
        }
        if (w == "fldinst") {
            s.destination = RtfDestination::FieldInstruction;
            fieldInstruction_.clear();
            return;
        }
        if (w == "nesttableprops") {
            s.destination = s.beforeStar;
            s.nestProps = true;
            return;
        }
        if (w == "cs" && s.beforeStar == RtfDestination::StyleSheet)
            s.destination = s.beforeStar;  // a character style, read on below
        // LibreOffice and pandoc write notes as optional destinations, Word its old-style
        // paragraph numbers.
        if ((w == "footnote" || w == "pn") && s.beforeStar == RtfDestination::Body)
            s.destination = s.beforeStar;
    }
    if (s.destination == RtfDestination::Skip)
        return;
    if (s.destination == RtfDestination::FontTable) {
        fonts_.takeWord(w, token.parameter, s.unicodeSkip, skipRemaining_);
        return;
    }
    if (s.destination == RtfDestination::ColorTable) {
        colorTable_.takeWord(w, token.parameter);
        return;
    }
    if (s.destination == RtfDestination::Picture) {
        RtfTakePictureWord(picture_, w, token.parameter);
        return;
    }
    if (s.destination == RtfDestination::StyleSheet) {
        styles_.takeWord(token);
        return;
    }
    if (s.destination == RtfDestination::Shape || s.destination == RtfDestination::ShapeName) {
        handleShapeWord(token);
        return;
    }
    if (s.destination == RtfDestination::ParagraphNumber ||
        s.destination == RtfDestination::ParagraphNumberText) {
        handleParagraphNumberWord(token);
        return;
    }
    if (w == "fldinst") {
        s.destination = RtfDestination::FieldInstruction;
        fieldInstruction_.clear();
        return;
    }
    if (w == "fldrslt") {
        const QByteArray name = RtfFieldName(fieldInstruction_);
        s.chars.pageField = name == "PAGE"                                 ? RtfPageNumber
                            : name == "NUMPAGES" || name == "SECTIONPAGES" ? RtfPageCount
                                                                           : 0;
        // Word keeps no result of a SYMBOL field, or the same character.
        if (name == "SYMBOL" && addSymbolField())
            s.destination = RtfDestination::Skip;
        return;
    }
    if (w == "ftnalt") {  // the note being read is an endnote
        if (s.sink != 0 && s.sink == footnoteSink_ && !endnotes_.empty())
            endnotes_.back() = true;
        return;
    }
    if (w == "chftn") {
        // In the body a note's mark, in a note the note's own number.
        const int number =
            s.sink != 0 && s.sink == footnoteSink_ ? int(footnotes_.size()) : ++footnoteMarks_;
        addFootnoteMark(number, QString::number(number));
        return;
    }
    if (w == "chpgn") {
        const int field = s.chars.pageField;
        s.chars.pageField = RtfPageNumber;
        addText(QStringLiteral("1"));
        flushText();
        s.chars.pageField = field;
        return;
    }
    if (w == "stylesheet") {
        s.destination = RtfDestination::StyleSheet;
        styles_.start();
        return;
    }
    if (w == "s" || w == "cs") {
        if (w == "s")
            s.para.style = p;
        const bool applying = applyingStyle_;
        applyingStyle_ = true;
        for (const RtfToken& word : styles_.wordsOf(w, p))
            handleWord(word);
        applyingStyle_ = applying;
        return;
    }
    if (w == "fonttbl") {
        s.destination = RtfDestination::FontTable;
        fonts_.start();
        return;
    }
    if (w == "colortbl") {
        s.destination = RtfDestination::ColorTable;
        colorTable_.start();
        return;
    }
    if (w == "pict") {
        if (pictureDepth_ > 0) {
            s.destination = RtfDestination::Skip;
            return;
        }
        flushText();
        s.destination = RtfDestination::Picture;
        pictureDepth_ = int(stack_.size());
        picture_ = RtfPicture();
        pictureBinary_.clear();
        return;
    }
    if (startPagePart(token.word) || startFootnote(wordView(token.word)))
        return;
    if (w == "pn") {
        // Numbers of the paragraphs of the body; a header's or a note's are left out.
        if (s.sink != 0 || pictureDepth_ > 0) {
            s.destination = RtfDestination::Skip;
        } else {
            s.destination = RtfDestination::ParagraphNumber;
            paragraphNumber_ = RtfParagraphNumber();
            paragraphNumberDepth_ = int(stack_.size());
        }
        return;
    }
    if (w == "shp") {
        s.destination = pictureDepth_ > 0 ? RtfDestination::Skip : RtfDestination::Shape;
        shapeWords_.clear();
        return;
    }
    if (RtfIsSkippedDestination(wordView(token.word))) {
        s.destination = RtfDestination::Skip;
        return;
    }
    // The sheet and margins the document was made for, kept to be written back.
    if (s.sink == 0 &&
        TakeRtfPageSetupWord(pageSetup_, w,
                             token.hasParameter ? std::optional<int>(p) : std::nullopt))
        return;
    CharState& c = s.chars;
    ParaState& para = s.para;
    // Document-wide settings
    if (fonts_.takeDocumentWord(w, p)) {
    } else if (w == "deff") {
        fonts_.defaultFont = p;
        if (c.font < 0)
            c.font = p;
    } else if (w == "uc")
        s.unicodeSkip = qBound(0, p, 10);
    else if (w.starts_with("ftnn") || w.starts_with("aftnn")) {
        // How footnotes and endnotes count.
        const bool endnote = w.front() == 'a';
        for (int numbering = 0; numbering < kRtfNumberings; ++numbering)
            if (w.substr(endnote ? 5 : 4) == RtfNoteNumberingWord(RtfNumbering(numbering)))
                (endnote ? endnoteNumbering_ : footnoteNumbering_) = RtfNumbering(numbering);
    } else if (w == "u") {
        flushBytes();
        // Control characters show nothing; a tab and a line feed count as \tab and \line.
        const char16_t character = char16_t(p < 0 ? p + 65536 : p);
        if (character == u'\t' || character == u'\n')
            addText(QString(character == u'\t' ? QChar(u'\t') : QChar(QChar::LineSeparator)));
        else if (character >= 0x20 && character != 0x7F)
            addText(QString(QChar(character)));
        skipRemaining_ = s.unicodeSkip;
    } else if (RtfTakeCharWord(c, w, p, token.hasParameter)) {
        if (w == "plain")
            c.font = fonts_.defaultFont;
    } else if (RtfTakeParagraphWord(para, w, p, token.hasParameter, applyingStyle_)) {
    } else if (w == "par")
        endParagraph();
    else if (w == "sect" || w == "column")  // a section or column break ends its paragraph
        endParagraph();
    else if (w == "titlepg")
        titlePage_ = titlePage_ || (on && s.sink == 0);
    else if (w == "page") {
        endParagraph();
        sink().pageBreakPending = true;
    } else if (w == "line")
        addText(QString(QChar::LineSeparator));
    else if (w == "tab")
        addText(QStringLiteral("\t"));
    // Tables
    else if (w == "nonesttables")  // the text for readers without nested tables
        s.destination = RtfDestination::Skip;
    else if (w == "nestrow") {
        flushText();
        const int depth = para.tableLevel;
        if (depth >= 2 && depth <= RtfReader::MaxTableDepth && level(depth).isOpen())
            level(depth).finishNestedRow(colors_);
        else if (depth < 2 || depth > RtfReader::MaxTableDepth || tablesFull_)
            addText(QString(QChar::LineSeparator));
    } else if (w == "trowd") {
        // A row definition opens table content even where \intbl follows the text.
        definitionLevel().startDefinition();
        borderTarget_ = -1;
        para.tableLevel = qMax(para.tableLevel, 1);
    } else if (w == "trhdr") {
        definitionLevel().rowHeading = on;
    } else if (w == "clmrg")
        definitionLevel().nextCell.mergesLeft = true;
    else if (w == "clvmrg")
        definitionLevel().nextCell.mergesUp = true;
    else if (w == "cellx") {
        definitionLevel().addCell(p, tableCells_);
        borderTarget_ = -1;
    } else if (const int sides = RtfParagraphBorderSides(w)) {
        para.borderSides = sides;
        for (int side = 0; side < 4; ++side)
            if (sides & (1 << side))
                para.borders[side] = RtfBorder{true};
        borderTarget_ = kParagraphBorders;
    } else if (borderTarget_ == kParagraphBorders && RtfTakeParagraphBorderWord(para, w, p)) {
    } else if (definitionLevel().takeLookWord(w, p, borderTarget_)) {
    } else if (w == "cell" || w == "nestcell") {
        // A \nestcell outside a nested table, or deeper than the reader nests, is a tab.
        const int depth = w == "cell" ? 1 : para.tableLevel;
        const bool inTable = w == "cell" || (depth >= 2 && depth <= RtfReader::MaxTableDepth);
        flushText();
        if (inTable)
            ensureTableCell(depth);
        if (!inTable || tablesFull_) {
            addText(QStringLiteral("\t"));
            return;
        }
        RtfTableBuilder& t = level(depth);
        if (!t.coveredCell)
            applyParagraphFormat();
        ++t.cellIndex;
        t.cellMovePending = true;
    } else if (w == "row") {
        flushText();
        leaveTables(1);
        RtfSink& target = sink();
        if (target.isOpen()) {
            target.endRow();
        } else if (tablesFull_) {
            endParagraph();
        }
    }
    // Typographic characters
    else if (const QChar character = typographicCharacter(w); !character.isNull())
        addText(QString(character));
}

void Parser::handleSymbol(char symbol) {
    RtfGroupState& s = current();
    if (symbol == '*') {
        // Optional destinations this reader does not know are left out whole.
        s.starred = true;
        s.beforeStar = s.destination;
        s.destination = RtfDestination::Skip;
        return;
    }
    if (s.destination != RtfDestination::Body) {
        if (symbol == '\\' || symbol == '{' || symbol == '}') {
            if (s.destination == RtfDestination::FontTable)
                fonts_.takeText(QByteArray(1, symbol));
            else if (s.destination == RtfDestination::FieldInstruction &&
                     fieldInstruction_.size() < 256)
                fieldInstruction_ += symbol;  // the field's switches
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

void Parser::addBytes(const QByteArray& bytes) {
    const int codePage = currentCodePage();
    RtfSink& target = sink();
    if (!target.pendingBytes.isEmpty() && codePage != target.pendingCodePage)
        flushBytes();
    prepareLocation();
    target.pendingCodePage = codePage;
    target.pendingBytes.append(bytes);
}

void Parser::flushBytes() {
    RtfSink& target = sink();
    if (target.pendingBytes.isEmpty())
        return;
    const QByteArray bytes = target.pendingBytes;
    target.pendingBytes.clear();
    // Control bytes (\'00 and the like, binary data read as text) show nothing in a word
    // processor; tabs, line and paragraph breaks come from control words.
    QString text = decode(bytes, target.pendingCodePage);
    text.removeIf([](QChar ch) { return (ch.unicode() < 0x20 && ch != u'\t') || ch == u'\x7F'; });
    addText(text);
}

// Text in the current group's font. Characters read from a symbol font (Symbol, Wingdings,
// Webdings) are printed in a font that has them; glyphs without a character stay in the font's
// own private use area, which only that font can print.
void Parser::addText(const QString& input) {
    if (stack_.isEmpty() || current().destination != RtfDestination::Body)
        return;
    const int codePage = currentCodePage();
    if (codePage >= 0) {
        appendText(RtfSymbolBullets(input));
        return;
    }
    QString text = RtfSymbolFontUnicode(input, codePage);
    if (codePage == RtfPictureFontCodePage)
        text = RtfSymbolBullets(text);
    const auto privateGlyph = [](QChar ch) {
        return ch.unicode() >= 0xF000 && ch.unicode() <= 0xF0FF;
    };
    CharState& chars = current().chars;
    const bool symbolText = chars.symbolText;
    for (qsizetype start = 0; start < text.size();) {
        const bool glyph = privateGlyph(text.at(start));
        qsizetype end = start + 1;
        while (end < text.size() && privateGlyph(text.at(end)) == glyph)
            ++end;
        chars.symbolText = !glyph;
        appendText(text.mid(start, end - start));
        start = end;
    }
    chars.symbolText = symbolText;
}

void Parser::appendText(const QString& text) {
    prepareLocation();
    RtfSink& target = sink();
    if (!target.pendingText.isEmpty() && !(target.pendingChars == current().chars))
        flushText();
    target.pendingChars = current().chars;
    target.pendingText += text;
}

void Parser::flushText() {
    RtfSink& target = sink();
    if (target.pendingText.isEmpty())
        return;
    const QString text = target.pendingText;
    target.pendingText.clear();
    target.cursor.insertText(text, charFormat());
}

void Parser::prepareLocation() {
    if (stack_.isEmpty())
        return;
    const int depth = qMin(current().para.tableLevel, RtfReader::MaxTableDepth);
    if (depth > 0 && !tablesFull_)
        ensureTableCell(depth);
    else
        leaveTables(0);
}

// The table that row-definition words describe: the outer one, or inside \nesttableprops the
// nested one the paragraph stands in.
RtfTableBuilder& Parser::definitionLevel() {
    const RtfGroupState& s = current();
    if (!s.nestProps)
        return sink();
    const int depth = s.para.tableLevel;
    return depth >= 2 && depth <= RtfReader::MaxTableDepth ? level(depth) : discarded_;
}

void Parser::applyParagraphFormat() {
    if (!stack_.isEmpty())
        sink().formatParagraph(current().para, colors_);
}

void Parser::endParagraph() {
    prepareLocation();
    flushText();
    applyParagraphFormat();
    sink().cursor.insertBlock();
    if (!numberedParagraph_)
        numberedRun_ = 0;
    numberedParagraph_ = false;
}

}  // namespace

RtfReadResult RtfReader::read(const QByteArray& rtf, QTextDocument* document) {
    document->clear();
    for (const RtfPagePart part : kRtfPageParts)
        SetRtfPagePartDocument(*document, part, nullptr);
    SetRtfTitlePage(*document, false);
    RemoveRtfFootnoteDocuments(*document);
    // Reading is not an edit the user could undo, and one edit block spares the document a
    // rescan of its frames after every table operation.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor block(document);
    block.beginEditBlock();
    Parser parser(document);
    const RtfReadResult result = parser.run(rtf);
    SetRtfPageSetup(*document, parser.pageSetup());
    block.endEditBlock();
    document->setUndoRedoEnabled(undo);
    return result;
}

RtfReadResult RtfReader::readFile(const QString& path, QTextDocument* document) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("cannot open %1: %2").arg(path, file.errorString())};
    if (file.size() > MaxFileSize)
        return {false, QStringLiteral("%1 is too large").arg(path)};
    return read(file.readAll(), document);
}
