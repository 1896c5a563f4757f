/*
 * Keeps a document's headers and footers as child QTextDocuments of the body, told apart by object
 * name, and keeps its title-page flag as a dynamic property of the body. SetRtfPageParts is what a
 * reader calls: when there is no title page, it lets a first-page part fill an empty main slot. It
 * then hands each present part to the body, which owns it from then on.
 */
#include "platform/RtfPageParts.h"

#include <QTextDocument>

namespace {

// The title-page flag is a dynamic property of the body, as the parts are its children.
constexpr char kTitlePageProperty[] = "rtfTitlePage";

QString objectName(RtfPagePart part) {
    switch (part) {
        case RtfPagePart::Header:
            return QStringLiteral("rtfHeader");
        case RtfPagePart::Footer:
            return QStringLiteral("rtfFooter");
        case RtfPagePart::FirstHeader:
            return QStringLiteral("rtfFirstHeader");
        case RtfPagePart::FirstFooter:
            return QStringLiteral("rtfFirstFooter");
    }
    return {};
}

}  // namespace

QTextDocument* RtfPagePartDocument(const QTextDocument& body, RtfPagePart part) {
    return body.findChild<QTextDocument*>(objectName(part), Qt::FindDirectChildrenOnly);
}

void SetRtfPagePartDocument(QTextDocument& body, RtfPagePart which, QTextDocument* part) {
    // The earlier part is deleted before the new one is named, so findChild never sees two
    // children with one name; a null part just removes it.
    delete RtfPagePartDocument(body, which);
    if (!part)
        return;
    part->setObjectName(objectName(which));
    part->setParent(&body);
}

bool RtfTitlePage(const QTextDocument& body) {
    return body.property(kTitlePageProperty).toBool();
}

void SetRtfTitlePage(QTextDocument& body, bool titlePage) {
    // False stores an invalid QVariant, which removes the dynamic property instead of keeping a
    // false one.
    body.setProperty(kTitlePageProperty, titlePage ? QVariant(true) : QVariant());
}

void SetRtfPageParts(QTextDocument& body, std::unique_ptr<QTextDocument> (&parts)[4],
                     bool titlePage) {
    for (const RtfPagePart main : {RtfPagePart::Header, RtfPagePart::Footer}) {
        const int first =
            int(main == RtfPagePart::Header ? RtfPagePart::FirstHeader : RtfPagePart::FirstFooter);
        // Example: without \titlepg, a document with only \headerf gets that part as its header,
        // so page 1 still shows it.
        if (!titlePage && !parts[int(main)] && parts[first])
            parts[int(main)] = std::move(parts[first]);
    }
    for (const RtfPagePart part : kRtfPageParts)
        if (parts[int(part)])
            SetRtfPagePartDocument(body, part, parts[int(part)].release());
    SetRtfTitlePage(body, titlePage);
}
