#include <QApplication>
#include <QDir>
#include <QIcon>

#include "app/Startup.h"
#include "app/ui/frmMain.h"
#include "app/ui/frmSplash.h"
#include "core/ProgramState.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/QtDialogService.h"
#include "platform/ui/QtTranslations.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bilanzo Invoice"));
    QApplication::setOrganizationName(QStringLiteral("Bilanzo"));
    // The desktop entry's name lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ch.bilanzo.Invoice"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/program.svg")));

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
    const int result = app.exec();
    DialogService::install(nullptr);
    return result;
}
