#pragma once

#include <QDialog>

#include "store/Database.h"
#include "templates/TemplateManagement.h"

class QListWidget;
class QPushButton;

// The template list: the client's document templates, with New (from the seed file), Clone,
// Change (type and content) and Delete. Modal over the main window, which has an open entry
// form read the templates again when the list is closed.
class frmVorlagen : public QDialog {
    Q_OBJECT
public:
    explicit frmVorlagen(QWidget* parent = nullptr);

private:
    void refresh();
    void enableActions(bool enabled);
    QString selectedDescription() const;
    // Asks for a description and type and makes the template from `sourceFile`.
    void addTemplate(TemplateDialogMode mode, const QString& sourceFile);
    void changeTemplate();
    void deleteTemplate();
    // Registers the shipped templates of the other language for the client and shows them.
    void addOtherLanguageSet();
    // The editor in template mode on the template's file; returns when it is closed.
    void editTemplate(const QString& caption, const QString& path);

    Database directory_;
    QString folder_;
    QListWidget* lstVorlagen_ = nullptr;
    QPushButton* cmdAendern_ = nullptr;
    QPushButton* cmdKlonen_ = nullptr;
    QPushButton* cmdNeu_ = nullptr;
    QPushButton* cmdLoeschen_ = nullptr;
    QPushButton* cmdSchliessen_ = nullptr;
    QPushButton* cmdSprachsatz_ = nullptr;
};
