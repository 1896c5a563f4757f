#include "platform/RtfWriter.h"

#include "platform/RtfFormat.h"

#include <QColor>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

class Writer {
public:
    explicit Writer(const QTextDocument& document) : document_(document) {}

    QByteArray run();

private:
    void collect(QTextFrame* frame);
    void collectBlock(const QTextBlock& block);
    void writeFrame(QTextFrame* frame);
    void writeTable(QTextTable* table);
    void writeBlock(const QTextBlock& block, bool inTable, bool endsCell);
    void writeFragment(const QTextFragment& fragment);
    void writeText(const QString& text);
    int fontIndex(const QTextCharFormat& format) const;

    const QTextDocument& document_;
    QStringList fonts_;
    QList<QColor> colors_;
    QByteArray out_;
};

QString familyOf(const QTextCharFormat& format) {
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

void Writer::collectBlock(const QTextBlock& block) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        const QString family = familyOf(format);
        if (!family.isEmpty() && !fonts_.contains(family))
            fonts_.append(family);
        if (format.hasProperty(QTextFormat::ForegroundBrush)) {
            const QColor color = format.foreground().color();
            if (color.isValid() && !colors_.contains(color))
                colors_.append(color);
        }
    }
}

void Writer::collect(QTextFrame* frame) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame())
            collect(child);
        else
            collectBlock(it.currentBlock());
    }
}

QByteArray Writer::run() {
    const QString defaultFamily = document_.defaultFont().family();
    fonts_.append(defaultFamily.isEmpty() ? QStringLiteral("Arial") : defaultFamily);
    collect(document_.rootFrame());

    out_ = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i) {
        out_ += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        writeText(fonts_.at(i));
        out_ += ";}";
    }
    out_ += "}\n{\\colortbl;";
    for (const QColor& color : colors_)
        out_ += "\\red" + QByteArray::number(color.red()) + "\\green" +
                QByteArray::number(color.green()) + "\\blue" + QByteArray::number(color.blue()) +
                ';';
    out_ += "}\n";
    writeFrame(document_.rootFrame());
    out_ += "}\n";
    return out_;
}

void Writer::writeFrame(QTextFrame* frame) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* table = qobject_cast<QTextTable*>(child))
                writeTable(table);
            else
                writeFrame(child);
        } else {
            // Readers take the last \par for the start of one more, empty paragraph.
            const QTextBlock block = it.currentBlock();
            writeBlock(block, false, false);
            if (frame == document_.rootFrame() && !block.next().isValid() &&
                out_.endsWith("\\par\n"))
                out_.chop(5);
        }
    }
}

void Writer::writeTable(QTextTable* table) {
    // Fixed column widths are kept; otherwise columns share a text width of 16 cm.
    const int columns = table->columns();
    const QList<QTextLength> constraints = table->format().columnWidthConstraints();
    QByteArray edges;
    int edge = 0;
    for (int column = 0; column < columns; ++column) {
        const bool fixed = constraints.size() == columns &&
                           constraints.at(column).type() == QTextLength::FixedLength;
        edge += fixed ? qMax(1, qRound(constraints.at(column).rawValue() * 20))
                      : 9000 / qMax(1, columns);
        edges += "\\cellx" + QByteArray::number(edge);
    }
    for (int row = 0; row < table->rows(); ++row) {
        out_ += "\\trowd\\trgaph108" + edges;
        out_ += '\n';
        for (int column = 0; column < columns; ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            QList<QTextBlock> blocks;
            for (auto it = cell.begin(); !it.atEnd(); ++it)
                if (!it.currentFrame())
                    blocks.append(it.currentBlock());
            if (blocks.isEmpty()) {
                out_ += "\\pard\\intbl\\cell\n";
                continue;
            }
            for (int i = 0; i < blocks.size(); ++i)
                writeBlock(blocks.at(i), true, i == blocks.size() - 1);
        }
        out_ += "\\row\n";
    }
    out_ += "\\pard\n";
}

void Writer::writeBlock(const QTextBlock& block, bool inTable, bool endsCell) {
    const QTextBlockFormat format = block.blockFormat();
    out_ += "\\pard\\plain";
    if (inTable)
        out_ += "\\intbl";
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        out_ += "\\pagebb";
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        out_ += "\\qc";
    else if (alignment & Qt::AlignRight)
        out_ += "\\qr";
    else if (alignment & Qt::AlignJustify)
        out_ += "\\qj";
    else
        out_ += "\\ql";
    if (format.leftMargin() != 0)
        out_ += "\\li" + QByteArray::number(qRound(format.leftMargin() * 20));
    if (format.rightMargin() != 0)
        out_ += "\\ri" + QByteArray::number(qRound(format.rightMargin() * 20));
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        if (tab.type == QTextOption::RightTab)
            out_ += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            out_ += "\\tqc";
        else if (tab.type == QTextOption::DelimiterTab)
            out_ += "\\tqdec";
        out_ += "\\tx" + QByteArray::number(qRound(tab.position * 20));
    }
    if (format.textIndent() != 0)
        out_ += "\\fi" + QByteArray::number(qRound(format.textIndent() * 20));
    out_ += ' ';
    for (auto it = block.begin(); !it.atEnd(); ++it)
        writeFragment(it.fragment());
    out_ += endsCell ? "\\cell\n" : "\\par\n";
}

int Writer::fontIndex(const QTextCharFormat& format) const {
    const int index = fonts_.indexOf(familyOf(format));
    return index < 0 ? 0 : index;
}

void Writer::writeFragment(const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    out_ += "{\\f" + QByteArray::number(fontIndex(format));
    const double points = format.hasProperty(QTextFormat::FontPointSize)
                              ? format.fontPointSize()
                              : document_.defaultFont().pointSizeF();
    if (points > 0)
        out_ += "\\fs" + QByteArray::number(qRound(points * 2));
    if (format.fontWeight() >= QFont::DemiBold)
        out_ += "\\b";
    if (format.fontItalic())
        out_ += "\\i";
    if (format.fontUnderline())
        out_ += "\\ul";
    if (format.fontStrikeOut())
        out_ += "\\strike";
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        out_ += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        out_ += "\\sub";
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const int color = colors_.indexOf(format.foreground().color());
        if (color >= 0)
            out_ += "\\cf" + QByteArray::number(color + 1);
    }
    if (format.boolProperty(RtfProtectedProperty))
        out_ += "\\protect";
    out_ += ' ';
    writeText(fragment.text());
    out_ += '}';
}

void Writer::writeText(const QString& text) {
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out_ += '\\';
            out_ += char(u);
        } else if (u == '\t') {
            out_ += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n') {
            out_ += "\\line ";
        } else if (u == QChar::Nbsp) {
            out_ += "\\~";
        } else if (u >= 0x20 && u < 0x80) {
            out_ += char(u);
        } else {
            // Control characters too, since raw ones are ignored by readers. RTF parameters are
            // signed 16-bit; surrogate halves are written one by one.
            out_ += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
}

}  // namespace

QByteArray RtfWriter::write(const QTextDocument& document) {
    Writer writer(document);
    return writer.run();
}

bool RtfWriter::writeFile(const QTextDocument& document, const QString& path, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(write(document)) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
