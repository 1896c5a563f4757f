#include "app/Startup.h"

#include <QDir>
#include <QFileInfo>

#include "clients/ClientRecords.h"
#include "clients/CurrentAccountingFile.h"
#include "clients/CurrentClient.h"
#include "clients/DirectoryUpgrade.h"
#include "clients/InstalledProgram.h"
#include "core/CommonHelpers.h"
#include "core/DialogService.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "documents/DocumentForm.h"
#include "platform/SettingsStore.h"
#include "store/DataLocations.h"
#include "store/ServerCheck.h"
#include "store/ui/DatabaseOpenReport.h"
#include "templates/ui/DocumentGeneration.h"

namespace {

QString installationSetting(const QString& key, const QString& defaultValue) {
    return GetSetting(kAppInvoice, state().installationSection, key, defaultValue);
}

// A number as the settings hold it: the leading digits, 0 when there are none.
int leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    while (i < t.size() && t[i].isDigit())
        ++i;
    return t.left(i).toInt();
}

QString defaultDataPath() {
    const ProgramState& s = state();
    return QDir(s.localDirectory.isEmpty() ? s.startDirectory : s.localDirectory)
        .filePath(QStringLiteral("data"));
}

// An installed program keeps each user's data in the user's own folder: the default data
// directory and the sample accounting folder receive the installed seeds they lack. A folder
// that cannot be filled is reported; the checks that follow name what is missing.
void fillUserFolder(const QString& dataPath) {
    const ProgramState& s = state();
    if (!IsInstalledProgramFolder(s.startDirectory) ||
        QDir::cleanPath(dataPath) != QDir::cleanPath(defaultDataPath()))
        return;
    const QDir program(s.startDirectory);
    SeedFillOutcome outcome =
        FillDataDirectoryFromSeeds(program.filePath(QStringLiteral("seed")), dataPath);
    if (outcome.ok)
        outcome = CopyMissingFiles(program.filePath(QStringLiteral("Bilanzo")),
                                   QDir(s.localDirectory).filePath(QStringLiteral("Bilanzo")));
    if (!outcome.ok)
        ShowMessage(GetText(Text::ShippedDataCouldNotCopied) + "\n" + outcome.failedPath,
                    MsgButtons::Ok, MsgIcon::Critical, GetText(Text::Error));
}

bool dataDirectoryReachable(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

void showMissing(const QString& path) {
    ShowMessage(path + ' ' + GetText(Text::MissingDBFile), MsgButtons::Ok, MsgIcon::Critical,
                GetText(Text::Error));
}

// Copies an English seed to its German name when the German file is missing; a missing
// seed is reported and start-up goes on.
void copyEnglishSeed(const QString& directory, const QString& englishName, const QString& name) {
    if (FileNameExists(directory, name))
        return;
    const QString source = ResolveFileName(directory, englishName);
    if (!QFileInfo::exists(source)) {
        showMissing(source);
        return;
    }
    CopyIfMissing(source, QDir(directory).filePath(name));
}

QString& dataLocationOfThisRun() {
    static QString location;
    return location;
}

enum class ServerChoice { Reachable, WorkLocally, End };

// Whether the server's directory can be read; if not, says why, naming the server and what the
// server or libpq said, and offers the local data directory. A server that asks for a password
// no file or setting of libpq knows (or refuses the one it has) gets it asked for, for this
// session.
ServerChoice chooseServer(const QString& uri) {
    const DatabaseLocation directory = DirectoryDatabaseLocation(uri);
    ServerCheckOutcome check = CheckServer(uri);
    while (check.answer == ServerAnswer::NeedsPassword ||
           check.answer == ServerAnswer::WrongPassword) {
        const QString password =
            AskPassword(GetText(check.textNumber) + "\n" +
                            GetText(Text::Password540).arg(directory.serverName()),
                        GetText(Text::BilanzoInvoice));
        if (password.isEmpty())
            break;
        check = CheckServer(uri, password);
    }
    if (check.answer == ServerAnswer::HoldsData)
        return ServerChoice::Reachable;
    const MsgResult answer =
        ShowMessage(GetText(Text::DatabaseServerCannotReachedHolds).arg(directory.serverName()) +
                        "\n" + ServerCheckText(check) + "\n\n" +
                        GetText(Text::WorkLocalDataDirectory).arg(defaultDataPath()),
                    MsgButtons::YesNo, MsgIcon::Exclamation, GetText(Text::Error), 1);
    // No is the default: a run without anyone to answer never goes on with other data.
    return answer == MsgResult::Yes ? ServerChoice::WorkLocally : ServerChoice::End;
}

// Client `number` of a data directory on a server, read into the state: its schema must be
// there, as a client's file must be in a folder, and its row in the directory.
bool loadClientFromServer(Database& directory, int number) {
    Database client;
    return client.open(ClientDatabaseLocation(state().DataPath, ClientDatabaseName(number))) &&
           LoadClientIntoState(directory, number);
}

// The current client of a data directory on a server; the sample client when the setting's
// client is not there, which then becomes the setting, as in a folder.
StartupResult resolveClientOnServer() {
    ProgramState& s = state();
    Database directory;
    if (!OpenDatabaseOrReport(directory, CurrentDirectoryDatabase()))
        return StartupResult::EndProgram;
    if (s.MandNr > 0 && !loadClientFromServer(directory, s.MandNr)) {
        showMissing(ClientDatabaseLocation(s.DataPath, ClientDatabaseName(s.MandNr)).displayName());
        SaveSetting(kAppInvoice, s.installationSection, QStringLiteral("MandNr"),
                    QStringLiteral("1"));
        s.MandNr = 1;
        if (!loadClientFromServer(directory, 1)) {
            showMissing(ClientDatabaseLocation(s.DataPath, ClientDatabaseName(1)).displayName());
            return StartupResult::EndProgram;
        }
        ShowMessage(GetText(Text::LoadingSampleDB), MsgButtons::Ok, MsgIcon::Information,
                    GetText(Text::Information));
    }
    DetermineCurrentAccountingFile(directory);
    ShowMessage(ReadAccountingFile(s.currentAccountingFile).message);
    return StartupResult::Continue;
}

}  // namespace

void SetStartDirectory(const QString& startDirectory) {
    ProgramState& s = state();
    s.startDirectory = QDir::cleanPath(startDirectory);
    s.localDirectory =
        IsInstalledProgramFolder(s.startDirectory) ? UserProgramFolder() : s.startDirectory;
    s.installationSection = InstallationSection(s.startDirectory);
}

void ReadLanguageSetting() {
    SetLanguage(leadingNumber(installationSetting(QStringLiteral("Sprache"), QStringLiteral("0"))));
}

void UseDataLocationForThisRun(const QString& location) {
    dataLocationOfThisRun() = location;
}

StartupResult ResolveDataAndClient() {
    ProgramState& s = state();
    const QString& thisRun = dataLocationOfThisRun();
    s.DataPath = thisRun.isEmpty()
                     ? installationSetting(QStringLiteral("DataPath"), defaultDataPath())
                     : thisRun;
    if (!DatabaseLocation::isServerUri(s.DataPath))
        s.DataPath = QDir::cleanPath(s.DataPath);
    s.MandNr = leadingNumber(installationSetting(QStringLiteral("MandNr"), QStringLiteral("1")));

    if (s.Sprache == 1)
        copyEnglishSeed(s.startDirectory, "emptyeng.mdb", "empty.mdb");
    if (DatabaseLocation::isServerUri(s.DataPath)) {
        switch (chooseServer(s.DataPath)) {
            case ServerChoice::Reachable:
                return resolveClientOnServer();
            case ServerChoice::WorkLocally:
                s.DataPath = defaultDataPath();
                break;
            case ServerChoice::End:
                return StartupResult::EndProgram;
        }
    }

    fillUserFolder(s.DataPath);
    if (!dataDirectoryReachable(s.DataPath)) {
        // The stored setting stays: the share may be back at the next start.
        ShowMessage(GetText(Text::DataDirectoryCannotAccessed) + s.DataPath + "\n\n" +
                        GetText(Text::SettingDataDirectory) + defaultDataPath(),
                    MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Error));
        s.DataPath = defaultDataPath();
        fillUserFolder(s.DataPath);
    }
    if (s.Sprache == 1) {
        copyEnglishSeed(s.DataPath, "mandeng.mdb", "Mand.mdb");
        copyEnglishSeed(s.DataPath, "mand_1eng.mdb", "Mand_1.mdb");
    }

    const QString directoryPath = ResolveFileName(s.DataPath, "Mand.mdb");
    if (!QFileInfo::exists(directoryPath)) {
        showMissing(directoryPath);
        return StartupResult::EndProgram;
    }

    const QString clientPath = ResolveFileName(s.DataPath, ClientDatabaseName(s.MandNr));
    if (!QFileInfo(clientPath).isFile()) {
        showMissing(clientPath);
        SaveSetting(kAppInvoice, s.installationSection, QStringLiteral("MandNr"),
                    QStringLiteral("1"));
        s.MandNr = 1;
        const QString samplePath = ResolveFileName(s.DataPath, "Mand_1.mdb");
        if (!QFileInfo(samplePath).isFile()) {
            showMissing(samplePath);
            return StartupResult::EndProgram;
        }
        ShowMessage(GetText(Text::LoadingSampleDB), MsgButtons::Ok, MsgIcon::Information,
                    GetText(Text::Information));
    }

    if (s.MandNr > 0) {
        Database directory;
        if (!OpenDatabaseOrReport(directory, DatabaseLocation::file(directoryPath)))
            return StartupResult::EndProgram;
        if (LoadClientIntoState(directory, s.MandNr)) {
            DetermineCurrentAccountingFile(directory);
            ShowMessage(ReadAccountingFile(s.currentAccountingFile).message);
        }
    }
    return StartupResult::Continue;
}

bool UpgradeDirectoryStructure() {
    Database directory;
    if (!directory.open(CurrentDirectoryDatabase()))
        return true;
    const QString refusal = DirectoryUpgradeRefusal(directory);
    if (!refusal.isEmpty()) {
        ShowMessage(refusal, MsgButtons::Ok, MsgIcon::Exclamation, GetText(Text::Error));
        return false;
    }
    if (!UpgradeDirectoryDatabase(directory)) {
        ShowMessage(directory.path() + "\n" + directory.errorText(), MsgButtons::Ok,
                    MsgIcon::Critical, GetText(Text::Error));
    }
    return true;
}

void InstallDocumentGenerator() {
    SetDocumentGenerator(GenerateDocument);
}
