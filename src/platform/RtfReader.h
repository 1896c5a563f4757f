#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Reads RTF as word processors write it into a QTextDocument. Malformed or
// truncated input never throws: whatever was read stays in the document and
// the result carries an error text.
struct RtfReadResult {
    bool ok = false;
    QString error;
};

class RtfReader {
public:
    // Largest file readFile accepts; templates are far smaller.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
    // Deeper nesting than this is refused so hostile input cannot exhaust memory.
    static constexpr int MaxGroupDepth = 1000;

    static RtfReadResult read(const QByteArray& rtf, QTextDocument* document);
    static RtfReadResult readFile(const QString& path, QTextDocument* document);
};
