/*
 * Exercises the template list window against a sample installation, answering its modal dialogs
 * through handlers registered before the click that opens them. The handler for the type dialog
 * registers the editor's handler in turn, so the nested modal loops run in order: list, type
 * dialog, editor. After creating, the test checks the file on disk, its stored type, the copy
 * other workstations read and the list row. It then deletes the template and checks that all four
 * are gone.
 */
#include <QtTest>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "clients/TemplateFiles.h"
#include "core/FileHelpers.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "store/FileStore.h"
#include "support/Children.h"
#include "support/ModalDialogs.h"
#include "support/SampleInstallation.h"
#include "templates/ui/frmRechnung.h"
#include "templates/ui/frmVorlage.h"
#include "templates/ui/frmVorlagen.h"

namespace {

// A template file as the other workstations get it: the file of the template folder, on a
// server the client's stored file (empty when it is not there).
QByteArray shared(Database& client, const QString& description) {
    // Locally the template folder is what others read. A missing or unreadable file yields an
    // empty array, as a missing server file does, so after a delete both setups compare equal to
    // QByteArray().
    if (!TestLocations::onServer()) {
        QFile file(TemplatePath(description));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    return FileStore(client).read(description + ".rtf").value_or(QByteArray());
}

// Matches the whole row text exactly, so a longer name does not match. It returns the first hit or
// null, which lets the test assert absence with !listed(...).
QListWidgetItem* listed(frmVorlagen& list, const QString& file) {
    const QList<QListWidgetItem*> found =
        child<QListWidget>(&list, "lstVorlagen")->findItems(file, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

}  // namespace

class TestTemplateWindows : public QObject {
    Q_OBJECT
private slots:
    void newTemplateOpensTheEditorAndDeleteAsks();
};

// "Neu" asks for description and type, copies the seed and opens it in the editor in template
// mode; "Löschen" asks question 900 and removes file and row.
void TestTemplateWindows::newTemplateOpensTheEditorAndDeleteAsks() {
    SampleInstallation sample;
    QVERIFY(TestEnvironment::copyShipped("TemplateMain.rt0",
                                         sample.env.startDirectory() + "/TemplateMain.rt0"));
    frmVorlagen list;
    list.show();
    // With no row chosen, edit, clone and delete start disabled. The button name serves as the
    // failure message.
    for (const char* name : {"cmdAendern", "cmdKlonen", "cmdLoeschen"})
        QVERIFY2(!child<QPushButton>(&list, name)->isEnabled(), name);

    bool asked = false;
    bool edited = false;
    // The handler is registered before the click because the click blocks in the dialog's modal
    // loop. asked reports that the dialog really opened.
    whenModal<frmVorlage>(
        [&edited](frmVorlage* dialog) {
            QCOMPARE(dialog->windowTitle(), GetText(Text::DocumentTemplateNew));
            auto* types = child<QTreeWidget>(dialog, "lstTypen");
            QCOMPARE(types->topLevelItemCount(), 10);
            types->setCurrentItem(types->topLevelItem(5));  // payment reminder
            // The padding spaces check that the name is trimmed: the editor's title and file name
            // use "Mahnung 2".
            child<QLineEdit>(dialog, "txtboxDateiname")->setText(" Mahnung 2 ");
            whenModal<frmRechnung>(
                [](frmRechnung* editor) {
                    QCOMPARE(editor->windowTitle(), QString("Mahnung 2"));
                    QCOMPARE(editor->fileName(), TemplatePath("Mahnung 2"));
                    // Rejecting closes the editor without saving, yet the seeded file must already
                    // exist afterwards.
                    editor->reject();
                },
                &edited);
            child<QPushButton>(dialog, "cmdOK")->click();
        },
        &asked);
    child<QPushButton>(&list, "cmdNeu")->click();
    QVERIFY(asked);
    // On failure the prompts shown so far are printed, revealing which message stopped the dialog
    // before the editor opened.
    QVERIFY2(edited, qPrintable(sample.dialogs.prompts().join('|')));
    QVERIFY(FileExists(TemplatePath("Mahnung 2")));
    QCOMPARE(TemplateType("Mahnung 2"), QString("PAYMREM"));
    QFile seed(sample.env.startDirectory() + "/TemplateMain.rt0");
    QVERIFY(seed.open(QIODevice::ReadOnly));
    QCOMPARE(shared(sample.client, "Mahnung 2"), seed.readAll());
    QListWidgetItem* item = listed(list, "Mahnung 2.rtf");
    QVERIFY(item);

    // The focus makes a row current without choosing it: nothing to act on yet.
    child<QListWidget>(&list, "lstVorlagen")->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    QVERIFY(!child<QPushButton>(&list, "cmdLoeschen")->isEnabled());
    child<QListWidget>(&list, "lstVorlagen")->setCurrentItem(item);
    QVERIFY(child<QPushButton>(&list, "cmdLoeschen")->isEnabled());
    // The queued Yes is consumed by the delete question; its title is checked to be the row's file
    // name.
    sample.dialogs.answer(MsgResult::Yes);
    child<QPushButton>(&list, "cmdLoeschen")->click();
    QCOMPARE(sample.dialogs.messages().last().prompt, GetText(Text::DoYouReallyWantDeleteDocument));
    QCOMPARE(sample.dialogs.messages().last().title, QString("Mahnung 2.rtf"));
    QVERIFY(!FileExists(TemplatePath("Mahnung 2")));
    QCOMPARE(shared(sample.client, "Mahnung 2"), QByteArray());
    QVERIFY(TemplateType("Mahnung 2").isEmpty());
    QVERIFY(!listed(list, "Mahnung 2.rtf"));
    // With the row removed no row is chosen, so delete is disabled again.
    QVERIFY(!child<QPushButton>(&list, "cmdLoeschen")->isEnabled());
}

QTEST_MAIN(TestTemplateWindows)
#include "tst_templatewindows.moc"
