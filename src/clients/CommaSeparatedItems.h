#pragma once

#include <QString>
#include <QStringList>

// Text files of comma-separated items, as the accounting program writes its company files:
// texts in double quotes (a doubled quote inside stands for one quote), numbers plain; a comma
// or a line break (CR LF, LF or CR) ends an item. Blanks around plain items do not count.

struct CommaItem {
    QString text;
    bool quoted = false;  // written in double quotes
};

class CommaItemReader {
public:
    enum class Result { Item, End, UnclosedText };

    explicit CommaItemReader(QString text);

    // Reads the next item into `item`. End when no characters are left; UnclosedText when
    // the text ends inside quotes (a cut-off file). Every item read consumes at least one
    // character, so a reader of n characters yields at most n items.
    Result next(CommaItem& item);

    // Characters not read yet.
    qsizetype remaining() const { return text_.size() - pos_; }
    // True when nothing but blanks, tabs and line breaks is left.
    bool onlyBlanksLeft() const;
    // Line (from 1) at which the next item starts.
    int line() const { return line_; }

private:
    bool atLineBreak() const;
    void skipLineBreak();
    void skipDelimiter();

    QString text_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

// The text as a quoted item (quotes inside doubled).
QString QuotedItem(const QString& text);

// The text of a file's bytes by the rule of core/TextDecoding.h: the encoding its byte-order
// mark names (UTF-8, UTF-16), else UTF-8 when valid, else Windows-1252.
QString DecodeItemFileText(const QByteArray& bytes);
