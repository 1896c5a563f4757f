#pragma once

#include <QString>

class QWidget;

// Copies the data directory `from` to `to` (clients/DataCopy) with a progress window whose
// Cancel stops the copy at the next table, then tells the rows and files that arrived of each
// client, or why nothing stays at the target. Returns whether everything was copied.
bool CopyDataShowingProgress(QWidget* parent, const QString& from, const QString& to);
