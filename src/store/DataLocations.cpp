#include "store/DataLocations.h"

#include <QFileInfo>

#include "core/FileNames.h"
#include "core/ProgramState.h"

namespace {

// A server URI that cannot be used stays a (missing) file of that name, so that opening it fails
// with a message naming it.
DatabaseLocation serverSchema(const QString& uri, const QString& schema) {
    const std::optional<DatabaseLocation> location = DatabaseLocation::server(uri, schema);
    return location ? *location : DatabaseLocation::file(uri);
}

}  // namespace

DatabaseLocation DirectoryDatabaseLocation(const QString& dataPath) {
    if (DatabaseLocation::isServerUri(dataPath))
        return serverSchema(dataPath, QStringLiteral("directory"));
    return DatabaseLocation::file(ResolveFileName(dataPath, QStringLiteral("Mand.mdb")));
}

DatabaseLocation ClientDatabaseLocation(const QString& dataPath, const QString& databaseName) {
    if (DatabaseLocation::isServerUri(dataPath))
        return serverSchema(dataPath, QFileInfo(databaseName).completeBaseName().toLower());
    return DatabaseLocation::file(ResolveFileName(dataPath, databaseName));
}

DatabaseLocation CurrentDirectoryDatabase() {
    return DirectoryDatabaseLocation(state().DataPath);
}

DatabaseLocation CurrentClientDatabase() {
    const ProgramState& s = state();
    return ClientDatabaseLocation(s.DataPath, s.DBName);
}
