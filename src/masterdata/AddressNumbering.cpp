/*
 * Reads a client's address defaults and last address number from the directory database. It
 * proposes the next address number from the last one and stores the last one again. An empty last
 * number stands for numbering switched off, both when proposing and when storing.
 */
#include "masterdata/AddressNumbering.h"

#include "clients/ClientRow.h"
#include "masterdata/NextNumber.h"
#include "store/Database.h"

ClientAddressSettings ReadClientAddressSettings(Database& directoryDb, int clientNumber) {
    ClientAddressSettings settings;
    // With no row, every field keeps its empty default.
    if (const std::optional<ClientRow> row = ReadClientRow(directoryDb, clientNumber)) {
        settings.debtorAccountDefault = row->DebitorenkontoDefault;
        settings.paymentTermsDefault = row->ZahlungsbedDefault;
        settings.lastAddressNumber = row->LetzteAdressNr;
    }
    return settings;
}

NumberProposal ProposedAddressNumber(const QString& lastAddressNumber) {
    // Numbering is off, so a default-constructed NumberProposal is returned.
    if (lastAddressNumber.isEmpty())
        return {};
    return NextNumberFor(lastAddressNumber, NumberKind::Address);
}

bool StoreLastAddressNumber(Database& directoryDb, int clientNumber, const QString& number,
                            bool continueNumbering) {
    // Storing the empty text turns numbering off for later proposals.
    const QString last = continueNumbering ? number.trimmed() : QString();
    return WriteClientColumn(directoryDb, clientNumber, &ClientRow::LetzteAdressNr, last);
}
