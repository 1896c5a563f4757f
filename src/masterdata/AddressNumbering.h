#pragma once

#include <QString>

#include "masterdata/NextNumber.h"

class Database;

// What the address window takes from the client's row of Mandat in the directory database:
// the defaults for new and incomplete addresses and the last address number given.

struct ClientAddressSettings {
    QString debtorAccountDefault;  // DebitorenkontoDefault
    QString paymentTermsDefault;   // ZahlungsbedDefault
    // LetzteAdressNr: the last number given; empty while numbering is switched off.
    QString lastAddressNumber;
};

// The client's values; all empty when the client has no row.
ClientAddressSettings ReadClientAddressSettings(Database& directoryDb, int clientNumber);

// The number proposed for a new address after `lastAddressNumber` (empty when numbering is
// off). A proposal longer than an address number may be is still made, with its message
// (text 1132).
NumberProposal ProposedAddressNumber(const QString& lastAddressNumber);

// Records the number of a newly saved address as the client's last address number when
// `continueNumbering` is set (blanks at both ends removed), or switches numbering off by
// storing the empty text.
bool StoreLastAddressNumber(Database& directoryDb, int clientNumber, const QString& number,
                            bool continueNumbering);
