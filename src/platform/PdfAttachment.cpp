/*
 * Attaches a file to a PDF generated from a text document. The attachment waits as a named child
 * object of the QTextDocument, which owns it. EmbedInPdf later uses qpdf to embed the file, list
 * it in the catalog's /AF as an alternative form of the content, and change the XMP metadata to
 * declare PDF/A part 3. Any qpdf failure comes back as an empty result with the reason.
 */
#include "platform/PdfAttachment.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTextDocument>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

namespace {
const QString kName = QStringLiteral("pdfAttachment");

// The metadata with part 3 of PDF/A declared and the attachment's descriptions added.
QByteArray pdfA3Metadata(QByteArray xmp, const QByteArray& descriptions) {
    QString text = QString::fromUtf8(xmp);
    // Matches both the element form "pdfaid:part>1" and the attribute form "pdfaid:part='1'"; the
    // last captured character is the digit 1, which becomes 3. Only the first match changes, and
    // metadata without part 1 keeps its part.
    static const QRegularExpression part(QStringLiteral("pdfaid:part(?:>|=['\"])1"));
    const QRegularExpressionMatch match = part.match(text);
    if (match.hasMatch())
        text[match.capturedEnd() - 1] = QLatin1Char('3');
    // Inserted just before the closing tag, so the descriptions land inside the RDF element;
    // without that tag they are not added.
    const qsizetype end = text.lastIndexOf(QStringLiteral("</rdf:RDF>"));
    if (end >= 0)
        text.insert(end, QString::fromUtf8(descriptions));
    return text.toUtf8();
}

}  // namespace

PdfAttachment* PdfAttachmentOf(const QTextDocument& body) {
    return body.findChild<PdfAttachment*>(kName, Qt::FindDirectChildrenOnly);
}

void SetPdfAttachment(QTextDocument& body, PdfAttachment* attachment) {
    // Deleting the previous attachment first keeps at most one child under kName; passing null
    // only removes it.
    delete PdfAttachmentOf(body);
    if (!attachment)
        return;
    attachment->setObjectName(kName);
    attachment->setParent(&body);
}

QByteArray EmbedInPdf(const QByteArray& pdf, const PdfAttachment& attachment, QString* error) {
    try {
        QPDF document;
        document.processMemoryFile("document.pdf", pdf.constData(), size_t(pdf.size()));
        QPDFObjectHandle root = document.getRoot();

        const std::string now = QUtil::qpdf_time_to_pdf_time(QUtil::get_current_qpdf_time());
        QPDFEFStreamObjectHelper stream = QPDFEFStreamObjectHelper::createEFStream(
            document, std::string(attachment.data.constData(), size_t(attachment.data.size())));
        stream.setSubtype(attachment.mimeType.toStdString());
        stream.setModDate(now);
        QPDFFileSpecObjectHelper fileSpec = QPDFFileSpecObjectHelper::createFileSpec(
            document, attachment.fileName.toStdString(), stream);
        fileSpec.setDescription(attachment.description.toStdString());
        QPDFObjectHandle fileSpecObject = fileSpec.getObjectHandle();
        // PDF/A-3 requires each associated file to state its relationship to the document.
        fileSpecObject.replaceKey("/AFRelationship", QPDFObjectHandle::newName("/Alternative"));
        QPDFEmbeddedFileDocumentHelper(document).replaceEmbeddedFile(
            attachment.fileName.toStdString(), fileSpec);
        // Replaces any earlier /AF array on the catalog.
        root.replaceKey("/AF", QPDFObjectHandle::newArray({fileSpecObject}));

        QPDFObjectHandle metadata = root.getKey("/Metadata");
        if (!metadata.isStream())
            throw std::runtime_error("the PDF has no metadata to declare PDF/A-3 in");
        // Fully decoded, so the XMP can be edited as text; replaceStreamData with null filter and
        // parameters stores it unfiltered.
        const std::shared_ptr<Buffer> old = metadata.getStreamData(qpdf_dl_all);
        const QByteArray xmp = pdfA3Metadata(
            QByteArray(reinterpret_cast<const char*>(old->getBuffer()), qsizetype(old->getSize())),
            attachment.xmpDescriptions);
        metadata.replaceStreamData(xmp.toStdString(), QPDFObjectHandle::newNull(),
                                   QPDFObjectHandle::newNull());

        QPDFWriter writer(document);
        writer.setOutputMemory();
        writer.setMinimumPDFVersion("1.7");
        writer.write();
        // QPDFWriter::getBuffer hands the buffer to the caller, who must free it.
        std::unique_ptr<Buffer> buffer(writer.getBuffer());
        return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                          qsizetype(buffer->getSize()));
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return {};
    }
}
