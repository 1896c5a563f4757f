#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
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

    // A password is asked for in a box that hides its letters; the splash has gone before.
    void passwordBoxHidesLettersAfterTheSplash() {
        QtDialogService dialogs;
        QWidget splash(nullptr, Qt::SplashScreen | Qt::WindowStaysOnTopHint);
        splash.show();
        dialogs.setBeforeMessage([&] { splash.close(); });
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        bool splashGone = false;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                splashGone = !splash.isVisible();
                echo = box->textEchoMode();
                box->setTextValue(QStringLiteral("geheim"));
                box->accept();
            }
        });
        QCOMPARE(dialogs.inputText(
                     {QStringLiteral("Kennwort:"), QStringLiteral("Invoice"), QString(), true}),
                 QStringLiteral("geheim"));
        QCOMPARE(echo, QLineEdit::Password);
        QVERIFY(splashGone);
    }

    // A short text in a box with a long title: the box is as wide as the title needs, with room
    // for the title bar's icon and buttons beside it.
    void boxWideEnoughForItsTitle() {
        QtDialogService dialogs;
        MessageRequest request;
        request.prompt = QStringLiteral("Datumfehler");
        request.title = QStringLiteral(
            "Bilanzo Invoice - Umsatz pro Artikel und Kunde vom 1.1.2026 bis 31.12.2026");
        int width = 0;
        QTimer::singleShot(0, [&width] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                width = box->width();
                box->button(QMessageBox::Ok)->click();
            }
        });
        QCOMPARE(dialogs.message(request), MsgResult::Ok);
        QVERIFY2(width > QFontMetrics(QApplication::font()).horizontalAdvance(request.title) + 100,
                 qPrintable(QString::number(width)));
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
