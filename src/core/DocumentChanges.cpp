/*
 * Holds one shared notifier object whose changed signal the static notify() emits.
 */
#include "core/DocumentChanges.h"

DocumentChanges& DocumentChanges::instance() {
    static DocumentChanges changes;
    return changes;
}

void DocumentChanges::notify() {
    emit instance().changed();
}
