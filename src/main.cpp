#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "app/WindowlessRun.h"
#include "app/ui/frmMain.h"
#include "app/ui/frmSplash.h"
#include "core/ProgramState.h"
#include "platform/ui/ButtonAccelerators.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/QtDialogService.h"
#include "platform/ui/QtTranslations.h"

namespace {

QStringList argumentsAfterProgramName(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// A command of the command line: no window opens, so no display is needed either.
int runWindowless(const CommandLineRequest& request, int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Bilanzo Invoice"));
    QGuiApplication::setOrganizationName(QStringLiteral("Bilanzo"));
    const QString startDirectory = QGuiApplication::applicationDirPath();
    QDir::setCurrent(startDirectory);
    return RunWindowless(request, startDirectory,
                         QFileInfo(QString::fromLocal8Bit(argv[0])).fileName());
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLineRequest request = ParseCommandLine(argumentsAfterProgramName(argc, argv));
    if (request.windowless())
        return runWindowless(request, argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bilanzo Invoice"));
    QApplication::setOrganizationName(QStringLiteral("Bilanzo"));
    // The desktop entry's name lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ch.bilanzo.Invoice"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/program.svg")));

    KeepButtonAccelerators(&app);
    QtDialogService dialogs;
    DialogService::install(&dialogs);
    InstallHelpViewer();
    InstallDocumentGenerator();

    // The program folder is the start directory; relative file names resolve against it.
    const QString startDirectory = QApplication::applicationDirPath();
    QDir::setCurrent(startDirectory);
    SetStartDirectory(startDirectory);
    ReadLanguageSetting();
    InstallQtTranslations(state().Sprache);
    if (request.data)
        UseDataLocationForThisRun(*request.data);

    frmSplash splash;
    splash.show();
    // A message of the start-up steps closes the splash first and opens on its screen.
    dialogs.setScreen(splash.screen());
    dialogs.setBeforeMessage([&splash] { splash.close(); });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    splash.waitShown(2000);
    QApplication::restoreOverrideCursor();

    frmMain mainWindow;
    if (!mainWindow.load())
        return 1;
    splash.close();
    dialogs.setBeforeMessage({});
    // The set-up of one's own company opens over the main window once that is on screen.
    QTimer::singleShot(0, &mainWindow, &frmMain::offerFirstSteps);
    const int result = app.exec();
    DialogService::install(nullptr);
    return result;
}
