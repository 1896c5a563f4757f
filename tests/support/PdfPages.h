#pragma once

#include <QString>

// The number of pages of a PDF file as its page objects count them; -1 when it cannot be read.
int PdfPageCount(const QString& path);

// The text of a PDF file as poppler's pdftotext extracts it, pages separated by form feeds;
// empty when it cannot be read.
QString PdfText(const QString& path);
