/*
 * Asks for a save file name with a default filter and appends the required ending when the chosen
 * name lacks it.
 */
#include "core/SaveFileDialog.h"

QString AskSaveFileName(FileDialogRequest request, const QString& kind, const QString& ending) {
    if (request.filters.isEmpty())
        request.filters = {QStringLiteral("%1 (*%2)").arg(kind, ending)};
    QString path = DialogService::instance().saveFileName(request);
    if (!path.isEmpty() && !path.endsWith(ending, Qt::CaseInsensitive))
        path += ending;
    return path;
}
