#pragma once

#include <QString>

// A client's choices for the documents that generation turns out, kept in the installation's
// section of the settings store beside the client's other keys ("<n> KeepDocumentPdf",
// "<n> MailAttachmentRtf").

// Whether every generated document is also filed as PDF in the client's archive folder.
// Default off.
bool KeepDocumentPdf(int clientNumber);
void SetKeepDocumentPdf(int clientNumber, bool keep);

// Whether a mailed document is attached as RTF instead of PDF. Default off: customers open
// PDF files, not RTF.
bool MailAttachmentRtf(int clientNumber);
void SetMailAttachmentRtf(int clientNumber, bool rtf);

// The folder of the filed PDFs: "PDF" in the client's template folder, so that a backup and a
// restore of the client carry it along.
QString DocumentArchiveFolder(int clientNumber);
