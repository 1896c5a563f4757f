#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Writes a QTextDocument as RTF that RtfReader and word processors read back:
// fonts, colours, bold/italic/underline/size, alignment, indents, tables,
// page breaks and the protected attribute. Non-ASCII text is written as \uN?.
class RtfWriter {
public:
    static QByteArray write(const QTextDocument& document);
    static bool writeFile(const QTextDocument& document, const QString& path, QString* error);
};
