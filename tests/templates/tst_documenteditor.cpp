/*
 * Drives the document editor window frmRechnung through its actions, key presses and list choices,
 * then checks the resulting text, protection marks, changed flag, dialogs and written files. Each
 * test builds an Editor, which shows the window, finds its QTextEdit "rtfText" and puts the caret
 * at the start. Before every test, init replaces the TestEnvironment and ScriptedDialogs and
 * selects language 0. Answers and paths must be queued on dialogs_ before the action that asks for
 * them, and prompts are counted afterwards against the text table. Protection is read back through
 * IsProtectedAt and HasProtectedText.
 */
#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>

#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"
#include "support/XdgEmailStandIn.h"
#include "templates/FieldProtection.h"
#include "templates/InsertFields.h"
#include "templates/ui/InsertFieldBox.h"
#include "templates/ui/frmRechnung.h"

// Registers MsgResult so it can serve as a QTest data column type, as the mail test's data table
// needs.
Q_DECLARE_METATYPE(MsgResult)

namespace {

// The placeholder protection finds under language 0; its 10 characters give the spans checked
// below, such as 2 to 12 in "ab[Firma RA]cd".
const QString kFirma = QStringLiteral("[Firma RA]");

// An editor on screen holding `text` (plain, one paragraph), unchanged.
struct Editor {
    // Declared before text so the window exists when the constructor looks up its child; text
    // points into it and lives exactly as long as the Editor.
    frmRechnung window;
    QTextEdit* text;

    explicit Editor(const QString& content = QString()) {
        text = window.findChild<QTextEdit*>(QStringLiteral("rtfText"));
        text->setPlainText(content);
        window.caretToStart();
        // The window is shown and activated so QTest key events reach the text edit; a failed
        // QVERIFY here returns from the constructor only, and the test itself goes on failed.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // Actions are found by object name and triggered directly, skipping menus; a missing action
    // fails the test and returns from trigger alone.
    void trigger(const char* name) {
        QAction* action = window.findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action, name);
        action->trigger();
    }
    // The anchor stays fixed and the caret ends at position, so anchor greater than position gives
    // a backward selection and equal values give a plain caret.
    void select(int anchor, int position) {
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
    }
    QString plain() const { return text->toPlainText(); }
    // Whether the characters [start, start + length) are all protected.
    bool protectedRange(int start, int length) const {
        // A length of zero checks nothing and yields true.
        for (int i = start; i < start + length; ++i) {
            if (!IsProtectedAt(text->document(), i))
                return false;
        }
        return true;
    }
};

// Counts prompts whose text equals GetText(text) exactly; a prompt with more words around that
// text is not counted.
int countPrompts(const ScriptedDialogs& dialogs, int text) {
    return int(dialogs.prompts().count(GetText(text)));
}

}  // namespace

class TestDocumentEditor : public QObject {
    Q_OBJECT
private slots:
    void init();

    void protectingTwiceKeepsProtectionAndSaysSoEachTime();
    void protectionTakesTheCurrentLanguagesSpelling_data();
    void protectionTakesTheCurrentLanguagesSpelling();
    void onlyTheFirstOccurrenceIsProtected();
    void unprotectingClearsProtectionAndSaysSo();
    void protectedTextRefusesEditing_data();
    void protectedTextRefusesEditing();

    void insertFieldListHoldsEveryPlaceholder();
    void insertingAFieldReplacesTheSelectionAndMarksChanged();
    void changedMark_data();
    void changedMark();

    void closingAChangedDocumentAsks_data();
    void closingAChangedDocumentAsks();
    void newAsksBeforeEmptyingAChangedDocument();
    void saveAsWritesRtfOrPdf();
    void previewModeOffersNoNewOpenOrSave();
    void mailWithoutMailProgramOffersEmlOrFolder_data();
    void mailWithoutMailProgramOffersEmlOrFolder();

private:
    std::unique_ptr<TestEnvironment> env_;
    std::unique_ptr<ScriptedDialogs> dialogs_;
};

void TestDocumentEditor::init() {
    // The old dialogs are destroyed before the old environment is replaced, and the new dialogs
    // are created only once the new environment exists.
    dialogs_.reset();
    env_ = std::make_unique<TestEnvironment>();
    dialogs_ = std::make_unique<ScriptedDialogs>();
    // Language 0 makes kFirma the spelling protection looks for, unless a test switches language
    // itself.
    SetLanguage(0);
}

void TestDocumentEditor::protectingTwiceKeepsProtectionAndSaysSoEachTime() {
    // "An " is 3 characters, so the placeholder starts at 3 and position 2 is the unprotected
    // blank before it.
    Editor editor(QStringLiteral("An ") + kFirma);
    editor.trigger("mnuEditProtect");
    editor.trigger("mnuEditProtect");
    QVERIFY(editor.protectedRange(3, int(kFirma.size())));
    QVERIFY(!IsProtectedAt(editor.text->document(), 2));
    // Each of the two protect runs shows text 1446, so repeating the action keeps the marks and
    // neither skips nor doubles the prompt.
    QCOMPARE(countPrompts(*dialogs_, 1446), 2);
    QVERIFY(editor.window.isChanged());
}

void TestDocumentEditor::protectionTakesTheCurrentLanguagesSpelling_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("germanProtected");
    // Under language 0 only "[Firma RA]" is protected, under language 1 only "[Company IA]",
    // though both stand in the same text.
    QTest::addRow("German interface") << 0 << true;
    QTest::addRow("English interface") << 1 << false;
}

void TestDocumentEditor::protectionTakesTheCurrentLanguagesSpelling() {
    QFETCH(int, language);
    QFETCH(bool, germanProtected);
    SetLanguage(language);
    const QString english = QStringLiteral("[Company IA]");
    Editor editor(kFirma + QLatin1Char(' ') + english);
    editor.trigger("mnuEditProtect");
    QCOMPARE(editor.protectedRange(0, int(kFirma.size())), germanProtected);
    // The English placeholder starts after kFirma and one blank, at 10 + 1 = 11.
    QCOMPARE(editor.protectedRange(int(kFirma.size()) + 1, int(english.size())), !germanProtected);
}

void TestDocumentEditor::onlyTheFirstOccurrenceIsProtected() {
    const QString number = QStringLiteral("[Dok.-Nr.     ]");
    // The second occurrence is written in other letter case, which the search ignores.
    Editor editor(QStringLiteral("Nr.") + number + QStringLiteral(" und ") + number.toUpper());
    editor.trigger("mnuEditProtect");
    QVERIFY(editor.protectedRange(3, int(number.size())));
    // The second copy begins after "Nr.", the first copy and " und ", so at 3 + its length + 5.
    const int second = 3 + int(number.size()) + 5;
    // HasProtectedText takes a start and an end position, where protectedRange takes a length.
    QVERIFY(!HasProtectedText(editor.text->document(), second, second + int(number.size())));
}

void TestDocumentEditor::unprotectingClearsProtectionAndSaysSo() {
    Editor editor(kFirma);
    editor.trigger("mnuEditProtect");
    editor.trigger("mnuEditUnprotect");
    QVERIFY(!HasProtectedText(editor.text->document(), 0, int(kFirma.size())));
    // Unprotecting shows text 1445 once and removes the marks from every character of the
    // placeholder.
    QCOMPARE(countPrompts(*dialogs_, 1445), 1);
}

void TestDocumentEditor::protectedTextRefusesEditing_data() {
    // "ab[Firma RA]cd" with the placeholder protected: it spans positions 2 to 12.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");
    // Anchor and position go to Editor::select; equal values mean a caret with no selection.
    QTest::addColumn<QString>("action");  // a typed text, or "Backspace", "Delete", "Paste"
    QTest::addColumn<QString>("expected");
    // The clipboard text expected after the action; the test sets it to "ZZ" before.
    QTest::addColumn<QString>("clipboard");  // "ZZ" before
    const QString free = QStringLiteral("ab[Firma RA]cd");
    // clang-format off
    QTest::addRow("typing inside")                       << 5  << 5  << "x"         << free               << "ZZ";
    QTest::addRow("typing over a selection reaching in") << 1  << 4  << "x"         << free               << "ZZ";
    // The caret at 12 sits just after "]", so Backspace would remove the last protected character.
    QTest::addRow("Backspace after it")                  << 12 << 12 << "Backspace" << free               << "ZZ";
    // Delete at 2 would remove "[", the first protected character.
    QTest::addRow("Delete before it")                    << 2  << 2  << "Delete"    << free               << "ZZ";
    // The selection 11 to 13 holds "]" and "c", so it reaches into the protected span and the
    // whole Delete is refused.
    QTest::addRow("Delete on a selection reaching in")   << 11 << 13 << "Delete"    << free               << "ZZ";
    QTest::addRow("Paste inside")                        << 5  << 5  << "Paste"     << free               << "ZZ";
    QTest::addRow("Paste over it")                       << 0  << 14 << "Paste"     << free               << "ZZ";
    QTest::addRow("typing just before it")               << 2  << 2  << "x"         << "abx[Firma RA]cd"  << "ZZ";
    QTest::addRow("typing just after it")                << 12 << 12 << "x"         << "ab[Firma RA]xcd"  << "ZZ";
    // Backspace at 2 removes "b" at position 1, outside the span.
    QTest::addRow("Backspace before it")                 << 2  << 2  << "Backspace" << "a[Firma RA]cd"    << "ZZ";
    QTest::addRow("Paste just after it")                 << 12 << 12 << "Paste"     << "ab[Firma RA]ZZcd" << "ZZ";
    // Deleting a selection of free text cuts it, so "cd" ends up on the clipboard in place of
    // "ZZ".
    QTest::addRow("Delete cuts free text")               << 12 << 14 << "Delete"    << "ab[Firma RA]"     << "cd";
    // clang-format on
}

void TestDocumentEditor::protectedTextRefusesEditing() {
    QFETCH(int, anchor);
    QFETCH(int, position);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    QFETCH(QString, clipboard);
    Editor editor(QStringLiteral("ab") + kFirma + QStringLiteral("cd"));
    editor.trigger("mnuEditProtect");
    // Set after protecting, so Paste rows insert "ZZ" and the clipboard check starts from a known
    // value.
    QGuiApplication::clipboard()->setText(QStringLiteral("ZZ"));
    editor.select(anchor, position);
    if (action == QLatin1String("Backspace"))
        QTest::keyClick(editor.text, Qt::Key_Backspace);
    else if (action == QLatin1String("Delete"))
        QTest::keyClick(editor.text, Qt::Key_Delete);
    else if (action == QLatin1String("Paste"))
        editor.trigger("mnuEditPaste");
    else
        QTest::keyClicks(editor.text, action);
    QCOMPARE(editor.plain(), expected);
    // The placeholder keeps its protection, and text added beside it does not take it over.
    const int start = int(editor.plain().indexOf(kFirma));
    QVERIFY(editor.protectedRange(start, int(kFirma.size())));
    // Whole-document HasProtectedText must agree with the placeholder's protection, already
    // verified true just above.
    QCOMPARE(HasProtectedText(editor.text->document(), 0, editor.plain().size()),
             editor.protectedRange(start, int(kFirma.size())));
    // The characters right beside the placeholder, such as a typed "x", must not take its marks;
    // at start 2 this checks position 1 and position 12.
    QVERIFY(!IsProtectedAt(editor.text->document(), start - 1));
    QVERIFY(!IsProtectedAt(editor.text->document(), start + int(kFirma.size())));
    // Del cuts: a refused cut leaves the clipboard alone.
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void TestDocumentEditor::insertFieldListHoldsEveryPlaceholder() {
    // Spot-checks the table from InsertFieldRows; padded placeholders keep their blanks, so the
    // width is part of each comparison.
    const QList<InsertField> rows = InsertFieldRows();
    QCOMPARE(rows.size(), 67);
    QCOMPARE(rows.at(0).placeholder, QStringLiteral("[Address no. IA]"));
    QCOMPARE(rows.at(0).field, GetText(Text::AddressNoInvDocAddr));
    QCOMPARE(rows.at(0).intendedUse, GetText(Text::DocumentAddressPartExceptBills));
    QCOMPARE(rows.at(24).placeholder, "[Notes" + QString(53, QLatin1Char(' ')) + "]");
    QCOMPARE(rows.at(24).intendedUse, QString());
    QCOMPARE(rows.at(27).placeholder, "[Description1" + QString(16, QLatin1Char(' ')) + "]");
    QCOMPARE(rows.at(33).placeholder, QStringLiteral("[ It. price]"));
    QCOMPARE(rows.at(48).placeholder, "[User defined 4" + QString(34, QLatin1Char(' ')) + "]");
    QCOMPARE(rows.at(49).placeholder, QStringLiteral("[Own company]"));
    QCOMPARE(rows.at(64).placeholder, QStringLiteral("[Logo]"));
    QCOMPARE(rows.at(65).placeholder, QStringLiteral("[For invoice]"));
    // Exactly two rows are block markers, BeginBlock at 25 and EndBlock at 41.
    int markers = 0;
    for (const InsertField& row : rows)
        markers += row.marker ? 1 : 0;
    QCOMPARE(markers, 2);
    QVERIFY(rows.at(25).marker && rows.at(25).placeholder == QLatin1String("BeginBlock"));
    QVERIFY(rows.at(41).marker && rows.at(41).placeholder == QLatin1String("EndBlock"));

    // The window's list shows them under the three headings, the markers in blue.
    Editor editor;
    auto* box = editor.window.findChild<InsertFieldBox*>(QStringLiteral("cboInsertField"));
    QVERIFY(box);
    // The combo box holds one entry per table row, markers included.
    QCOMPARE(box->count(), 67);
    const QAbstractItemModel* model = box->model();
    // Only the headers of columns 1 and 2 are checked against the text table.
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), GetText(Text::PlaceHolder));
    QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), GetText(Text::IntendedUse));
    // Marker rows get a blue foreground in column 0; ordinary rows leave the role unset, as row 24
    // shows with an invalid value.
    QCOMPARE(model->index(25, 0).data(Qt::ForegroundRole).value<QBrush>().color(),
             QColor(Qt::blue));
    QVERIFY(!model->index(24, 0).data(Qt::ForegroundRole).isValid());
}

void TestDocumentEditor::insertingAFieldReplacesTheSelectionAndMarksChanged() {
    Editor editor(QStringLiteral("Nr. XX"));
    // Selects "XX", positions 4 to 6 of "Nr. XX".
    editor.select(4, 6);
    auto* box = editor.window.findChild<InsertFieldBox*>(QStringLiteral("cboInsertField"));
    // Emitting activated stands for the user picking row 17; its placeholder replaces the
    // selection and marks the document changed.
    emit box->activated(17);
    QCOMPARE(editor.plain(), QStringLiteral("Nr. [Document no. ]"));
    QVERIFY(editor.window.isChanged());
}

void TestDocumentEditor::changedMark_data() {
    QTest::addColumn<QString>("operation");
    // Whether the document counts as changed after the operation.
    QTest::addColumn<bool>("marks");
    QTest::addRow("typing") << "typing" << true;
    QTest::addRow("Bold") << "Bold" << true;
    QTest::addRow("alignment") << "Centered" << true;
    QTest::addRow("Undo") << "mnuEditUndo" << true;
    QTest::addRow("insert field") << "field" << true;
    // Moving the caret leaves the mark unset, and Open leaves a freshly loaded document unchanged.
    QTest::addRow("moving the caret") << "arrow" << false;
    QTest::addRow("size list") << "size" << true;
    QTest::addRow("Open") << "mnuFileOpen" << false;
    QTest::addRow("picture") << "mnuEditPicture" << true;
}

void TestDocumentEditor::changedMark() {
    QFETCH(QString, operation);
    QFETCH(bool, marks);
    // Open reads this RTF file, written beforehand with RtfWriter.
    const QString rtf = env_->root() + QStringLiteral("/other.rtf");
    QTextDocument other;
    other.setPlainText(QStringLiteral("other"));
    QVERIFY(RtfWriter::writeFile(other, rtf, nullptr));
    const QString png = env_->root() + QStringLiteral("/picture.png");
    // The picture action inserts this 8 by 8 red PNG.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(png));

    Editor editor(QStringLiteral("text"));
    // Selects all of "text", so typing replaces it and Bold or a size applies to the whole word.
    editor.select(0, 4);
    if (operation == QLatin1String("typing")) {
        QTest::keyClicks(editor.text, QStringLiteral("x"));
    } else if (operation == QLatin1String("arrow")) {
        QTest::keyClick(editor.text, Qt::Key_Right);
    } else if (operation == QLatin1String("field")) {
        emit editor.window.findChild<InsertFieldBox*>()->activated(0);
    } else if (operation == QLatin1String("size")) {
        auto* sizes = editor.window.findChild<QComboBox*>(QStringLiteral("cboFontSize"));
        // setCurrentText alone does not emit textActivated, so the signal a user choice would send
        // is emitted by hand.
        sizes->setCurrentText(QStringLiteral("14"));
        emit sizes->textActivated(QStringLiteral("14"));
        QCOMPARE(editor.text->textCursor().charFormat().fontPointSize(), 14.0);
    } else {
        // Every operation not named above lands here as an action name, "Bold", "Centered" and
        // "mnuEditUndo" included; each also has the picture path queued, whether or not that
        // action asks for a path.
        dialogs_->answerPath(operation == QLatin1String("mnuFileOpen") ? rtf : png);
        editor.trigger(qPrintable(operation));
    }
    QCOMPARE(editor.window.isChanged(), marks);
    if (operation == QLatin1String("mnuFileOpen"))
        QCOMPARE(editor.plain(), QStringLiteral("other"));
    if (operation == QLatin1String("mnuEditPicture"))
        QVERIFY(editor.plain().contains(QChar::ObjectReplacementCharacter));
}

void TestDocumentEditor::closingAChangedDocumentAsks_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("withFileName");
    // True when the save dialog should give no path.
    QTest::addColumn<bool>("saveDialogCancelled");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    // clang-format off
    QTest::addRow("Yes saves to the file")           << int(MsgResult::Yes)    << true  << false << true  << true;
    QTest::addRow("Yes without a file asks for one") << int(MsgResult::Yes)    << false << false << true  << true;
    // With no file name and no queued path, the save dialog yields nothing, so the window stays
    // open and no file is written.
    QTest::addRow("Yes, save dialog cancelled")      << int(MsgResult::Yes)    << false << true  << false << false;
    QTest::addRow("No discards")                     << int(MsgResult::No)     << true  << false << true  << false;
    QTest::addRow("Cancel stays")                    << int(MsgResult::Cancel) << true  << false << false << false;
    // clang-format on
}

void TestDocumentEditor::closingAChangedDocumentAsks() {
    QFETCH(int, answer);
    QFETCH(bool, withFileName);
    QFETCH(bool, saveDialogCancelled);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    const QString path = env_->root() + QStringLiteral("/document.rtf");
    Editor editor(QStringLiteral("Rechnung"));
    if (withFileName)
        editor.window.setFileName(path);
    // One typed character marks the document changed, so closing must ask.
    QTest::keyClicks(editor.text, QStringLiteral("x"));
    dialogs_->answer(MsgResult(answer));
    // A path is queued only when there is no file name and the save dialog is not to be cancelled.
    if (!withFileName && !saveDialogCancelled)
        dialogs_->answerPath(path);

    // close returns false when the window ignored the close event, and then stays visible.
    QCOMPARE(editor.window.close(), closed);
    // Text 1448 is asked exactly once with Yes, No and Cancel, even when a save dialog follows.
    QCOMPARE(countPrompts(*dialogs_, 1448), 1);
    QCOMPARE(dialogs_->messages().first().title, GetText(Text::Question));
    QCOMPARE(dialogs_->messages().first().buttons, MsgButtons::YesNoCancel);
    QCOMPARE(QFile::exists(path), written);
    QCOMPARE(editor.window.isVisible(), !closed);

    // An unchanged document closes without a question.
    if (!closed) {
        // The record is cleared and No queued, so the second close must succeed.
        dialogs_->clear();
        dialogs_->answer(MsgResult::No);
        QVERIFY(editor.window.close());
    }
}

void TestDocumentEditor::newAsksBeforeEmptyingAChangedDocument() {
    Editor editor(QStringLiteral("Rechnung"));
    QTest::keyClicks(editor.text, QStringLiteral("x"));
    dialogs_->answer(MsgResult::Cancel);
    editor.trigger("mnuFileNew");
    // The caret starts at the beginning, so the typed "x" stands in front; Cancel left the text as
    // it was.
    QCOMPARE(editor.plain(), QStringLiteral("xRechnung"));
    dialogs_->answer(MsgResult::No);
    editor.trigger("mnuFileNew");
    QCOMPARE(editor.plain(), QString());
    // Both New calls asked, the cancelled one and the one answered No.
    QCOMPARE(countPrompts(*dialogs_, 1448), 2);
    // The empty document has nothing to lose.
    QVERIFY(!editor.window.isChanged());
}

void TestDocumentEditor::saveAsWritesRtfOrPdf() {
    const QString rtf = env_->root() + QStringLiteral("/copy.rtf");
    const QString pdf = env_->root() + QStringLiteral("/copy.pdf");
    Editor editor(QStringLiteral("Offerte Nr. 17"));
    // The file name points to a template that is never created, so Save As can be told apart from
    // Save.
    editor.window.setFileName(env_->root() + QStringLiteral("/template.rtf"));
    QTest::keyClicks(editor.text, QStringLiteral("x"));

    dialogs_->answerPath(pdf);
    editor.trigger("mnuFileSaveAs");
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // A PDF file starts with the bytes "%PDF-".
    QVERIFY(written.read(5) == "%PDF-");
    // Writing a PDF copy leaves the document marked changed.
    QVERIFY(editor.window.isChanged());

    dialogs_->answerPath(rtf);
    editor.trigger("mnuFileSaveAs");
    QTextDocument back;
    QVERIFY(RtfReader::readFile(rtf, &back).ok);
    QCOMPARE(back.toPlainText(), QStringLiteral("xOfferte Nr. 17"));
    // Saving as RTF clears the mark, yet the window keeps its file name and the template is still
    // not written.
    QVERIFY(!editor.window.isChanged());
    QCOMPARE(editor.window.fileName(), env_->root() + QStringLiteral("/template.rtf"));
    QVERIFY(!QFile::exists(editor.window.fileName()));
}

void TestDocumentEditor::previewModeOffersNoNewOpenOrSave() {
    Editor editor;
    editor.window.setPreviewMode();
    // Preview mode disables new, open and save in the menu and the toolbar.
    for (const char* name : {"mnuFileNew", "mnuFileOpen", "mnuFileSave", "FileNew", "FileOpen"})
        QVERIFY2(!editor.window.findChild<QAction*>(QString::fromLatin1(name))->isEnabled(), name);
    // Save As, print, the toolbar save button and e-mail stay enabled in preview mode.
    for (const char* name : {"mnuFileSaveAs", "mnuFilePrint", "FileSave", "SendByEmail"})
        QVERIFY2(editor.window.findChild<QAction*>(QString::fromLatin1(name))->isEnabled(), name);
    // This tooltip is compared as literal German text, not through the text table.
    QCOMPARE(editor.window.findChild<QAction*>(QStringLiteral("FileNew"))->toolTip(),
             QStringLiteral("Datei Neu"));
    QCOMPARE(editor.window.findChild<QAction*>(QStringLiteral("SendByEmail"))->toolTip(),
             GetText(Text::SendDocumentEmail));
}

void TestDocumentEditor::mailWithoutMailProgramOffersEmlOrFolder_data() {
    QTest::addColumn<MsgResult>("answer");
    // The text shown after the question, or 0 when only the question is shown.
    QTest::addColumn<int>("told");  // the text after the question; 0 none
    QTest::newRow("saved as .eml") << MsgResult::Yes << 255;
    // The test platform opens no folder: the user is told where the attachment is.
    QTest::newRow("folder of the attachment") << MsgResult::No << 258;
    QTest::newRow("neither") << MsgResult::Cancel << 0;
}

void TestDocumentEditor::mailWithoutMailProgramOffersEmlOrFolder() {
    QFETCH(MsgResult, answer);
    QFETCH(int, told);
    Editor editor(QStringLiteral("Rechnung Nr. 2"));
    editor.window.setMailAddressee({"Muster", "Hans", "", "hans@muster.ch"}, "2");
    editor.window.setDocumentTitle(QStringLiteral("Rechnung-2"));
    const XdgEmailStandIn xdgEmail("xdg-email: no method available", 3);
    // The save dialog gets "Rechnung-2" without an extension, so the written file carries an added
    // ".eml".
    const QString eml = env_->root() + QStringLiteral("/Rechnung-2.eml");
    dialogs_->answer(answer);
    dialogs_->answerPath(env_->root() + QStringLiteral("/Rechnung-2"));

    editor.trigger("mnuFileMail");

    // Cancel shows only the question; Yes and No add one more message.
    QCOMPARE(dialogs_->messages().size(), told ? 2 : 1);
    const MessageRequest& question = dialogs_->messages().first();
    QCOMPARE(question.buttons, MsgButtons::YesNoCancel);
    QVERIFY(question.prompt.startsWith(GetText(Text::NoEMailProgramSet)));
    // The question includes the output of xdg-email.
    QVERIFY(question.prompt.contains(QStringLiteral("no method available")));
    if (told)
        QVERIFY(dialogs_->messages().last().prompt.startsWith(GetText(told)));
    QCOMPARE(QFile::exists(eml), answer == MsgResult::Yes);
    if (answer == MsgResult::No)
        QVERIFY(dialogs_->messages().last().prompt.endsWith(
            QDir::toNativeSeparators(state().DataPath)));
    QFile saved(eml);
    // Only the Yes row leaves a file to open, and that message must be marked unsent.
    if (saved.open(QIODevice::ReadOnly))
        QVERIFY(saved.readAll().contains("\r\nX-Unsent: 1\r\n"));
}

QTEST_MAIN(TestDocumentEditor)
#include "tst_documenteditor.moc"
