// Start-up to a visible main window for the sample client, without the splash wait.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_startup
// Prints the median of several starts for a second start (base data already loaded) and the
// time of a first start (postal codes and VAT rates loaded into the client database).

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Startup.h"
#include "app/ui/frmMain.h"
#include "core/ProgramState.h"
#include "platform/LocaleValues.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

namespace {

double startOnce(TestEnvironment& env) {
    QElapsedTimer clock;
    clock.start();
    SetStartDirectory(env.startDirectory());
    ReadLanguageSetting();
    frmMain window;
    if (!window.load())
        return -1;
    QApplication::processEvents();
    const double ms = clock.nsecsElapsed() / 1e6;
    window.close();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    TestEnvironment env;
    env.installProgram();

    const double first = startOnce(env);
    std::vector<double> runs;
    for (int i = 0; i < 15; ++i)
        runs.push_back(startOnce(env));
    std::sort(runs.begin(), runs.end());
    std::printf("first start (loads base data for country code %s): %.1f ms\n",
                qPrintable(ReadLocaleValues().countryCode), first);
    std::printf("second start, median of %zu: %.1f ms (min %.1f, max %.1f)\n", runs.size(),
                runs[runs.size() / 2], runs.front(), runs.back());
    if (!dialogs.messages().isEmpty())
        std::printf("messages shown: %s\n", qPrintable(dialogs.prompts().join(" | ")));
    return 0;
}
