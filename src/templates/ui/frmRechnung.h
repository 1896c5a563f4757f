#pragma once

#include <QDialog>
#include <QHash>
#include <memory>

#include "templates/DocumentMail.h"
#include "templates/EditedDocument.h"
#include "templates/FieldProtection.h"
#include "templates/SelectionFormat.h"

class InsertFieldBox;
class ProtectedTextEdit;
class QAction;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QPrinter;
class QTextCharFormat;
class QTextDocument;
class QToolBar;

// The document editor: one rich-text window that shows a generated document (preview: print,
// save, mail) or edits a document template (template mode), with a small word processor, the
// insert-field list for placeholders and the protection of placeholders. Modal: the caller
// prepares it, calls showModal() and goes on when it is closed.
class frmRechnung : public QDialog {
    Q_OBJECT
public:
    explicit frmRechnung(QWidget* parent = nullptr);
    ~frmRechnung() override;

    // Entry points of the callers (document generation, template management).
    void setCaption(const QString& caption);
    void setFileName(const QString& path);
    QString fileName() const { return edited_.fileName(); }
    // Loads an RTF file in place of the document; false when it cannot be read.
    bool loadFile(const QString& path);
    // Takes a copy of `source` in place of the document. A document is filled apart and then
    // taken over: the text control lays its own document out again after every change, which
    // makes filling it in place take seconds for a long document.
    // Shows `source` in the editor; its foot band and PDF attachment move along with it.
    void takeDocument(QTextDocument& source);
    void caretToStart();
    // The preview of a generated document: New, Open and Save are not offered (menu items,
    // and the New and Open buttons of the tool bar).
    void setPreviewMode();
    // The invoice address and number of the document, for the e-mail command.
    void setMailAddressee(const DocumentMailAddress& address, const QString& documentNumber);
    // The name the document's files are proposed under, without ending ("Rechnung-2"): "Save
    // as PDF" proposes it with ".pdf", printing to a file takes it as the job's name, and a
    // message saved in place of mailing it with ".eml".
    void setDocumentTitle(const QString& title);
    // The document, for filling placeholders.
    QTextDocument* document() const;
    bool isChanged() const { return edited_.isChanged(); }
    void markChanged() { edited_.markChanged(); }
    void clearChanged() { edited_.clearChanged(); }
    int showModal() { return exec(); }

    // Protects or unprotects the placeholders; unless quiet, says so. Marks the document
    // changed.
    void Feldschutzroutine(FieldProtectionMode mode, bool quiet);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // An action named `name`; `handler` is a member function or a callable.
    template <class Handler>
    QAction* command(const QString& name, const QString& text, Handler handler);
    template <class Handler>
    QAction* toolButton(QToolBar* bar, const QString& key, const QString& icon,
                        const QString& toolTip, Handler handler);
    void buildMenus(QMenuBar* menuBar);
    QToolBar* buildToolBar();
    QToolBar* buildFormatBar();
    void focusText();

    void newDocument();
    void openDocument();
    void saveDocument();
    void saveDocumentAs();
    void savePdf();
    void printDocument();
    void printerSetup();
    void mailDocument();
    void offerMailAlternatives(const DocumentMailOutcome& outcome);
    QPrinter& printer();
    void undo();
    void cut();
    void copy();
    void paste();
    void chooseFixedFont();
    void chooseAnyFont();
    void chooseColor();
    void insertPicture();
    void protectFields();
    void unprotectFields();
    void showHelp();

    bool chooseFont(bool fixedPitchOnly);
    // Bold, Italic, Underline: `set` switches the attribute in a format.
    void toggleAttribute(const char* key, std::optional<bool> SelectionFormat::*uniform,
                         void (*set)(QTextCharFormat&, bool));
    void align(Qt::Alignment alignment);
    void applyFontSize();
    void insertField(const QString& placeholder);
    void showSelectionFormat();
    void releaseAttributeButtons();
    void fillSizeList();

    ProtectedTextEdit* rtfText_;
    EditedDocument edited_;
    QHash<QString, QAction*> actions_;
    QLineEdit* txtFontName_ = nullptr;
    QComboBox* cboFontSize_ = nullptr;
    InsertFieldBox* cboInsertField_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    int copies_ = 1;
    DocumentMailAddress mailAddress_;
    QString documentNumber_;
    QString documentTitle_;
    bool opened_ = false;
};
