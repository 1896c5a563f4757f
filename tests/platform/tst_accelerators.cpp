/*
 * Tests WithAccelerators, which puts an & before a letter or digit of each text that no other text
 * of the list uses, and KeepButtonAccelerators, which applies this to a window's buttons and check
 * boxes. An & already in a text reserves its letter for that text. The window test shows that
 * accelerators are assigned when a window is shown, and assigned again after its texts change.
 */
#include <QtTest>

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Accelerators.h"
#include "platform/ui/ButtonAccelerators.h"

// Every button gets a keyboard accelerator of its own, whatever its text names.
class TestAccelerators : public QObject {
    Q_OBJECT
private slots:
    void freeLettersChosen_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("expected");
        // With nothing reserved each text takes its first letter: L for the first text, S for the
        // second.
        QTest::newRow("none named") << QStringList{"Liste ausdrucken", "Schliessen"}
                                    << QStringList{"&Liste ausdrucken", "&Schliessen"};
        // &Schliessen reserves S, so Speichern moves on to p and Suchen, whose S is taken too, to
        // u.
        QTest::newRow("named ones reserve theirs")
            << QStringList{"Speichern", "&Schliessen", "Suchen"}
            << QStringList{"S&peichern", "&Schliessen", "S&uchen"};
        // &neu reserves N regardless of case, so Neu laden skips its N and takes e.
        QTest::newRow("letter case ignored")
            << QStringList{"&neu", "Neu laden"} << QStringList{"&neu", "N&eu laden"};
        // && is a literal ampersand and reserves nothing; &Drucken reserves D, so the first text
        // takes r.
        QTest::newRow("ampersand is no accelerator")
            << QStringList{"Drucken && Senden", "&Drucken"}
            << QStringList{"D&rucken && Senden", "&Drucken"};
        // Ö and digits can serve as accelerators; the second Ö gets none, since its only letter is
        // already taken.
        QTest::newRow("umlauts and digits")
            << QStringList{"Öffnen", "3 Kopien", "Ö"} << QStringList{"&Öffnen", "&3 Kopien", "Ö"};
        // Texts without a letter or digit, the empty one included, stay as they are.
        QTest::newRow("empty and signs")
            << QStringList{"", "...", "OK"} << QStringList{"", "...", "&OK"};
    }
    void freeLettersChosen() {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, expected);
        QCOMPARE(WithAccelerators(texts), expected);
    }

    // A window's buttons get theirs when it is shown; a child dialog's buttons are its own.
    void windowsGetThemWhenShown() {
        // Installed on the application before the window is shown, because the texts are changed
        // when a window is shown.
        KeepButtonAccelerators(qApp);
        QDialog window;
        auto* layout = new QVBoxLayout(&window);
        auto* print = new QPushButton(QStringLiteral("Liste ausdrucken"), &window);
        auto* close = new QPushButton(QStringLiteral("&Liste schliessen"), &window);
        auto* check = new QCheckBox(QStringLiteral("Leere Zeilen"), &window);
        layout->addWidget(print);
        layout->addWidget(close);
        layout->addWidget(check);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The & in "&Liste schliessen" reserves L, so the print button gets i and the check box e:
        // check boxes take part like buttons.
        QCOMPARE(print->text(), QStringLiteral("L&iste ausdrucken"));
        QCOMPARE(close->text(), QStringLiteral("&Liste schliessen"));
        QCOMPARE(check->text(), QStringLiteral("L&eere Zeilen"));
        // Texts set again (another language) get theirs at the next activation.
        print->setText(QStringLiteral("Print list"));
        // Hiding and showing the window again gives the activation at which the new English text
        // gets its accelerator.
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(print->text(), QStringLiteral("&Print list"));
    }
};

QTEST_MAIN(TestAccelerators)
#include "tst_accelerators.moc"
