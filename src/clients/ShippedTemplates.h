#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/Database.h"

// The document templates the program ships for the sample client, one set per language. A
// client's template folder may hold both sets (new clients get copies of the sample client's
// files), but its template list shows a shipped template only when the client has it
// registered (DokVorlagen): a German client is not offered "Invoice" beside "Rechnung". Templates
// the user made are always shown.

enum class TemplateLanguage { German, English };

struct ShippedTemplate {
    const char* file;  // the description: the file name without ".rtf"
    const char* type;  // VORLTYP
    TemplateLanguage language;
};

const QList<ShippedTemplate>& ShippedTemplates();

// The shipped templates of the other language set that client `clientNumber` has not
// registered; they are left out of its template list. Empty when the table cannot be read.
QStringList UnregisteredShippedTemplates(Database& directoryDb, int clientNumber);

// Registers the shipped templates of `language` that lie in the client's template folder and
// are not registered yet, with their types; a missing file is copied from the sample client's
// folder first. Returns how many were added, or -1 when the table could not be written (the
// reason in directoryDb.errorText()).
int AddShippedTemplateSet(Database& directoryDb, int clientNumber, TemplateLanguage language,
                          bool englishTypeNames);
