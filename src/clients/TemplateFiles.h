#pragma once

#include <QString>
#include <QStringList>

class Database;

// Where a client's document templates live and what kind of document each one produces.
// A template is the file "<description>.rtf" in the client's template folder; it is usable
// only when the directory database's DokVorlagen has a row naming it, whose VORLTYP is the
// document type it produces.

// The file of a template of the current client: "<description>.rtf" in its template folder,
// in the spelling found on disk when a file of that name exists in other letter case. Empty
// when the description cannot be a file name (FileNameFaultOf): it would lead out of the
// folder.
QString TemplatePath(const QString& description);

// The message for a template file that is missing or cannot be read: text 190, a blank and
// the file in the system's spelling. Empty for MissingTemplateMessage when the current client's
// template `description` is there, so a caller can stop before anything is stored.
QString TemplateMissingMessage(const QString& path);
QString MissingTemplateMessage(const QString& description);

// The descriptions of the "*.rtf" files in the client's template folder (file names without
// their last four characters), sorted by description (TemplateNamesIn), without the shipped
// templates of the other language that the client has not registered (ShippedTemplates.h).
QStringList TemplateList(int clientNumber);

// The descriptions of all "*.rtf" files (letter case ignored) in `folder`, sorted by the
// description without regard to letter case and accents: "Rechnung" before "Rechnung
// Englisch", "Änderung" beside "Anfrage".
QStringList TemplateNamesIn(const QString& folder);

// VORLTYP of the client's DokVorlagen row for the description (names compared without regard
// to letter case; the first row wins), trimmed; empty when there is no such row.
QString TemplateType(Database& directoryDb, int clientNumber, const QString& description);
// The same for the current client, reading the directory database; empty when it cannot be
// opened.
QString TemplateType(const QString& description);

// The warning for a template that has no type: text 920, a blank, the description, ": " and
// text 2114; shown with the title TemplateTypeMissingTitle() (text 11).
QString TemplateTypeMissingMessage(const QString& description);
QString TemplateTypeMissingTitle();
