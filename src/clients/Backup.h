#pragma once

#include <QString>

// Backup and restore of the current client's files.

// Where the backup dialog starts: the root of the volume that holds the current directory.
QString BackupStartDirectory();

// Copies the directory database, the client's database, the list layouts and the client's
// template folder into `targetPath` (an existing folder). Returns true when everything was
// copied (and the success message was shown); false after the error message, with the dialog
// to stay open.
bool BackupClient(const QString& targetPath);

// Asks for a file in a backup folder and copies the directory database, the client's
// database and template folder back into the data directory. Every file that cannot be
// restored is reported; success is shown only when everything was restored.
void RestoreClient();
