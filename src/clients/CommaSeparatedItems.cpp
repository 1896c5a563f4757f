/*
 * Splits text into comma-separated items one at a time. next() skips leading blanks, reads a
 * quoted or a plain item, then consumes the one comma or line break after it, while line_ counts
 * the line breaks it passes. QuotedItem writes items that the quoted branch reads back.
 */
#include "clients/CommaSeparatedItems.h"

#include "core/TextDecoding.h"

CommaItemReader::CommaItemReader(QString text) : text_(std::move(text)) {}

bool CommaItemReader::atLineBreak() const {
    return pos_ < text_.size() && (text_[pos_] == u'\r' || text_[pos_] == u'\n');
}

// Called only where atLineBreak() holds. CR LF counts as one break, so a file with CR LF line ends
// does not report twice as many lines.
void CommaItemReader::skipLineBreak() {
    if (text_[pos_] == u'\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == u'\n')
        ++pos_;
    ++pos_;
    ++line_;
}

void CommaItemReader::skipDelimiter() {
    if (pos_ >= text_.size())
        return;
    if (text_[pos_] == u',') {
        ++pos_;
    } else if (atLineBreak()) {
        skipLineBreak();
    }
}

// An empty line yields one plain item with empty text, because the plain branch stops at once and
// skipDelimiter consumes the break. Example: "a""b" x,12 gives a"b (quoted, the trailing " x"
// dropped), then 12.
CommaItemReader::Result CommaItemReader::next(CommaItem& item) {
    while (pos_ < text_.size() && (text_[pos_] == u' ' || text_[pos_] == u'\t'))
        ++pos_;
    if (pos_ >= text_.size())
        return Result::End;

    item = CommaItem();
    if (text_[pos_] == u'"') {
        item.quoted = true;
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size())
                return Result::UnclosedText;
            const QChar c = text_[pos_];
            if (c == u'"') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == u'"') {
                    item.text += c;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            if (c == u'\n')
                ++line_;
            item.text += c;
            ++pos_;
        }
        // Anything between the closing quote and the delimiter is not part of the item.
        while (pos_ < text_.size() && text_[pos_] != u',' && !atLineBreak())
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != u',' && !atLineBreak())
            ++pos_;
        item.text = text_.mid(start, pos_ - start).trimmed();
    }
    skipDelimiter();
    return Result::Item;
}

bool CommaItemReader::onlyBlanksLeft() const {
    for (qsizetype i = pos_; i < text_.size(); ++i) {
        const QChar c = text_[i];
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n')
            return false;
    }
    return true;
}

// Example: a"b becomes "a""b", which next() reads back as a"b.
QString QuotedItem(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString DecodeItemFileText(const QByteArray& bytes) {
    return DecodeTextFile(bytes);
}
