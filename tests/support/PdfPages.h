#pragma once

#include <QString>

// The number of pages of a PDF file as its page objects count them; -1 when it cannot be read.
int PdfPageCount(const QString& path);
