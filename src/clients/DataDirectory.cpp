#include "clients/DataDirectory.h"

#include <QDir>
#include <QFileInfo>

#include "clients/ClientRecords.h"
#include "clients/ClientRow.h"
#include "clients/CopyMessages.h"
#include "clients/DataCopy.h"
#include "clients/TemplateCopy.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/SettingsStore.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/FileCopy.h"

namespace {

// Copies `name` from the old to the new folder when the new one lacks it. A file the old
// folder lacks is passed over. Returns false with the message of a failed copy in `failure`.
bool copyWhenMissing(const QString& oldPath, const QString& newPath, const QString& name,
                     bool* copied, UserMessage* failure) {
    *copied = false;
    if (FileNameExists(newPath, name))
        return true;
    const CopyResult result =
        CopyFileConsistently(ResolveFileName(oldPath, name), QDir(newPath).filePath(name));
    if (result.error == CopyError::SourceMissing)
        return true;
    if (!result.ok()) {
        *failure = CopyFailureMessage(result, newPath);
        return false;
    }
    *copied = true;
    return true;
}

QList<int> clientNumbers(const QString& dataPath) {
    Database directory;
    if (!directory.open(ResolveFileName(dataPath, "Mand.mdb")))
        return {};
    return ClientNumbers(directory);
}

void saveDataPathSetting(const QString& location) {
    SaveSetting(kAppInvoice, state().installationSection, QStringLiteral("DataPath"), location);
    SaveSetting(kAppInvoice, QStringLiteral("Broadcast"), QStringLiteral("DataPath"), location);
}

// Whether client `number` has its database at `location` (a file, or a schema of a server).
bool clientDatabaseThere(const QString& location, int number) {
    Database client;
    return client.open(ClientDatabaseLocation(location, ClientDatabaseName(number)));
}

QString withoutTrailingSeparator(QString path) {
    while (path.size() > 1 && (path.endsWith('/') || path.endsWith('\\')))
        path.chop(1);
    return path;
}

}  // namespace

MoveOutcome MoveDataDirectory(const QString& chosenPath, bool created) {
    ProgramState& s = state();
    const QString oldPath = s.DataPath;
    const QString newPath = withoutTrailingSeparator(QDir::cleanPath(chosenPath));
    bool clientDataCopied = false;
    MoveOutcome outcome;
    const auto failed = [&outcome](const UserMessage& message) {
        outcome.messages.append(message);
        return outcome;
    };

    if (DatabaseLocation::isServerUri(oldPath)) {
        // A server's databases and files are no files to copy one by one: the whole data
        // directory comes into a folder that holds none yet.
        if (!FileNameExists(newPath, "Mand.mdb")) {
            const DataCopyOutcome copied = CopyDataDirectory(oldPath, newPath);
            if (!copied.copied)
                return failed({GetText(Text::DataDirectoryNotCopied) + "\n" + copied.error,
                               MsgIcon::Critical, GetText(Text::Error)});
            // Each client's template folder, as a move between folders leaves it.
            for (int number : clientNumbers(newPath))
                QDir(newPath).mkpath(TemplateFolderName(number));
            clientDataCopied = true;
        }
    } else {
        for (const char* name : {"Mand.mdb", "Mand_1.mdb", "Artikel.grd", "Kunden.grd"}) {
            bool copied = false;
            UserMessage failure;
            if (!copyWhenMissing(oldPath, newPath, QString::fromLatin1(name), &copied, &failure))
                return failed(failure);
            if (copied && QString::fromLatin1(name).endsWith(".mdb") &&
                qstrcmp(name, "Mand.mdb") != 0)
                clientDataCopied = true;
        }
        for (int number : clientNumbers(oldPath)) {
            bool copied = false;
            UserMessage failure;
            if (!copyWhenMissing(oldPath, newPath, QStringLiteral("Mand_%1.mdb").arg(number),
                                 &copied, &failure))
                return failed(failure);
            clientDataCopied = clientDataCopied || copied;
            CopyTemplates(number, number, oldPath, newPath);
        }
    }

    // The settings follow only once the new folder holds everything: a move that stopped half
    // way must not send the next start to an incomplete folder.
    if (FileNameExists(newPath, "Mand.mdb"))
        saveDataPathSetting(newPath);
    s.DataPath = newPath;

    outcome.result = MoveOutcome::Result::Moved;
    const auto tell = [&outcome](int text) {
        outcome.messages.append({GetText(text), MsgIcon::Information, GetText(Text::Information)});
    };
    if (created) {
        tell(617);
        if (clientDataCopied)
            tell(619);
    } else if (clientDataCopied) {
        tell(618);
    }
    return outcome;
}

bool SwitchDataDirectory(const QString& location, QString* error, UserMessage* accountingNotice) {
    Database directory;
    if (!directory.open(DirectoryDatabaseLocation(location))) {
        *error = directory.errorText();
        return false;
    }
    const auto there = [&](int number) {
        return number > 0 && LoadClientRecord(directory, number).Nr == number &&
               clientDatabaseThere(location, number);
    };
    ProgramState& s = state();
    const int number = there(s.MandNr) ? s.MandNr : 1;
    if (!there(number)) {
        *error = ClientDatabaseLocation(location, ClientDatabaseName(number)).displayName() + ' ' +
                 GetText(Text::MissingDBFile);
        return false;
    }
    // The client's files are brought to its working copy from the new data directory.
    s.DataPath = location;
    const UserMessage notice = MakeClientCurrent(directory, number);
    if (accountingNotice)
        *accountingNotice = notice;
    saveDataPathSetting(location);
    return true;
}
