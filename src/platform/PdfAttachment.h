#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTextDocument;

// A file that travels inside the PDF of a document: the electronic invoice of a hybrid
// (ZUGFeRD / Factur-X) PDF. Kept as a child of the document, like its header, footer and foot
// band, so that every PDF written of the document (saved, e-mailed) carries it.
class PdfAttachment : public QObject {
    Q_OBJECT
public:
    QString fileName;  // "factur-x.xml"
    QString mimeType;  // "text/xml"
    QString description;
    QByteArray data;
    // The XMP that describes the attachment to readers of the PDF/A (an extension schema and
    // its values, as rdf:Description elements), inserted into the document's metadata.
    QByteArray xmpDescriptions;
};

PdfAttachment* PdfAttachmentOf(const QTextDocument& body);
// Gives `body` an attachment (which becomes its child), replacing an earlier one; nullptr
// removes it.
void SetPdfAttachment(QTextDocument& body, PdfAttachment* attachment);

// Turns the PDF/A-1b `pdf` (as Qt writes it) into a PDF/A-3b carrying `attachment` as an
// associated file (AFRelationship "Alternative"): the embedded file, the catalog's /AF entry
// and the metadata declaring part 3 with the attachment's descriptions. Empty with an error
// text when the PDF cannot be read.
QByteArray EmbedInPdf(const QByteArray& pdf, const PdfAttachment& attachment, QString* error);
