/*
 * Launches xdg-open on the URL and reports failure through failed in three cases: the launcher is
 * missing, it cannot start, or it exits abnormally or with a nonzero code. The parentless process
 * deletes itself through deleteLater once it has failed to start or finished.
 */
#include "platform/WebPage.h"

#include <QProcess>
#include <QStandardPaths>

void OpenWebPage(const QUrl& url, std::function<void()> failed) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        failed();
        return;
    }
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.toString()});
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failed](QProcess::ProcessError error) {
                         // Other errors, such as a crash, are followed by finished, which reports
                         // them, so handling them here too would call failed twice.
                         if (error != QProcess::FailedToStart)
                             return;
                         failed();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int exitCode, QProcess::ExitStatus status) {
                         // A nonzero exit, as when xdg-open finds no browser, counts as failure.
                         if (status != QProcess::NormalExit || exitCode != 0)
                             failed();
                         process->deleteLater();
                     });
    process->start();
}
