#pragma once

#include <QList>
#include <QString>

#include "store/Database.h"

// Checking the database files the current client works with: before a backup copies them,
// and when the user asks for it in the client list. The check reads every page of a file
// (Database::quickCheck), too slow to run at each start or change of client
// (docs/decisions.md, "Database").

struct CheckedFile {
    QString path;
    DatabaseCheck check;
};

// The directory database and the current client's database, each opened and checked.
QList<CheckedFile> CheckCurrentClientFiles();

// The files that failed, each as its path with what was found on the following lines,
// separated by blank lines; empty when every file passed.
QString DamagedFilesText(const QList<CheckedFile>& files);
