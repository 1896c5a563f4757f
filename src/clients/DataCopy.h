#pragma once

#include <QString>
#include <QStringList>

// Copying a whole data directory between a folder and a PostgreSQL server (or back): the
// client directory and every client's database with all their rows, in stored order. The
// target must be empty (no directory database there yet). Each table's rows are counted on
// both sides after copying.
struct DataCopyOutcome {
    bool copied = false;   // every database arrived with all its rows
    QStringList report;    // one line per database: its name and the rows copied
    QStringList leftOver;  // files of the source that the copy does not take along
    QString error;         // why it stopped, naming the database
    bool complete() const { return copied && leftOver.isEmpty(); }
};

DataCopyOutcome CopyDataDirectory(const QString& from, const QString& to);
