// Importing 100,000 items: generates an import file of 100,000 item lines (kept in DIR when
// given), imports it into a fresh copy of the sample client with the check pass and the import
// pass, and, as a yardstick, loads the same file with the sqlite3 shell's .import into a table
// of 21 text columns. Then exports the imported items again.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_import [DIR | SERVER]
// With SERVER "postgresql://[user@]host[:port]/database", a database without data of ours, the
// sample data directory is copied there and the items are imported into the server.
//
// With --file PATH it checks and imports that item file instead and reports the lines, the
// faulty lines and the times: for measuring the peak memory of a large or odd file with
// /usr/bin/time -v.

#include <sys/resource.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

#include "BenchData.h"
#include "app/Startup.h"
#include "core/ProgramState.h"
#include "exchange/DataExport.h"
#include "exchange/DataImport.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kItems = 100000;

double childProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool writeImportFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    for (int i = 1; i <= kItems; ++i) {
        chunk += QStringLiteral(
                     "B%1\tBüroartikel %1\tPackung à %2 Stück\tgeliefert in Karton\t"
                     "Stk\tRegal %3\t%4\t10\t50\t%5.4550\t%6.90\t%7.50\tja\t3000\t"
                     "3400\t3410\t10\tMW81\tnein\t1021\tBT-%1\r\n")
                     .arg(i)
                     .arg(i % 50 + 1)
                     .arg(QChar(u'A' + i % 6))
                     .arg(i % 300)
                     .arg(i % 90 + 1)
                     .arg(i % 200 + 2)
                     .arg(i % 180 + 2)
                     .toUtf8();
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return file.error() == QFileDevice::NoError;
}

// The sqlite3 shell's .import of the same file, in seconds; negative when the shell is missing.
double sqliteImportSeconds(const QString& file, const QString& folder) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        return -1;
    QStringList columns;
    for (int c = 1; c <= 21; ++c)
        columns << QStringLiteral("c%1 TEXT").arg(c);
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(shell,
                  {QDir(folder).filePath(QStringLiteral("yardstick.db")),
                   QStringLiteral("CREATE TABLE t (%1);").arg(columns.join(", ")),
                   QStringLiteral(".mode tabs"), QStringLiteral(".import '%1' t").arg(file)});
    process.waitForFinished(-1);
    return process.exitCode() == 0 ? timer.nsecsElapsed() / 1e9 : -1;
}

// Checks and imports the item file at `path`, as the import window does.
int importGivenFile(Database& db, const QString& path) {
    QElapsedTimer timer;
    timer.start();
    const ImportCheck check = CheckImportFile(db, ExchangeKind::Items, path);
    if (!check.ok) {
        std::printf("refused: %s\n", qPrintable(check.error));
        return 0;
    }
    QString error;
    WriteImportErrorFile(ImportErrorFilePath(), ImportErrorLines(check), &error);
    std::printf("%lld lines, %lld faulty, check pass %.2f s\n", qlonglong(check.lines),
                qlonglong(check.faultyLines.size() + check.unlistedFaultyLines),
                timer.nsecsElapsed() / 1e9);
    if (check.faulty())
        return 0;
    const ImportResult result = ImportCheckedFile(db, ExchangeKind::Items, path, check);
    std::printf("imported %d items: %.2f s%s\n", result.imported, timer.nsecsElapsed() / 1e9,
                result.ok ? "" : qPrintable(QStringLiteral(" (failed: %1)").arg(result.error)));
    return result.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ScriptedDialogs dialogs;
    TestEnvironment env;
    env.installProgram();
    const QStringList args = app.arguments();
    const bool onServer = args.size() > 1 && DatabaseLocation::isServerUri(args[1]);
    QString error;
    if (onServer && !UseSampleDataOnServer(args[1], env.dataDirectory(), &error)) {
        std::fprintf(stderr, "copying the sample data failed: %s\n", qPrintable(error));
        return 1;
    }
    ResolveDataAndClient();

    if (args.size() > 2 && args[1] == QLatin1String("--file")) {
        Database db;
        if (!db.open(CurrentClientDatabase())) {
            std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
            return 1;
        }
        return importGivenFile(db, args[2]);
    }

    QTemporaryDir scratch;
    const QString folder = argc > 1 && !onServer ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("items-100000.txt"));
    if (!writeImportFile(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }

    Database db;
    if (!db.open(CurrentClientDatabase())) {
        std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    const double processorStart = ProcessorSeconds();
    const ImportCheck check = CheckImportFile(db, ExchangeKind::Items, path);
    if (!check.ok || check.faulty()) {
        std::fprintf(stderr, "check failed: %s\n", qPrintable(check.error));
        return 1;
    }
    const double checked = timer.nsecsElapsed() / 1e9;
    const ImportResult result = ImportCheckedFile(db, ExchangeKind::Items, path, check);
    const double imported = timer.nsecsElapsed() / 1e9;
    const double importProcessor = ProcessorSeconds() - processorStart;
    if (!result.ok || result.imported != kItems) {
        std::fprintf(stderr, "import failed: %s\n", qPrintable(result.error));
        return 1;
    }

    timer.restart();
    GridExportOptions options;
    options.delimiter = QStringLiteral("\t");
    const QString exportPath = QDir(scratch.path()).filePath(QStringLiteral("export.txt"));
    const bool exported = ExportMasterData(db, ExchangeKind::Items, exportPath, options).ok;
    const double exportSeconds = timer.nsecsElapsed() / 1e9;

    const double childStart = childProcessorSeconds();
    const double yardstick = sqliteImportSeconds(path, scratch.path());
    const double yardstickProcessor = childProcessorSeconds() - childStart;
    const int count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Artikel")).toInt();
    std::printf("export %d items: %.2f s%s\n", count, exportSeconds, exported ? "" : " (failed)");
    if (yardstick >= 0)
        std::printf(
            "sqlite3 .import 100000 items: %.2f s (processor %.2f s); ratio %.1f "
            "(processor %.1f)\n",
            yardstick, yardstickProcessor, imported / yardstick,
            importProcessor / yardstickProcessor);
    else
        std::printf("sqlite3 .import 100000 items: sqlite3 not found\n");
    std::printf("check pass: %.2f s; import processor time %.2f s\n", checked, importProcessor);
    std::printf("import 100000 items: %.2f s\n", imported);
    return 0;
}
