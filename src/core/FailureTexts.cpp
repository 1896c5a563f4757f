/*
 * Builds the failure-message parts shared by many messages from the text table: a technical-reason
 * line to append under a message, and the message for a file that could not be written.
 */
#include "core/FailureTexts.h"

#include <QDir>

#include "core/TextTable.h"

namespace {

constexpr int kDetailText = 169;
constexpr int kFileNotWrittenText = 2618;

}  // namespace

QString TechnicalDetailLine(const QString& detail) {
    const QString trimmed = detail.trimmed();
    if (trimmed.isEmpty())
        return {};
    return QLatin1Char('\n') + GetText(kDetailText) + QLatin1Char(' ') + trimmed;
}

QString FileNotWrittenMessage(const QString& path, const QString& reason) {
    return GetText(kFileNotWrittenText) + QDir::toNativeSeparators(path) +
           TechnicalDetailLine(reason);
}
