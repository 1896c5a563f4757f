/*
 * Builds the Factur-X XMP block and attaches the EN 16931 CII XML to a filled invoice or
 * credit-note document. AttachEInvoice first clears any earlier attachment, then checks the
 * client's flag and the document type, and reads the electronic invoice from the client database.
 * Only when that read succeeds does it build a PdfAttachment holding the XML and the XMP and hand
 * it to SetPdfAttachment.
 */
#include "templates/HybridInvoice.h"

#include <QTextDocument>

#include "platform/PdfAttachment.h"

QByteArray FacturXMetadata() {
    // The first description declares the four fx properties and the second gives their values. Its
    // DocumentFileName must stay equal to the attachment's fileName set in AttachEInvoice.
    static const char* const kSchema = R"(<rdf:Description rdf:about=""
    xmlns:pdfaExtension="http://www.aiim.org/pdfa/ns/extension/"
    xmlns:pdfaSchema="http://www.aiim.org/pdfa/ns/schema#"
    xmlns:pdfaProperty="http://www.aiim.org/pdfa/ns/property#">
  <pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType="Resource">
    <pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>
    <pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#</pdfaSchema:namespaceURI>
    <pdfaSchema:prefix>fx</pdfaSchema:prefix>
    <pdfaSchema:property><rdf:Seq>
      <rdf:li rdf:parseType="Resource"><pdfaProperty:name>DocumentFileName</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType><pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>The name of the embedded XML document</pdfaProperty:description></rdf:li>
      <rdf:li rdf:parseType="Resource"><pdfaProperty:name>DocumentType</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType><pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>The type of the hybrid document</pdfaProperty:description></rdf:li>
      <rdf:li rdf:parseType="Resource"><pdfaProperty:name>Version</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType><pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>The version of the XML schema</pdfaProperty:description></rdf:li>
      <rdf:li rdf:parseType="Resource"><pdfaProperty:name>ConformanceLevel</pdfaProperty:name><pdfaProperty:valueType>Text</pdfaProperty:valueType><pdfaProperty:category>external</pdfaProperty:category><pdfaProperty:description>The conformance level of the embedded XML document</pdfaProperty:description></rdf:li>
    </rdf:Seq></pdfaSchema:property>
  </rdf:li></rdf:Bag></pdfaExtension:schemas>
</rdf:Description>
<rdf:Description rdf:about="" xmlns:fx="urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#">
  <fx:DocumentType>INVOICE</fx:DocumentType>
  <fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>
  <fx:Version>1.0</fx:Version>
  <fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>
</rdf:Description>
)";
    return QByteArray(kSchema);
}

EInvoiceOutcome AttachEInvoice(QTextDocument& document, const ClientRow& client,
                               const DocumentHeader& header, Database& clientDb) {
    // Cleared first, so a document filled again never keeps an earlier XML: every early return
    // below leaves it without an attachment.
    SetPdfAttachment(document, nullptr);
    // The type must match "INVOICE" or "CREDNOTE" exactly; any other type, or a client without
    // EInvoice, gives the default-constructed outcome.
    if (!client.EInvoice ||
        (header.DokTyp != QLatin1String("INVOICE") && header.DokTyp != QLatin1String("CREDNOTE")))
        return {};
    // DokNr is text; QString::toInt gives 0 when it is not a number.
    EInvoiceOutcome outcome =
        ReadEInvoice(clientDb, client, header.DokNr.toInt(), EInvoiceProfile::En16931);
    if (!outcome.ok())
        return outcome;
    auto* attachment = new PdfAttachment;
    attachment->fileName = QStringLiteral("factur-x.xml");
    attachment->mimeType = QStringLiteral("text/xml");
    attachment->description = QStringLiteral("Factur-X / ZUGFeRD invoice");
    // The XML is written with the same profile the invoice was read for.
    attachment->data = CiiXml(outcome.invoice, EInvoiceProfile::En16931);
    attachment->xmpDescriptions = FacturXMetadata();
    SetPdfAttachment(document, attachment);
    // The successful outcome is returned as well, so the caller also gets the invoice that was
    // read.
    return outcome;
}
