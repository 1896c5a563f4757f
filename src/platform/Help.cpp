/*
 * Finds the HTML page for a help topic and passes it to the viewer the windowing layer installed;
 * until SetHelpViewer is called, ShowHelp does nothing. HelpPagePath reads the help file name from
 * the program state on every call.
 */
#include "platform/Help.h"

#include <QDir>
#include <QFileInfo>

#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {
std::function<void(const QString&)>& viewer() {
    static std::function<void(const QString&)> instance;
    return instance;
}
}  // namespace

QString HelpPagePath(int topic) {
    QString helpFile =
        state().helpFileName.isEmpty() ? GetText(Text::InvhengHlp) : state().helpFileName;
    const QString folderName = QFileInfo(helpFile).completeBaseName().toLower();
    const QString folder =
        ResolveFileName(state().startDirectory, QStringLiteral("help/") + folderName);
    // Topic 0 skips the lookup; topic 19 with "invhger.hlp" tries topic_19.html in the invhger
    // folder, else index.html.
    if (topic != 0) {
        const QString page = ResolveFileName(folder, QStringLiteral("topic_%1.html").arg(topic));
        if (QFileInfo::exists(page))
            return page;
    }
    return ResolveFileName(folder, QStringLiteral("index.html"));
}

void ShowHelp(int topic) {
    if (viewer())
        viewer()(HelpPagePath(topic));
}

void SetHelpViewer(std::function<void(const QString&)> v) {
    viewer() = std::move(v);
}
