#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/ui/QtDialogService.h"
#include "platform/ui/QtTranslations.h"

// The start-up closes its always-on-top splash through the hook before any message box opens,
// so that no message waits unseen under the splash.
class QtDialogServiceTest : public QObject {
    Q_OBJECT

private slots:
    void hookRunsBeforeTheBoxOpens() {
        QtDialogService dialogs;
        QWidget splash(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
        splash.show();
        bool boxWasOpen = true;
        dialogs.setBeforeMessage([&] {
            boxWasOpen = QApplication::activeModalWidget() != nullptr;
            splash.close();
        });
        dialogs.setScreen(splash.screen());
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                QVERIFY(box->isVisible());
                box->button(QMessageBox::Ok)->click();
            }
        });
        MessageRequest request;
        request.prompt = QStringLiteral("Die Datei fehlt.");
        QCOMPARE(dialogs.message(request), MsgResult::Ok);
        QVERIFY(!boxWasOpen);
        QVERIFY(!splash.isVisible());
    }

    // Qt's own buttons follow the interface language and switch with it.
    void qtTextsFollowTheLanguage() {
        QVERIFY(InstallQtTranslations(0));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Ja"));
        QVERIFY(InstallQtTranslations(1));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Yes"));
    }
};

QTEST_MAIN(QtDialogServiceTest)
#include "tst_qtdialogservice.moc"
