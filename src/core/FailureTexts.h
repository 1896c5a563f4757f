#pragma once

#include <QString>

// The parts of failure messages that many messages share.

// The line that follows a message with the technical reason: a line break, text 169
// "Technische Angabe:", a blank and `detail` without surrounding blanks; empty for a blank
// detail.
QString TechnicalDetailLine(const QString& detail);

// A file that could not be written: text 2618 "Fehler beim Schreiben der Datei " with the file,
// and the reason on a line of its own (TechnicalDetailLine).
QString FileNotWrittenMessage(const QString& path, const QString& reason);
