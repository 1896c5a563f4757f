/*
 * Makes a deep copy of a document read from RTF. clone() copies the body, and each header, footer
 * and footnote document is cloned as a QObject child of the copy, so the copy owns all of them and
 * deletes them with itself.
 */
#include "platform/RtfDocumentCopy.h"

#include <QTextDocument>

#include "platform/RtfFootnotes.h"
#include "platform/RtfPageParts.h"

std::unique_ptr<QTextDocument> CopyRtfDocument(const QTextDocument& document) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    for (RtfPagePart part : kRtfPageParts)
        if (const QTextDocument* source = RtfPagePartDocument(document, part))
            SetRtfPagePartDocument(*copy, part, source->clone(copy.get()));
    SetRtfTitlePage(*copy, RtfTitlePage(document));
    for (const QTextDocument* note : RtfFootnoteDocuments(document))
        AddRtfFootnoteDocument(*copy, note->clone(copy.get()));
    return copy;
}
