/*
 * Builds the user's message for a database fault. The switch picks a text id for the fault, then
 * the path follows on its own line with native separators, and the engine's trimmed detail comes
 * after a blank line and a label.
 */
#include "store/DatabaseFault.h"

#include <QDir>

#include "core/TextIds.h"
#include "core/TextTable.h"

QString DatabaseFaultText(DatabaseFault fault, const QString& path, const QString& detail) {
    // The text that Duplicate and Refused also use, so a fault value the switch does not name
    // still gets a message.
    int text = 154;
    switch (fault) {
        case DatabaseFault::None:
            // None gives an empty message at once: no path or detail is added, even when they are
            // given.
            return {};
        case DatabaseFault::Missing:
            text = 162;
            break;
        case DatabaseFault::NotOurs:
            text = 163;
            break;
        case DatabaseFault::Damaged:
            text = 144;
            break;
        case DatabaseFault::ReadOnly:
            text = 165;
            break;
        case DatabaseFault::Busy:
            text = 166;
            break;
        case DatabaseFault::DiskFull:
            text = 167;
            break;
        case DatabaseFault::CannotOpen:
            text = 168;
            break;
        case DatabaseFault::Newer:
            text = 496;
            break;
        case DatabaseFault::Duplicate:
        case DatabaseFault::Refused:
            text = 154;
            break;
    }
    QString message = GetText(text);
    if (!path.isEmpty())
        message += QLatin1Char('\n') + QDir::toNativeSeparators(path);
    // A detail of only whitespace adds nothing. For example, Busy with an empty path and the
    // detail " x " gives the Busy text, a blank line, the label, a space and "x".
    if (!detail.trimmed().isEmpty())
        message += QStringLiteral("\n\n") + GetText(Text::TechnicalDetail) + QLatin1Char(' ') +
                   detail.trimmed();
    return message;
}
