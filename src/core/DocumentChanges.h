#pragma once

#include <QObject>

// Tells whoever shows figures of the stored documents (the start page) that they changed: a
// document was saved, posted or deleted on this workstation. The logic that made the change
// tells it once the change is committed; listeners read again.
class DocumentChanges : public QObject {
    Q_OBJECT
public:
    static DocumentChanges& instance();
    // Emits changed().
    static void notify();

signals:
    void changed();

private:
    DocumentChanges() = default;
};
