#pragma once

#include <QString>
#include <QStringList>

// What is exchanged with text files: the items (table Artikel) or the addresses (Adressen).
enum class ExchangeKind { Items, Addresses };

// The yes/no words of the interface language, as the export writes them and the import reads
// them back ("ja"/"nein" or "yes"/"no").
QString YesNoWord(bool yes);
// A yes/no value of an import file: lower-cased, its first five characters trimmed, compared
// with the words of the interface language. Anything else gives `otherwise`.
bool ReadYesNo(const QString& text, bool otherwise);

// The column titles of an import file in the interface language, in column order.
QStringList ImportTitles(ExchangeKind kind);
// The column titles of the fixed export in the interface language, in column order.
QStringList ExportTitles(ExchangeKind kind);

// The name the save dialogs propose for a file of this kind ("artikel.txt", "adressen.txt").
QString ExchangeFileName(ExchangeKind kind);
