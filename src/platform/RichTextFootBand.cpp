/*
 * Keeps at most one foot band per document, found as a direct child by object name, so setting a
 * band first deletes the earlier one.
 */
#include "platform/RichTextFootBand.h"

#include <QTextDocument>

namespace {
const QString kName = QStringLiteral("footBand");
}

RichTextFootBand* FootBandOf(const QTextDocument& body) {
    return body.findChild<RichTextFootBand*>(kName, Qt::FindDirectChildrenOnly);
}

void SetFootBand(QTextDocument& body, RichTextFootBand* band) {
    delete FootBandOf(body);
    if (!band)
        return;
    band->setObjectName(kName);
    band->setParent(&body);
}
