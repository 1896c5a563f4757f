/*
 * Builds a printable copy of a stored document. It loads the document through LoadStoredDocument,
 * refills a fresh LineList with the stored rows and recomputes the totals from them. printJob then
 * hands out a job that refers to these parts.
 */
#include "documents/PrintableDocument.h"

#include "documents/StoredDocument.h"

DocumentPrintJob PrintableDocument::printJob() const {
    DocumentPrintJob job;
    job.header = header;
    // The job holds a pointer to the owned LineList, so it must not be used after this object is
    // destroyed.
    job.lines = lines.get();
    job.totals = totals;
    job.templateName = header.DokBezeichnung;
    job.Briefanrede = Briefanrede;
    job.BriefanredeL = BriefanredeL;
    job.eMail = eMail;
    return job;
}

std::optional<PrintableDocument> ReadPrintableDocument(Database& clientDb, int number) {
    const std::optional<StoredDocument> stored =
        LoadStoredDocument(clientDb, number, StoredDocumentUse::Edit);
    if (!stored)
        return std::nullopt;
    PrintableDocument document;
    document.header = stored->header;
    // The type is set before the rows so that the captions match the document. The stored rows are
    // taken as they are, without CalcSteuer.
    document.lines->setDocumentType(stored->header.DokTyp);
    for (const QStringList& row : stored->lines)
        document.lines->appendRow(row);
    // The totals come from the lines as held.
    document.totals = CalcTotals(*document.lines);
    document.Briefanrede = stored->Briefanrede;
    document.BriefanredeL = stored->BriefanredeL;
    document.eMail = stored->eMail;
    return document;
}
