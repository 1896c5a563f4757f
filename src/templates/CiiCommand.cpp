/*
 * Reads the client's row from the directory database, opens that client's own database under the
 * data path, and hands both to WriteCiiFile.
 */
#include "templates/CiiCommand.h"

#include "clients/ClientRow.h"
#include "core/ProgramState.h"
#include "store/DataLocations.h"

EInvoiceOutcome WriteCiiOfClient(int clientNumber, int documentNumber, const QString& path,
                                 EInvoiceProfile profile) {
    Database directory;
    if (!directory.open(CurrentDirectoryDatabase()))
        return {86, directory.errorText(), {}};
    const std::optional<ClientRow> client = ReadClientRow(directory, clientNumber);
    if (!client)
        return {459, QString::number(clientNumber), {}};
    Database clientDb;
    if (!clientDb.open(ClientDatabaseLocation(state().DataPath, client->DBName)))
        return {86, clientDb.errorText(), {}};
    return WriteCiiFile(clientDb, *client, documentNumber, path, profile);
}
