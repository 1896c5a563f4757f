#pragma once

#include <QString>

// Whether a server URI leads to a data directory of this program, and if not, why: what the
// windows say when a connection is tested and what start-up says before it offers the local
// data directory.
enum class ServerAnswer {
    HoldsData,      // connected; the database holds the program's directory
    NoData,         // connected; the database holds no data of this program yet
    NotAServerUri,  // the URI names no server (DatabaseLocation::server)
    NeedsPassword,  // the server asks for a password and none is known
    WrongPassword,  // the server refused the password
    NoDatabase,     // the server has no database of that name
    Unreachable,    // no server answered at that host and port
    Refused,        // the server answered and refused for another reason
};

struct ServerCheckOutcome {
    ServerAnswer answer = ServerAnswer::Refused;
    int textNumber = 0;  // what happened, in the text table
    QString detail;      // the server's or libpq's own words, empty when connected
    bool connected() const {
        return answer == ServerAnswer::HoldsData || answer == ServerAnswer::NoData;
    }
};

// Connects to the server's database and looks for the program's directory there. A non-empty
// `password` is tried and kept for the session (store/ServerLogin) when the connection came
// about; otherwise the password kept before stays.
ServerCheckOutcome CheckServer(const QString& uri, const QString& password = QString());

// The outcome as one line for the user: what happened, then the server's words.
QString ServerCheckText(const ServerCheckOutcome& outcome);
