#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// Who is working with which client. While a program has a client open it keeps a row in the
// client directory (table Sitzungen): its workstation and user, the client, since when, and a
// sign of life it renews every minute. A row without a sign of life for three minutes belongs
// to a program that ended without removing it (a crash, a lost network) and no longer counts.
// Restoring and deleting a client need it to themselves and are refused while others work.
struct Session {
    QString workstation;
    QString user;
    int client = 0;
    QDateTime since;  // local time
};

// How often a running program renews its row.
constexpr int kSessionRenewalSeconds = 60;

// Writes this program's row for the current client: made, or renewed (a new client starts a
// new "since"). False when the directory cannot be written.
bool KeepSession(Database& directory, int clientNumber);
// Removes this program's row.
void EndSession(Database& directory);
// The other programs working with `clientNumber` (any client for -1), oldest first.
QList<Session> OtherSessions(Database& directory, int clientNumber = -1);
// Why an operation that needs client `clientNumber` to itself must wait: the message naming the
// other workstations working with it; empty when there are none.
QString ClientInUseElsewhere(Database& directory, int clientNumber);
// One line per session: "workstation (user), since <date> <time>" in the user's date format.
QString SessionsText(const QList<Session>& sessions);
