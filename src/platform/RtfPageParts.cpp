#include "platform/RtfPageParts.h"

#include <QTextDocument>

namespace {

QString objectName(RtfPagePart part) {
    return part == RtfPagePart::Header ? QStringLiteral("rtfHeader") : QStringLiteral("rtfFooter");
}

}  // namespace

QTextDocument* RtfPagePartDocument(const QTextDocument& body, RtfPagePart part) {
    return body.findChild<QTextDocument*>(objectName(part), Qt::FindDirectChildrenOnly);
}

void SetRtfPagePartDocument(QTextDocument& body, RtfPagePart which, QTextDocument* part) {
    delete RtfPagePartDocument(body, which);
    if (!part)
        return;
    part->setObjectName(objectName(which));
    part->setParent(&body);
}
