#pragma once

#include <QString>

#include "store/Database.h"

// The template type code for a template type name of older data, German or English
// ("Rechnung" and "Invoice" give "INVOICE"); the empty text for any other name. The
// comparison is exact.
QString TemplateTypeCodeForName(const QString& buchungstyp);
// The type name of a template type code as DokVorlagen.Buchungstyp holds it, German or English;
// empty for an unknown code.
QString TemplateTypeName(const QString& code, bool english);

// Brings the directory database up to the current structure: Mandat gains the columns it
// lacks (the payment data), a DokVorlagen table with at most
// four fields gains VORLTYP (text 20) and TYP (16-bit number), and every row receives the type
// code of its Buchungstyp. A current table is left untouched. One transaction: on failure
// nothing changes. Returns false (with db.errorText()) when the upgrade failed.
bool UpgradeDirectoryDatabase(Database& db);

// Whether UpgradeDirectoryDatabase would change anything.
bool DirectoryNeedsUpgrade(Database& db);

// Why the upgrade must wait: changing the structure needs the directory to itself, and other
// workstations are working with it (their sessions are named). Empty when the directory is
// current or nobody else works with it.
QString DirectoryUpgradeRefusal(Database& db);
