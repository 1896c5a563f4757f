#pragma once

#include <QString>

// The backup and restore commands with their messages and questions; the work itself is
// clients/Backup.h.

// Backs the current client up into `targetPath` (BackUpClientFiles) and shows what came of it.
// True when everything was copied; false with the dialog to stay open.
bool BackupClient(const QString& targetPath);

// Asks for a file in a backup folder, checks it (PlanRestore), asks before the client's data is
// replaced, restores from that folder (RestoreClientFiles) and shows the report.
void RestoreClient();
