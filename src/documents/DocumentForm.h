#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/ProgramState.h"
#include "documents/DocumentHeader.h"
#include "documents/DocumentTotals.h"
#include "documents/LineList.h"
#include "store/Database.h"

class QWidget;

// What the document entry form reads and decides without its widgets: the client's templates
// and their types, the choice lists, which commands a document allows and the checks before
// saving.

// The names of the client's template files ("*.rtf" in its template folder) without the
// extension, in the order of the folder listing.
QStringList DocumentTemplateNames(int client);

// The types of the client's templates: DokVorlagen.Dateiname -> VORLTYP. Names are looked up
// without regard to letter case, as the file names on disk may be spelled differently.
class TemplateTypes {
public:
    static TemplateTypes read(Database& directoryDb, int client);
    // The type code of a template; empty when the client has no such row or it has no type.
    QString typeOf(const QString& templateName) const;
    // The names of the templates of one type, in the order of their rows.
    QStringList templatesOfType(const QString& typeCode) const;
    bool isEmpty() const { return names_.isEmpty(); }

private:
    QStringList names_;
    QStringList types_;
};

// The message for a template without type: 920, a blank, the name, ": " and 2114.
QString UndefinedTemplateTypeMessage(const QString& templateName);

// The shipping methods (Versandart.Bezeichnung) and payment terms (Zahlbed.Text), sorted.
QStringList ReadShippingMethods(Database& clientDb);
QStringList ReadPaymentTerms(Database& clientDb);

// "Artikel hinzufügen": only with an invoice address and for types that have item lines
// (a template without type does not stop it).
bool ItemsCanBeAdded(const QString& invoiceAddressNumber, const QString& typeCode);

// Whether the save command is offered: template, number, date and invoice address are
// filled, and types that need a line have one. `typeCode` empty: only the fields count.
bool DocumentReadyToSave(const QString& templateName, const QString& numberText,
                         const QString& dateText, const QString& invoiceAddressNumber,
                         const QString& typeCode, int lineCount);
// Whether a type without lines disables the save and delivery-note commands.
bool TypeNeedsLines(const QString& typeCode);
// The text number of the save command's caption: 2859 for address labels, else 1385.
int SaveCommandCaptionText(const QString& typeCode);

// A typed date in the program's date format, or a blank or empty field; invalid when the
// text is no date.
QDate DocumentDate(const QString& text, const LocaleSnapshot& locale);

// The checks of the save command before anything is written, in their order.
enum class SaveCheck {
    Ok,
    NumberNotNumeric,  // message 2102, cursor to the number
    BadDocumentDate,   // message 96, cursor to the date
    BadDeliveryDate,   // message 96, cursor to the delivery date
};
SaveCheck CheckBeforeSave(const QString& numberText, const QString& dateText,
                          const QString& deliveryDateText, const LocaleSnapshot& locale);
// The text number of a check's message (0 for Ok).
int SaveCheckMessageText(SaveCheck check);

// What the delivery-note command does after an invoice has been saved.
enum class DeliveryNoteStep {
    UndefinedType,   // the current template has no type: its message, nothing else
    PrintChosen,     // the current template is a delivery note the user has just chosen
    NoTemplate,      // the client has no delivery-note template
    ChooseTemplate,  // several: the user chooses one, then presses the command again
    PrintOnly,       // exactly one: it is printed at once
};
struct DeliveryNotePlan {
    DeliveryNoteStep step = DeliveryNoteStep::UndefinedType;
    QString deliveryNoteTemplate;  // PrintChosen and PrintOnly
};
DeliveryNotePlan PlanDeliveryNote(const TemplateTypes& types, const QString& currentTemplate);
// The message when the client has no delivery-note template; German in both languages.
QString NoDeliveryNoteTemplateMessage();

// Everything generation needs to print the document just saved.
struct DocumentPrintJob {
    DocumentHeader header;
    const LineList* lines = nullptr;
    DocumentTotals totals;
    QString templateName;  // the template merged: the delivery-note template for its printout
    bool deliveryNote = false;
    QString Briefanrede;   // letter salutation of the invoice address
    QString BriefanredeL;  // and of the delivery address
    QString eMail;         // of the invoice address, for sending the document
};

// Generation of the printable document: merges the saved document into its template and
// shows the editor modally; returns when the editor is closed. Until generation is installed
// the entry form goes on as if the editor had been closed at once.
using DocumentGenerator = std::function<void(const DocumentPrintJob& job, QWidget* parent)>;
void SetDocumentGenerator(DocumentGenerator generator);
const DocumentGenerator& InstalledDocumentGenerator();
