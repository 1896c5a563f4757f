#pragma once

#include <QList>
#include <QString>

#include "clients/ClientLogo.h"
#include "clients/ClientRecords.h"
#include "store/Database.h"

// Setting up one's own company: at the first start the directory holds only the shipped sample
// client, and the user's company becomes a client of its own beside it, made the way the
// client list makes a new client.

// The shipped sample client; the own company takes over its templates and it stays as it is.
constexpr int kSampleClient = 1;

// Whether the set-up opens by itself at start-up: the directory holds the sample client and no
// other, and the user has not dismissed the set-up before.
bool FirstStepsDue(const QList<int>& clientNumbers, bool dismissed);
// The same for the clients of the directory database and the setting "FirstStepsDismissed".
bool FirstStepsDue(Database& directoryDb);

// Whether the user has dismissed the set-up; remembers that the user did.
bool FirstStepsDismissed();
void DismissFirstSteps();

struct OwnCompanyOutcome {
    // The new client: saved (its number in company.Nr), or why not.
    SaveClientOutcome client;
    // The logo: stored, or why not. A logo that cannot be read refuses the whole set-up; one
    // that cannot be written leaves the client without a logo.
    ClientLogoOutcome logo;
    bool created() const { return client.saved; }
};

// Makes `company` a new client with the next free number: StoreClientRecord in new mode (its
// checks, its database from "empty.mdb", its row, the defaults of the highest-numbered client),
// without an accounting file, with the sample client as the source of its templates, and with
// the picture at `logoPath` (none when empty) as its logo. The new client is the current one;
// its templates and base data arrive with the base-data step, which the caller runs as the
// client list does when it closes. Nothing is created when the logo cannot be read or the
// record is refused.
OwnCompanyOutcome CreateOwnCompany(Database& directoryDb, ClientRecord& company,
                                   const QString& logoPath);
