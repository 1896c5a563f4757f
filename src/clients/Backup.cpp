#include "clients/Backup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "clients/ClientFileCheck.h"
#include "clients/ServerBackup.h"
#include "clients/Sessions.h"
#include "core/CursorGuard.h"
#include "core/DateText.h"
#include "core/FileHelpers.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/SettingsStore.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "store/FileCopy.h"
#include "store/Schema.h"

namespace {

constexpr int kBackedUpClientText = 490;
constexpr int kRestoreReplacesText = 491;

bool onServer() {
    return DatabaseLocation::isServerUri(state().DataPath);
}

const char* const kLayoutFiles[] = {"Artikel.grd", "Kunden.grd"};

// The part of a kept copy's name that marks it as the state before a restore.
const QString kBeforeRestore = QStringLiteral("-before-restore-");

QString templateFolderName() {
    return QStringLiteral("Mand_%1.tpl").arg(state().MandNr);
}

bool isLayoutFile(const QString& name) {
    for (const char* layout : kLayoutFiles) {
        if (name.compare(QLatin1String(layout), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The files of the data directory that a backup holds, by their names in the backup.
QStringList backedUpFiles() {
    QStringList files{QStringLiteral("Mand.mdb"), state().DBName};
    for (const char* name : kLayoutFiles)
        files << QString::fromLatin1(name);
    return files;
}

BackupOutcome backupFailed(const CopyResult& result) {
    BackupOutcome outcome;
    if (result.error == CopyError::PermissionDenied || result.error == CopyError::PathNotFound)
        outcome.message = {GetText(Text::WriteError75PathFile) + "\n\n" + result.detail,
                           MsgIcon::None, GetText(Text::Error)};
    else
        outcome.message = {GetText(Text::ErrorWhenTryingCopyFile) + "\n\n" + result.detail,
                           MsgIcon::Exclamation, GetText(Text::Error)};
    return outcome;
}

BackupOutcome backupRefused(const QString& text) {
    BackupOutcome outcome;
    outcome.message = {text, MsgIcon::Critical, GetText(Text::Error)};
    return outcome;
}

QString comparablePath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    QString cleaned = QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    return cleaned.toLower();
}

QString reasonOf(const CopyResult& result) {
    return result.error == CopyError::SourceMissing ? GetText(Text::MissingDBFile) : result.detail;
}

// "Mand_1.mdb" in the data directory becomes "Mand_1-before-restore-<stamp>.mdb" beside it.
QString keptName(const QString& path, const QString& stamp) {
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + kBeforeRestore + stamp +
                               (suffix.isEmpty() ? QString() : '.' + suffix));
}

// Backup and restore never follow a symbolic link: through one, a copy would read files from
// outside the client's data into it, or write over a file elsewhere that the link points to.
// Every path a run reads or writes, and every entry of both template folders, is looked at
// before anything is copied; links whose target is missing count as well.
QStringList linksAmong(const QStringList& paths, const QStringList& templateFolders) {
    QStringList links;
    for (const QString& path : paths) {
        if (QFileInfo(path).isSymLink())
            links << path;
    }
    for (const QString& folder : templateFolders) {
        if (QFileInfo(folder).isSymLink()) {
            links << folder;
            continue;
        }
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (entry.isSymLink())
                links << entry.filePath();
        }
    }
    links.removeDuplicates();
    return links;
}

struct DatabaseSource {
    QString source;  // in the backup folder
    QString target;  // in the data directory
    QList<TableDef> tables;
};

QString checkedSource(const DatabaseSource& db) {
    if (!QFileInfo(db.source).isFile())
        return db.source + ": " + GetText(Text::MissingDBFile);
    const DatabaseCheck check = Database::checkFile(DatabaseLocation::file(db.source), db.tables);
    return check.passed ? QString() : db.source + ": " + check.detail;
}

// One restore run: the copies kept of the files it replaces, and what it reports.
class RestoreRun {
public:
    explicit RestoreRun(RestoreOutcome& outcome)
        : outcome_(outcome),
          stamp_(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))) {}

    // Copies a live file to its kept name before it is replaced; where there is no file
    // there is nothing to keep. False (with the reason under `source`) when the copy failed.
    bool keep(const QString& live, const QString& keptPath, const QString& source) {
        if (!QFileInfo(live).isFile())
            return true;
        const CopyResult result = CopyFileConsistently(live, keptPath);
        if (!result.ok()) {
            outcome_.notRestored << source + ": " + result.detail;
            return false;
        }
        kept_.insert(live, keptPath);
        outcome_.keptCopies << keptPath;
        return true;
    }
    QString keptPathOf(const QString& live) const { return keptName(live, stamp_); }
    QString keptCopyOf(const QString& live) const { return kept_.value(live); }

    // A restore that replaced nothing, or replaced everything, needs none of the copies.
    void dropCopies(const QString& keptFolder) {
        for (const QString& copy : std::as_const(outcome_.keptCopies))
            QFile::remove(copy);
        if (!keptFolder.isEmpty())
            QDir().rmdir(keptFolder);
        outcome_.keptCopies.clear();
        kept_.clear();
    }

private:
    RestoreOutcome& outcome_;
    QString stamp_;
    QHash<QString, QString> kept_;
};

}  // namespace

QString BackupStartDirectory() {
    const QString last =
        GetSetting(kAppInvoice, state().installationSection, QStringLiteral("BackupPath"));
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QDir::homePath();
}

// The backup holds the current client only: its message says which, and where it went.
BackupOutcome backupDone(const QDir& target) {
    const ProgramState& s = state();
    QDir::setCurrent(s.startDirectory);
    SaveSetting(kAppInvoice, s.installationSection, QStringLiteral("BackupPath"),
                QDir::cleanPath(target.absolutePath()));
    BackupOutcome outcome;
    outcome.done = true;
    outcome.message = {GetText(Text::DataHasBeenSaved) + QStringLiteral("\n\n") +
                           GetText(kBackedUpClientText)
                               .arg(QString::number(s.MandNr), s.clientName,
                                    QDir::toNativeSeparators(target.absolutePath())),
                       MsgIcon::Information, GetText(Text::Information)};
    return outcome;
}

BackupOutcome backUpServerClient(const QDir& target) {
    ServerBackupOutcome outcome;
    {
        BusyCursor hourglass;
        outcome = BackUpServerClient(state().DataPath, state().MandNr, target.path());
    }
    if (!outcome.done)
        return backupFailed({CopyError::Other, outcome.error});
    return backupDone(target);
}

BackupOutcome BackUpClientFiles(const QString& targetPath) {
    const QDir target(targetPath);
    if (onServer())
        return backUpServerClient(target);
    BusyCursor hourglass;
    const ProgramState& s = state();
    const QString sourceFolder = TemplateFolder(s.MandNr);
    const QString targetFolder = ResolveFileName(target.path(), templateFolderName());
    QStringList paths;
    for (const QString& name : backedUpFiles())
        paths << ResolveFileName(s.DataPath, name) << target.filePath(name);
    const QStringList links = linksAmong(paths, {sourceFolder, targetFolder});
    if (!links.isEmpty())
        return backupRefused(GetText(Text::FilesNeverCopiedThroughSymbolic) + "\n\n" +
                             links.join('\n') + "\n\n" +
                             GetText(Text::NothingBackedUpEarlierBackup));
    // A damaged database copied over an earlier backup would leave no good copy at all. A
    // missing file is left to the copy to report.
    QList<CheckedFile> checked = CheckCurrentClientFiles();
    checked.removeIf([](const CheckedFile& file) { return !QFileInfo(file.path).isFile(); });
    const QString damaged = DamagedFilesText(checked);
    if (!damaged.isEmpty())
        return backupRefused(GetText(Text::DamagedDatabaseFilePleaseRestore) + "\n\n" + damaged +
                             "\n\n" + GetText(Text::NothingBackedUpEarlierBackup));
    for (const QString& name : backedUpFiles()) {
        const QString source = ResolveFileName(s.DataPath, name);
        // A list layout is written when a list is first arranged; without one there is
        // nothing of it to keep.
        if (isLayoutFile(name) && !QFileInfo(source).isFile())
            continue;
        const CopyResult result = CopyFileConsistently(source, target.filePath(name));
        if (!result.ok())
            return backupFailed(result);
    }
    if (!QDir().mkpath(targetFolder))
        return backupFailed({CopyError::PathNotFound, targetFolder});
    const QStringList templates = QDir(sourceFolder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : templates) {
        const CopyResult result = CopyFileConsistently(QDir(sourceFolder).filePath(name),
                                                       QDir(targetFolder).filePath(name));
        if (!result.ok())
            return backupFailed(result);
    }
    return backupDone(target);
}

RestoreOutcome RestoreClientFiles(const QString& backupFolder) {
    const ProgramState& s = state();
    if (onServer())
        return RestoreServerClient(s.DataPath, s.MandNr, s.DBName, backupFolder);
    RestoreOutcome outcome;
    const QList<DatabaseSource> databases{
        {ResolveFileName(backupFolder, QStringLiteral("Mand.mdb")),
         ResolveFileName(s.DataPath, QStringLiteral("Mand.mdb")), Schema::directoryTables()},
        {ResolveFileName(backupFolder, s.DBName), ResolveFileName(s.DataPath, s.DBName),
         Schema::clientTables()},
    };
    const QString sourceFolder = ResolveFileName(backupFolder, templateFolderName());
    const QString targetFolder = TemplateFolder(s.MandNr);
    RestoreRun run(outcome);
    const QString keptFolder = run.keptPathOf(targetFolder);

    // Nothing is looked into, let alone copied, through a link.
    QStringList paths{keptFolder};
    for (const DatabaseSource& db : databases)
        paths << db.source << db.target << run.keptPathOf(db.target);
    for (const QString& link : linksAmong(paths, {sourceFolder, targetFolder}))
        outcome.notRestored << link + ": " + GetText(Text::SymbolicLinkNotFollowed);
    if (!outcome.notRestored.isEmpty())
        return outcome;

    // Every source is checked before anything is replaced: a backup holding a text file or
    // a foreign or damaged database must leave the live data as it is.
    for (const DatabaseSource& db : databases) {
        const QString problem = checkedSource(db);
        if (!problem.isEmpty())
            outcome.notRestored << problem;
    }
    if (!QFileInfo(sourceFolder).isDir())
        outcome.notRestored << sourceFolder + ": " + GetText(Text::MissingDBFile);
    else if (!QDir().mkpath(targetFolder))
        outcome.notRestored << targetFolder + ": " + GetText(Text::CouldNotCreateDirectory);
    if (!outcome.notRestored.isEmpty())
        return outcome;

    bool keptAll = true;
    for (const DatabaseSource& db : databases)
        keptAll = keptAll && run.keep(db.target, run.keptPathOf(db.target), db.source);
    if (!keptAll) {
        run.dropCopies({});
        return outcome;
    }

    // The databases refer to each other (the client's row, its templates): both come from
    // the backup or neither does. Each copy itself is all or nothing (SQLite's backup), and
    // written in place under SQLite's locks, so windows that hold a database open read the
    // restored data.
    qsizetype copied = 0;
    for (; copied < databases.size(); ++copied) {
        const DatabaseSource& db = databases[copied];
        const CopyResult result = CopyFileConsistently(db.source, db.target);
        if (!result.ok()) {
            outcome.notRestored << db.source + ": " + reasonOf(result);
            break;
        }
    }
    if (copied < databases.size()) {
        // Put back the databases restored before the one that failed.
        for (qsizetype i = 0; i < copied; ++i) {
            const DatabaseSource& db = databases[i];
            const QString kept = run.keptCopyOf(db.target);
            if (!kept.isEmpty() && CopyFileConsistently(kept, db.target).ok())
                outcome.notRestored << db.source;
            else
                outcome.restored << db.target;
        }
        // Those after it were not tried, and the templates follow only restored databases.
        for (qsizetype i = copied + 1; i < databases.size(); ++i)
            outcome.notRestored << databases[i].source;
        outcome.notRestored << sourceFolder;
        return outcome;
    }
    for (const DatabaseSource& db : databases)
        outcome.restored << db.target;

    for (const QString& name : QDir(sourceFolder).entryList(QDir::Files, QDir::Name)) {
        const QString source = QDir(sourceFolder).filePath(name);
        const QString target = ResolveFileName(targetFolder, name);
        if (QFileInfo(target).isFile())
            QDir().mkpath(keptFolder);
        if (!run.keep(target, QDir(keptFolder).filePath(QFileInfo(target).fileName()), source))
            continue;
        const CopyResult result = CopyFileConsistently(source, target);
        if (result.ok())
            outcome.restored << target;
        else
            outcome.notRestored << source + ": " + reasonOf(result);
    }
    QDir().rmdir(keptFolder);  // when no template was replaced
    if (outcome.complete())
        run.dropCopies(keptFolder);
    return outcome;
}

RestorePlan PlanRestore(const QString& chosenFile) {
    const ProgramState& s = state();
    RestorePlan plan;
    const QString path = QDir::fromNativeSeparators(chosenFile);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 1)
        return plan;  // a file in the root of a volume is no backup folder
    const QString folder = path.left(slash);
    const QString fileName = path.mid(slash + 1);

    if (comparablePath(folder) == comparablePath(s.DataPath)) {
        plan.refusal = {GetText(Text::NotBackupFile), MsgIcon::None, GetText(Text::Error)};
        return plan;
    }
    // A restore replaces what other workstations are working with.
    {
        Database directory;
        const QString inUse = directory.open(CurrentDirectoryDatabase())
                                  ? ClientInUseElsewhere(directory, s.MandNr)
                                  : QString();
        if (!inUse.isEmpty()) {
            plan.refusal = {inUse, MsgIcon::Exclamation, GetText(Text::Error)};
            return plan;
        }
    }
    plan.proceed = true;
    plan.folder = folder;
    // The question says what is lost: the client's whole data, for a backup of that date.
    // On a server the client is always there to be replaced.
    if (onServer() || FileNameExists(s.DataPath, fileName)) {
        const QDateTime made = QFileInfo(path).lastModified();
        const QString replaced =
            GetText(kRestoreReplacesText)
                .arg(TodayText(made.date(), s.locale) + made.toString(QStringLiteral(" HH:mm")),
                     QString::number(s.MandNr), s.clientName);
        plan.question = GetText(Text::FileAlreadyExisting) + ". " + replaced + "\n\n" +
                        GetText(Text::DoYouWantOverwrite);
    }
    return plan;
}

UserMessage RestoreReport(const RestoreOutcome& outcome) {
    if (outcome.complete())
        return {GetText(Text::DataHasBeenRestored), MsgIcon::Information,
                GetText(Text::Information)};
    QString report = GetText(Text::FollowingFilesCouldNotRestored) + "\n\n" +
                     outcome.notRestored.join('\n') + "\n\n";
    if (outcome.restored.isEmpty())
        report += GetText(Text::NothingRestoredDataUnchanged);
    else
        report += GetText(Text::TheseFilesWereRestored) + "\n" + outcome.restored.join('\n');
    if (!outcome.keptCopies.isEmpty())
        report += "\n\n" + GetText(Text::ReplacedFilesHaveBeenKept) + "\n" +
                  outcome.keptCopies.join('\n');
    return {report, MsgIcon::Exclamation, GetText(Text::Error)};
}
