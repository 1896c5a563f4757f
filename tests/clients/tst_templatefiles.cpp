/*
 * Checks that templates of the current client are found by name without extension and regardless
 * of case, while folders, path parts and line breaks are refused.
 */
#include <QtTest>

#include "clients/TemplateFiles.h"
#include "core/ProgramState.h"
#include "store/DataLocations.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

class TestTemplateFiles : public QObject {
    Q_OBJECT
private slots:
    void templateFolderAndExistence();
};

void TestTemplateFiles::templateFolderAndExistence() {
    TestEnvironment env;
    const QString data = env.dataDirectory();
    QVERIFY(WriteTestFile(data + "/MAND_1.TPL/Rechnung.RTF", "{\\rtf1}"));
    QDir().mkpath(data + "/MAND_1.TPL/Ordner.rtf");
    state().MandNr = 1;

    QCOMPARE(TemplateFolder(1), data + "/MAND_1.TPL");
    // An existing folder keeps its own case; a client without one gets the default name.
    QCOMPARE(TemplateFolder(2), data + "/Mand_2.tpl");
    QVERIFY(TemplateExists("rechnung"));
    QVERIFY(TemplateExists("Rechnung"));
    QVERIFY(!TemplateExists("Offerte"));
    // A folder named like a template file does not count as a template.
    QVERIFY(!TemplateExists("Ordner"));
    QVERIFY(!TemplateExists("../MAND_1.TPL/Rechnung"));
    QCOMPARE(TemplatePath("rechnung"), data + "/MAND_1.TPL/Rechnung.RTF");
    for (const QString name : {"../MAND_1.TPL/Rechnung", "Rech\nnung", ".."})
        QCOMPARE(TemplatePath(name), QString());

    state().MandNr = 2;
    QVERIFY(!TemplateExists("Rechnung"));
}

QTEST_GUILESS_MAIN(TestTemplateFiles)
#include "tst_templatefiles.moc"
