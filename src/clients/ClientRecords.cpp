#include "clients/ClientRecords.h"
#include "clients/Sessions.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "clients/AccountingData.h"
#include "clients/ClientPayment.h"
#include "clients/CurrentAccountingFile.h"
#include "clients/CurrentClient.h"
#include "clients/DataCopy.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/SettingsStore.h"
#include "store/DataLocations.h"
#include "store/FileCopy.h"

namespace {

// A client number that was given before and deleted keeps its files in the data directory.
// Before a new client takes the number they are renamed, so that nothing of the old client is
// overwritten or mixed into the new one. Returns the new names.
QStringList keepFilesOfEarlierClient(int clientNumber) {
    QStringList kept;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString dataPath = state().DataPath;
    const QString base = QStringLiteral("Mand_%1").arg(clientNumber);
    for (const QString& extension : {QStringLiteral(".mdb"), QStringLiteral(".tpl")}) {
        const QString existing = ResolveFileName(dataPath, base + extension);
        if (!QFileInfo::exists(existing))
            continue;
        const QString keptName =
            QDir(dataPath).filePath(base + QStringLiteral("-deleted-") + stamp + extension);
        if (QFile::rename(existing, keptName) || QDir().rename(existing, keptName))
            kept << keptName;
    }
    return kept;
}

// The client's row with its assigned files and template registrations, as one change.
bool deleteClientRows(Database& directoryDb, int clientNumber) {
    Transaction tx(directoryDb);
    if (!tx.active())
        return false;
    if (!DeleteClientRow(directoryDb, clientNumber))
        return false;
    for (const QString& sql : {QStringLiteral("DELETE FROM BilanzoFiles WHERE Mandant_ID = ?"),
                               QStringLiteral("DELETE FROM DokVorlagen WHERE MandNr = ?")}) {
        if (!directoryDb.exec(sql, {clientNumber}))
            return false;
    }
    return tx.commit();
}

QString copyErrorText(const CopyResult& result) {
    return GetText(Text::ErrorWhenTryingCopyFile) + QStringLiteral("\n") + result.detail;
}

}  // namespace

int NextClientNumber(Database& directoryDb) {
    const QList<int> numbers = ClientNumbers(directoryDb);
    return (numbers.isEmpty() ? 0 : numbers.last()) + 1;
}

QString ClientDatabaseName(int clientNumber) {
    return QStringLiteral("Mand_%1.mdb").arg(clientNumber);
}

QString BaseDataSettingKey(int clientNumber) {
    return QStringLiteral("%1 BaseDataEntered").arg(clientNumber);
}

ClientRecord LoadClientRecord(Database& directoryDb, int clientNumber) {
    return ReadClientRow(directoryDb, clientNumber).value_or(ClientRecord());
}

QList<AssignedAccountingFile> AssignedAccountingFiles(Database& directoryDb, int clientNumber) {
    QList<AssignedAccountingFile> files;
    QSqlQuery q = directoryDb.query(
        QStringLiteral("SELECT rowid, Mandant_ID, BilanzoFile, Von_Datum, Bis_Datum FROM "
                       "BilanzoFiles WHERE Mandant_ID = ? ORDER BY Von_Datum"),
        {clientNumber});
    while (q.next()) {
        files.append({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(),
                      QDate::fromString(q.value(3).toString(), Qt::ISODate),
                      QDate::fromString(q.value(4).toString(), Qt::ISODate)});
    }
    return files;
}

QStringList AccountingSystemFiles(const QString& directory) {
    if (directory.trimmed().isEmpty())
        return {};
    QStringList files;
    const QStringList entries =
        QDir(directory).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : entries) {
        if (name.endsWith(QStringLiteral(".aci"), Qt::CaseInsensitive))
            files << name;
    }
    return files;
}

AccountingFileAssignment AssignAccountingFile(Database& directoryDb, int clientNumber,
                                              const QString& chosenFile) {
    AccountingFileAssignment outcome;
    QString fileName = chosenFile.trimmed();
    if (fileName.isEmpty())
        return outcome;
    // The list shows the company files; their name always ends in "i".
    fileName[fileName.size() - 1] = QLatin1Char('i');
    // A second row of one file would list its fiscal year twice and survive removing the first.
    if (directoryDb
            .scalar(QStringLiteral("SELECT COUNT(*) FROM BilanzoFiles WHERE Mandant_ID = ? AND "
                                   "BilanzoFile = ?"),
                    {clientNumber, fileName})
            .toInt() > 0) {
        outcome.message = {GetText(Text::BilanzoFileAlreadyAssignedClient), MsgIcon::None,
                           GetText(Text::Error)};
        return outcome;
    }
    const AccountingFileRead read = ReadAccountingFile(fileName);
    const CompanyFileStatus status = read.status;
    const QString path = AccountingFilePath(fileName);
    // A file that is there but malformed, cut off or damaged is named as reading it tells.
    if (status != CompanyFileStatus::Ok && QFileInfo(path).isFile()) {
        outcome.message = read.message;
        return outcome;
    }
    const QDate from = accountingData().FiscalYearBegin.toDate();
    const QDate to = accountingData().FiscalYearEnd.toDate();
    if (status != CompanyFileStatus::Ok || !from.isValid() || !to.isValid()) {
        // Without its fiscal year the file could never become the current one.
        outcome.message = {GetText(Text::AccountingFileDamagedCannotRead) + "\n" +
                               QDir::toNativeSeparators(path.isEmpty() ? fileName : path),
                           MsgIcon::Critical, GetText(Text::Error)};
        return outcome;
    }
    outcome.assigned = directoryDb.exec(
        QStringLiteral("INSERT INTO BilanzoFiles (Mandant_ID, BilanzoFile, "
                       "Von_Datum, Bis_Datum) VALUES (?, ?, ?, ?)"),
        {clientNumber, fileName, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    return outcome;
}

bool RemoveAccountingFile(Database& directoryDb, qint64 rowId) {
    return directoryDb.exec(QStringLiteral("DELETE FROM BilanzoFiles WHERE rowid = ?"), {rowId});
}

SaveClientOutcome StoreClientRecord(Database& directoryDb, ClientRecord& record,
                                    ClientRecordMode mode, int highestNumberAtOpening,
                                    int assignedFileCount) {
    SaveClientOutcome outcome;
    auto refuse = [&outcome](int textNumber, QString message, MsgIcon icon) {
        outcome.textNumber = textNumber;
        outcome.message = std::move(message);
        outcome.icon = icon;
        return outcome;
    };
    if (record.Name.trimmed().isEmpty()) {
        outcome.refusedField = &ClientRow::Name;
        return refuse(1347, GetText(Text::MissingDescription), MsgIcon::None);
    }
    if (const PaymentDataCheck payment = CheckPaymentData(record); !payment.ok()) {
        outcome.refusedField = payment.field;
        return refuse(payment.textNumber, GetText(payment.textNumber), MsgIcon::Exclamation);
    }
    record.DBName = ClientDatabaseName(record.Nr);
    if (assignedFileCount == 0) {
        outcome.withoutAccountingFiles = true;
        record.Pfad.clear();
    }

    if (mode == ClientRecordMode::New) {
        // The database file comes first: a client row without its database would be unusable.
        const QString emptySeed = ResolveFileName(state().startDirectory, "empty.mdb");
        if (!QFileInfo::exists(emptySeed))
            return refuse(115, emptySeed + ' ' + GetText(Text::MissingDBFile), MsgIcon::Critical);
        if (DatabaseLocation::isServerUri(state().DataPath)) {
            // On a server the client's database is a new schema with the empty database's rows.
            const QString error =
                CreateClientDatabaseFrom(DatabaseLocation::file(emptySeed),
                                         ClientDatabaseLocation(state().DataPath, record.DBName));
            if (!error.isEmpty())
                return refuse(86, GetText(Text::UnexpectedErrorOccurred) + "\n" + error,
                              MsgIcon::Critical);
        } else {
            outcome.keptFiles = keepFilesOfEarlierClient(record.Nr);
            const CopyResult copied =
                CopyFileConsistently(emptySeed, QDir(state().DataPath).filePath(record.DBName));
            if (!copied.ok())
                return refuse(607, copyErrorText(copied), MsgIcon::Exclamation);
        }
    }

    const bool written =
        mode == ClientRecordMode::New
            ? InsertClientRow(directoryDb, record)
            : WriteClientColumns(
                  directoryDb, record,
                  {&ClientRow::Name, &ClientRow::Pfad, &ClientRow::DBName, &ClientRow::Anschrift,
                   &ClientRow::PLZ, &ClientRow::Ort, &ClientRow::Land, &ClientRow::Kontaktperson,
                   &ClientRow::Telefon, &ClientRow::Fax, &ClientRow::Email, &ClientRow::PaymentIban,
                   &ClientRow::PaymentHolder, &ClientRow::PaymentBank, &ClientRow::PaymentCurrency,
                   &ClientRow::PaymentCode, &ClientRow::VatId, &ClientRow::EInvoice});
    if (!written)
        return refuse(86, GetText(Text::UnexpectedErrorOccurred) + "\n" + directoryDb.errorText(),
                      MsgIcon::Critical);
    outcome.saved = true;

    // The client being saved becomes the current client.
    LoadClientIntoState(directoryDb, record.Nr);

    // A new client starts with the default input values of the client that was the last one
    // added. An edited client keeps its own.
    if (mode == ClientRecordMode::New && ClientNumbers(directoryDb).size() > 1) {
        if (std::optional<ClientRow> source = ReadClientRow(directoryDb, highestNumberAtOpening)) {
            source->Nr = record.Nr;
            WriteClientColumns(directoryDb, *source,
                               {&ClientRow::UnserZeichDefault, &ClientRow::DokTypDefault,
                                &ClientRow::VersandartDefault, &ClientRow::ZahlungsbedDefault});
        }
    }
    return outcome;
}

UserMessage ClientDeletionRefusal(Database& directoryDb) {
    const int number = state().MandNr;
    if (number == 1)
        return {GetText(Text::SampleClientCannotDeleted), MsgIcon::None, QString()};
    const QString inUse = ClientInUseElsewhere(directoryDb, number);
    if (!inUse.isEmpty())
        return {inUse, MsgIcon::Exclamation, GetText(Text::Error)};
    return {};
}

ClientDeletionOutcome DeleteCurrentClientRows(Database& directoryDb) {
    ProgramState& s = state();
    const int number = s.MandNr;
    ClientDeletionOutcome outcome;
    if (!deleteClientRows(directoryDb, number)) {
        // Nothing was deleted: the client stays current and its settings stay.
        outcome.message = {GetText(Text::UnexpectedErrorOccurred) + "\n" + directoryDb.errorText(),
                           MsgIcon::Critical, GetText(Text::Error)};
        return outcome;
    }
    outcome.deleted = true;
    // A file of a deleted client stays in the data directory; on a server its schema, with the
    // files kept there, is set aside under a name of its own, and the working copy of its
    // template folder goes.
    if (DatabaseLocation::isServerUri(s.DataPath)) {
        Database client;
        if (!client.open(CurrentClientDatabase()) || !client.setAsideServerSchema())
            outcome.message = {GetText(Text::UnexpectedErrorOccurred) + "\n" + client.errorText(),
                               MsgIcon::Critical, GetText(Text::Error)};
        QDir(TemplateFolder(number)).removeRecursively();
    }
    DeleteSetting(kAppInvoice, s.installationSection, BaseDataSettingKey(number));
    SaveSetting(kAppInvoice, s.installationSection, QStringLiteral("MandNr"), QStringLiteral("1"));
    // All of client 1's values, not only its path and names: the deleted client's stock and
    // rounding switches must not stay in force.
    LoadClientIntoState(directoryDb, 1);
    return outcome;
}

UserMessage MakeClientCurrent(Database& directoryDb, int clientNumber) {
    if (!LoadClientIntoState(directoryDb, clientNumber))
        return {};
    DetermineCurrentAccountingFile(directoryDb);
    return ReadAccountingFile(state().currentAccountingFile).message;
}

UserMessage StoreCurrentClientAndReadAccounting() {
    SaveSetting(kAppInvoice, state().installationSection, QStringLiteral("MandNr"),
                QString::number(state().MandNr));
    return ReadCurrentAccountingFile();
}
