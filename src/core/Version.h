#pragma once

#include <QString>

// The program version as major.minor.revision.
inline QString VersionText() {
    return QStringLiteral("%1.%2.%3")
        .arg(INVOICE_VERSION_MAJOR)
        .arg(INVOICE_VERSION_MINOR)
        .arg(INVOICE_VERSION_PATCH);
}
