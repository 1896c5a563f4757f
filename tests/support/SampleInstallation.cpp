/*
 * Prepares the sample data for a test and starts the program on it. SampleDataDirectory installs
 * the files and, on the server, copies them to a fresh database. SampleInstallation is built after
 * it, as its base, then runs the start-up and opens both databases.
 */
#include "support/SampleInstallation.h"

#include "app/Startup.h"
#include "clients/DataCopy.h"
#include "core/ProgramState.h"
#include "store/DataLocations.h"
#include "store/SqlNames.h"

// location starts as the folder. On the server it is replaced by the new database's URI, and a
// failed copy stops the test program.
SampleDataDirectory::SampleDataDirectory() : location(env.dataDirectory()) {
    env.installProgram();
    if (TestLocations::onServer()) {
        location = locations.freshServerDataDirectory();
        const DataCopyOutcome copied = CopyDataDirectory(env.dataDirectory(), location);
        if (!copied.copied)
            qFatal("sample data not copied to %s: %s", qPrintable(location),
                   qPrintable(copied.error));
        UseDataLocationForThisRun(location);
    }
}

SampleDataDirectory::~SampleDataDirectory() {
    // Hands an empty location to UseDataLocationForThisRun when the directory goes, in file runs
    // as well as server runs.
    UseDataLocationForThisRun(QString());
}

SampleInstallation::SampleInstallation() {
    ResolveDataAndClient();
    // Set after start-up. The start-up's messages are then dropped, so the test sees only its own.
    state().locale.decimalSeparator = QStringLiteral(".");
    state().locale.thousandsSeparator = QStringLiteral("'");
    dialogs.clear();
    client.open(CurrentClientDatabase());
    directory.open(CurrentDirectoryDatabase());
}

QVariant SampleInstallation::item(const QString& number, const QString& field) {
    QSqlQuery query = client.query(
        QStringLiteral("SELECT %1 FROM Artikel WHERE ArtikelNr = ?").arg(SqlName(field)), {number});
    return query.next() ? query.value(0) : QVariant();
}

DatabaseLocation SampleInstallation::database(const QString& fileName) {
    // "Mand.mdb", in any letter case, is the directory database; every other name is a client
    // database of the current data path.
    return fileName.compare(QStringLiteral("Mand.mdb"), Qt::CaseInsensitive) == 0
               ? DirectoryDatabaseLocation(state().DataPath)
               : ClientDatabaseLocation(state().DataPath, fileName);
}

bool SampleInstallation::hasDatabase(const QString& fileName) {
    Database db;
    return db.open(database(fileName));
}
