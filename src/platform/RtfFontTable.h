#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <string_view>

class QStringDecoder;

// A font of an RTF font table.
struct RtfFont {
    QString name;
    int codePage = 0;  // of its \fcharset or \cpg; 0 the document's
    // The font's family class (\froman, \fswiss, ...): where the named font is missing, one of
    // its class prints in its place.
    QFont::StyleHint family = QFont::AnyStyle;
};

// The fonts of an RTF document (\fonttbl), its code page (\ansicpg, \mac, ...) and its default
// font (\deff), and the decoding of its bytes by the code page of a font.
class RtfFontTable {
public:
    RtfFontTable();
    ~RtfFontTable();

    int documentCodePage = 1252;
    int defaultFont = 0;  // fonts apply from \deff, else font 0

    // A word that gives the document's code page (\ansi, \mac, \pc, \pca, \ansicpg); false
    // for others.
    bool takeDocumentWord(std::string_view word, int parameter);
    // \fonttbl starts the table.
    void start();
    // A word inside the font table; `skip` is set to the characters a \uN's fallback takes
    // from `unicodeSkip`.
    void takeWord(std::string_view word, int parameter, int unicodeSkip, int& skip);
    // Text inside the font table: names, each ended by ';'.
    void takeText(const QByteArray& text);
    // A group of the font table ends: a font whose name has no ';' is taken all the same.
    void finishGroup();

    // Font `number`, the default font for a negative one; nullptr when the table has none.
    const RtfFont* font(int number) const;
    // The number of the font named `name` (letter case aside), or -1.
    int numberOf(const QString& name) const;
    int codePageOf(int number) const;
    QString decode(const QByteArray& bytes, int codePage);

private:
    QString nameText();

    QHash<int, RtfFont> fonts_;
    int number_ = -1;  // of the font being read
    QByteArray name_;
    QString text_;  // the name up to a \uN in it
    int codePage_ = 0;
    QFont::StyleHint family_ = QFont::AnyStyle;
    std::map<int, std::unique_ptr<QStringDecoder>> decoders_;
};

// The colours of an RTF document (\colortbl); entry 0 is the automatic colour, an invalid one.
class RtfColorTable {
public:
    QList<QColor> colors;

    void start() { set_ = false; }
    void takeWord(std::string_view word, int parameter);
    void takeText(const QByteArray& text);

private:
    int red_ = 0, green_ = 0, blue_ = 0;
    bool set_ = false;
};
