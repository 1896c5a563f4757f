/*
 * Maps a data path to its databases and files. A server URI becomes a schema on that server,
 * either "directory" or the client's lowercased file base name. Any other path becomes a file
 * resolved in the folder. For a server, the files live in a working folder for that server under
 * the user's local data location. The Current* functions read the program state's DataPath, DBName
 * and MandNr, so they follow whichever data directory and client the state holds at the call.
 */
#include "store/DataLocations.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "core/FileHelpers.h"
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

QString DataFolder(const QString& dataPath) {
    const std::optional<DatabaseLocation> server =
        DatabaseLocation::server(dataPath, QStringLiteral("directory"));
    // A path that is not a usable server URI is itself the folder.
    if (!server)
        return dataPath;
    // One working copy per server and database; the name keeps only what a folder may hold.
    QString name = QStringLiteral("%1_%2_%3")
                       .arg(server->host().isEmpty() ? QStringLiteral("local") : server->host())
                       .arg(server->port())
                       .arg(server->database());
    // Example: host "srv", port 5432 and database "acct" give "srv_5432_acct", and any ':' or '/'
    // in a part becomes '_'. An empty host is written as "local".
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("servers/") + name);
}

QString CurrentDataFolder() {
    return DataFolder(state().DataPath);
}

QString TemplateFolderName(int clientNumber) {
    return QStringLiteral("Mand_%1.tpl").arg(clientNumber);
}

int TemplateFolderNumber(const QString& folderName) {
    // Static, so the pattern is compiled once. "Mand_12.TPL" yields 12, while "Mand_x.tpl" and
    // "Mand_.tpl" yield -1.
    static const QRegularExpression name(QStringLiteral("^mand_(\\d+)\\.tpl$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = name.match(folderName);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString TemplateFolder(int clientNumber) {
    return ResolveFileName(CurrentDataFolder(), TemplateFolderName(clientNumber));
}

bool TemplateExists(const QString& name) {
    // A name with a folder level would look outside the template folder.
    if (!IsValidFileName(name))
        return false;
    const QString file =
        ResolveFileName(TemplateFolder(state().MandNr), name + QStringLiteral(".rtf"));
    return QFileInfo(file).isFile();
}
