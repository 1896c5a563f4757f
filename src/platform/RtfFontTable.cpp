/*
 * Reads an RTF font table and colour table as they arrive, word by word and text run by text run,
 * and decodes document bytes by a font's code page. For fonts, \f opens an entry, later words set
 * its family, charset or code page, and name text gathers until a ';' stores the entry under its
 * number. finishGroup stores an entry whose group closed without a ';'. Lookups fall back from a
 * font's own code page to the document's, and from a negative font number to defaultFont. Decoders
 * are made on first need for each code page and kept for later calls.
 */
#include "platform/RtfFontTable.h"

#include "platform/RtfCodePages.h"
#include "platform/RtfSymbolFonts.h"

#include <QStringDecoder>

namespace {

QFont::StyleHint familyClass(std::string_view word) {
    static constexpr std::pair<std::string_view, QFont::StyleHint> classes[] = {
        {"froman", QFont::Serif},
        {"fswiss", QFont::SansSerif},
        {"fmodern", QFont::Monospace},
        {"fscript", QFont::Cursive},
        {"fdecor", QFont::Decorative}};
    for (const auto& [name, hint] : classes)
        if (name == word)
            return hint;
    // AnyStyle doubles as "not a family word", so takeWord can try the other words after this one.
    return QFont::AnyStyle;
}

}  // namespace

RtfFontTable::RtfFontTable() = default;
RtfFontTable::~RtfFontTable() = default;

bool RtfFontTable::takeDocumentWord(std::string_view word, int parameter) {
    static constexpr std::pair<std::string_view, int> sets[] = {
        {"ansi", 1252}, {"mac", 10000}, {"pc", 437}, {"pca", 850}};
    for (const auto& [name, codePage] : sets)
        if (name == word) {
            documentCodePage = codePage;
            return true;
        }
    if (word != "ansicpg")
        return false;
    // An \ansicpg with no known codec leaves the earlier code page in place, but the word still
    // counts as taken.
    if (!RtfCodecNameForCodePage(parameter).isEmpty())
        documentCodePage = parameter;
    return true;
}

void RtfFontTable::start() {
    number_ = -1;
    name_.clear();
    text_.clear();
}

void RtfFontTable::takeWord(std::string_view word, int parameter, int unicodeSkip, int& skip) {
    // A new \f entry resets everything gathered for the previous one, so a charset or family does
    // not carry over from it.
    if (word == "f") {
        number_ = parameter;
        name_.clear();
        text_.clear();
        codePage_ = 0;
        family_ = QFont::AnyStyle;
    } else if (const QFont::StyleHint family = familyClass(word); family != QFont::AnyStyle) {
        family_ = family;
    } else if (word == "u") {
        text_ += nameText() + QChar(char16_t(parameter));
        name_.clear();
        skip = unicodeSkip;
    } else if (word == "fcharset") {
        codePage_ = RtfCodePageForCharset(parameter);
        if (parameter == 2)
            codePage_ = RtfPictureFontCodePage;  // refined by the name below
    } else if (word == "cpg") {
        if (!RtfCodecNameForCodePage(parameter).isEmpty())
            codePage_ = parameter;
    }
}

void RtfFontTable::takeText(const QByteArray& text) {
    for (char ch : text) {
        if (ch != ';') {
            // Names are capped at 256 bytes, so a table with no ';' cannot grow without limit.
            if (name_.size() < 256)
                name_.append(ch);
            continue;
        }
        if (number_ >= 0) {
            RtfFont entry;
            entry.codePage = codePage_;
            entry.family = family_;
            entry.name = (text_ + nameText()).trimmed();
            // Word takes these fonts' bytes as glyph numbers whatever charset the table gives.
            if (const int symbolCodePage = RtfSymbolFontCodePageForName(entry.name))
                entry.codePage = symbolCodePage;
            // QHash::insert replaces an entry, so a repeated font number keeps the last
            // definition.
            fonts_.insert(number_, entry);
        }
        name_.clear();
        text_.clear();
        number_ = -1;
    }
}

void RtfFontTable::finishGroup() {
    // Without this step, a last font with no closing ';' would be lost. A group holding only a
    // number and no name stores nothing.
    if (number_ >= 0 && !(text_ + QString::fromLatin1(name_)).trimmed().isEmpty())
        takeText(";");
}

const RtfFont* RtfFontTable::font(int number) const {
    // A negative number asks for the default font. A number that is not in the table gives
    // nullptr.
    const auto found = fonts_.constFind(number >= 0 ? number : defaultFont);
    return found != fonts_.constEnd() ? &*found : nullptr;
}

int RtfFontTable::numberOf(const QString& name) const {
    for (auto entry = fonts_.cbegin(); entry != fonts_.cend(); ++entry)
        if (entry->name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return entry.key();
    return -1;
}

int RtfFontTable::codePageOf(int number) const {
    const RtfFont* entry = font(number);
    return entry && entry->codePage != 0 ? entry->codePage : documentCodePage;
}

QString RtfFontTable::nameText() {
    // A negative (symbol) code page is not used for the name itself, which is decoded by the
    // document's code page.
    return decode(name_, codePage_ > 0 ? codePage_ : documentCodePage);
}

QString RtfFontTable::decode(const QByteArray& bytes, int codePage) {
    if (codePage < 0)
        return RtfSymbolFontText(bytes, codePage);
    bool ascii = true;
    for (char ch : bytes)
        if (uchar(ch) >= 0x80) {
            ascii = false;
            break;
        }
    // Bytes below 0x80 read the same in every supported code page, so pure ASCII skips the
    // decoder.
    if (ascii)
        return QString::fromLatin1(bytes);
    auto& decoder = decoders_[codePage];
    if (!decoder) {
        QByteArray name = RtfCodecNameForCodePage(codePage);
        if (name.isEmpty())
            name = "windows-1252";
        // Stateless means no partial multi-byte sequence is carried from one call into the next.
        // An unknown code page falls back to windows-1252, and a codec Qt cannot make falls back
        // to Latin-1.
        decoder =
            std::make_unique<QStringDecoder>(name.constData(), QStringConverter::Flag::Stateless);
        if (!decoder->isValid())
            decoder = std::make_unique<QStringDecoder>(QStringConverter::Latin1,
                                                       QStringConverter::Flag::Stateless);
    }
    return decoder->decode(bytes);
}

void RtfColorTable::takeWord(std::string_view word, int parameter) {
    // Components are clamped to 0..255, so \red300 gives 255 and a negative value gives 0.
    const int value = qBound(0, parameter, 255);
    if (word == "red")
        red_ = value;
    else if (word == "green")
        green_ = value;
    else if (word == "blue")
        blue_ = value;
    else
        return;
    set_ = true;
}

void RtfColorTable::takeText(const QByteArray& text) {
    for (char ch : text) {
        if (ch != ';')
            continue;
        if (colors.size() < 10000)
            colors.append(set_ ? QColor(red_, green_, blue_) : QColor());
        red_ = green_ = blue_ = 0;
        set_ = false;
    }
}
