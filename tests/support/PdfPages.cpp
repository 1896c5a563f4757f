/*
 * Reads PDF files for tests: the page count by scanning the raw bytes for page objects, and the
 * text by running the external pdftotext tool.
 */
#include "support/PdfPages.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    // Anything that does not start with the PDF header, an empty file included, counts as
    // unreadable.
    if (!bytes.startsWith("%PDF"))
        return -1;
    // Page objects are never compressed by Qt's writer; "/Type /Pages" is the page tree.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    // Latin-1 maps each byte to one character, so the pattern sees the bytes unchanged.
    return int(QString::fromLatin1(bytes).count(page));
}

QString PdfText(const QString& path) {
    QProcess extract;
    extract.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // A tool that cannot start, runs longer than a minute or fails gives an empty string, the same
    // as a PDF without text.
    if (!extract.waitForFinished(60000) || extract.exitCode() != 0)
        return {};
    return QString::fromUtf8(extract.readAllStandardOutput());
}
