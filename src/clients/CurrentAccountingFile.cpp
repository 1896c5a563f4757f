#include "clients/CurrentAccountingFile.h"

#include <QDir>
#include <QFileInfo>

#include "clients/AccountingData.h"
#include "core/CursorGuard.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "store/DataLocations.h"

namespace {

QString damagedFileMessage(const QString& path) {
    return GetText(Text::AccountingFileDamagedCannotRead) + "\n" + QDir::toNativeSeparators(path);
}

// A file that ends before its counts are used up, or holds an item that cannot be read: what
// came before stays usable, but the user must know that the lists are not complete.
QString incompleteFileMessage(const QString& path, const AccountingData& read,
                              const QString& reason) {
    const bool nothingListed =
        read.Accounts.isEmpty() && read.TaxCodes.isEmpty() && read.CostCentres.isEmpty();
    return (nothingListed ? damagedFileMessage(path)
                          : GetText(Text::AccountingFileIncompleteDamagedOnly) + "\n" +
                                QDir::toNativeSeparators(path)) +
           "\n\n" + reason;
}

// The accounting directory without one trailing separator (a path typed as "C:\Bilanzo\").
QString accountingDirectory() {
    QString directory = state().accountingDirectory();
    if (directory.size() > 1 &&
        (directory.endsWith(QLatin1Char('/')) || directory.endsWith(QLatin1Char('\\'))))
        directory.chop(1);
    return directory;
}

}  // namespace

QString DetermineCurrentAccountingFile(Database& directoryDb) {
    QString file;
    QSqlQuery query = directoryDb.query(
        QStringLiteral("SELECT Mandant_ID, BilanzoFile, Bis_Datum FROM BilanzoFiles "
                       "WHERE Mandant_ID = ? ORDER BY Bis_Datum"),
        {state().MandNr});
    // Bis_Datum is ISO text, so the last row is the latest fiscal year.
    while (query.isActive() && query.next())
        file = query.value(1).toString();
    state().currentAccountingFile = file;
    return file;
}

QString DetermineCurrentAccountingFile() {
    Database db;
    if (!db.open(CurrentDirectoryDatabase())) {
        state().currentAccountingFile.clear();
        return {};
    }
    return DetermineCurrentAccountingFile(db);
}

QString AccountingFilePath(const QString& fileName) {
    const QString directory = accountingDirectory();
    if (directory.isEmpty() || fileName.trimmed().isEmpty())
        return {};
    return ResolveFileName(directory, fileName.trimmed());
}

AccountingFileRead ReadAccountingFile(const QString& fileName) {
    BusyCursor busy;
    // What is read replaces the record as a whole: a client without a file, or a short file,
    // must not show the accounts or cost centres of the file read before.
    AccountingData data;
    AccountingFileRead outcome;
    const QString path = AccountingFilePath(fileName);
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        const CompanyFileReadResult read = readCompanyFile(path, data);
        outcome.status = read.status;
        if (outcome.status == CompanyFileStatus::Malformed) {
            ClearAccountingData();
            outcome.message = {damagedFileMessage(path), MsgIcon::Critical, GetText(Text::Error)};
            return outcome;
        }
        if (outcome.status == CompanyFileStatus::Failed) {
            outcome.message = {incompleteFileMessage(path, data, read.errorText),
                               MsgIcon::Exclamation, GetText(Text::Error)};
        }
        if (outcome.status == CompanyFileStatus::Ok)
            data.completeFile = path;
    }
    accountingData() = data;
    return outcome;
}

UserMessage ReadCurrentAccountingFile() {
    return ReadAccountingFile(DetermineCurrentAccountingFile()).message;
}
