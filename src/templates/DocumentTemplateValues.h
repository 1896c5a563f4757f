#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "templates/TemplateValues.h"

class Database;
struct DocumentPrintJob;

// The vendor's texts (Artikel.BezeichnungF2, trimmed) of the given items, by item number; items
// that do not exist or whose text is blank are missing. One query answers a whole document.
QHash<QString, QString> ReadVendorTexts(Database& clientDb, const QStringList& itemNumbers);

// What generation writes into the template for a saved document: the texts as the entry form
// shows them (dates in the user's format, amounts in the amount format, cells of the line list
// as displayed), and per line the item's vendor text read from the client database, or
// description 1 when there is none.
TemplateValues DocumentTemplateValues(const DocumentPrintJob& job, Database& clientDb);
