#pragma once

class QWidget;
struct DocumentPrintJob;

// Document generation: loads the document's template, fills it with the saved document and
// shows it in the document editor as a preview; returns when the editor is closed. A template
// that is missing or cannot be read is reported by its file name and no editor opens. This is
// the generator the program installs for the document entry form (SetDocumentGenerator).
void GenerateDocument(const DocumentPrintJob& job, QWidget* parent);
