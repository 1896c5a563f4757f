#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "platform/WebPage.h"

// The local page stands in whenever the browser cannot show the web page: xdg-open missing,
// or ending with an error because no browser is set up.
class WebPageTest : public QObject {
    Q_OBJECT

    static void fakeOpener(const QString& folder, int exitCode) {
        QFile script(folder + "/xdg-open");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(exitCode).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private slots:
    void fallbackWhenNoBrowser_data() {
        QTest::addColumn<int>("exitCode");  // -1: no xdg-open at all
        QTest::addColumn<bool>("fallback");
        QTest::newRow("browser opened") << 0 << false;
        QTest::newRow("no browser set up") << 3 << true;
        QTest::newRow("no opener") << -1 << true;
    }
    void fallbackWhenNoBrowser() {
        QFETCH(int, exitCode);
        QFETCH(bool, fallback);
        QTemporaryDir folder;
        if (exitCode >= 0)
            fakeOpener(folder.path(), exitCode);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", folder.path().toUtf8());
        int failed = 0;
        OpenWebPage(QUrl("https://example.invalid/"), [&failed] { ++failed; });
        qputenv("PATH", path);
        if (fallback)
            QTRY_COMPARE(failed, 1);
        else
            QTest::qWait(300);
        QCOMPARE(failed, fallback ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(WebPageTest)
#include "tst_webpage.moc"
