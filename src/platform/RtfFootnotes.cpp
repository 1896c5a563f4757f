#include "platform/RtfFootnotes.h"

#include <QTextDocument>

namespace {

const QString kNamePrefix = QStringLiteral("rtfFootnote");

}  // namespace

QList<QTextDocument*> RtfFootnoteDocuments(const QTextDocument& body) {
    // Children keep the order they were added in, which is the order of the numbers.
    QList<QTextDocument*> notes;
    for (QObject* child : body.children())
        if (child->objectName().startsWith(kNamePrefix))
            if (auto* note = qobject_cast<QTextDocument*>(child))
                notes.append(note);
    return notes;
}

int AddRtfFootnoteDocument(QTextDocument& body, QTextDocument* note) {
    const int number = int(RtfFootnoteDocuments(body).size()) + 1;
    note->setObjectName(kNamePrefix + QString::number(number));
    note->setParent(&body);
    return number;
}

void RemoveRtfFootnoteDocuments(QTextDocument& body) {
    qDeleteAll(RtfFootnoteDocuments(body));
}
