// Four workstations saving into one client at the same moment: each of four processes saves
// 250 invoices through the entry form's own save (new invoices, changes of its own stored ones,
// deletions), whose lines move the stock of 20 shared items. Afterwards the stored documents
// and stocks are checked against what every workstation believes it saved: no number stored
// twice, no document lost or changed, every item's stock as the stored documents book it.
// Run: build/bench/bench_workstations [LOCATION]
// LOCATION is a data directory folder or a server "postgresql://[user@]host[:port]/database";
// without it a fresh copy of the sample data directory is used, and a server without a client
// directory gets one copied there from it. The last line reads
// `workstations 4 x 250 saves: S s, duplicates D, lost L, stock mismatches M`.

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "accounting/StockSwitch.h"
#include "clients/CurrentClient.h"
#include "clients/DataCopy.h"
#include "core/ProgramState.h"
#include "documents/DocumentNumber.h"
#include "documents/DocumentSave.h"
#include "documents/DocumentTypes.h"
#include "documents/ItemLine.h"
#include "documents/LineCalculation.h"
#include "documents/StockMovement.h"
#include "documents/StoredDocument.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kWorkers = 4;
constexpr int kSaves = 250;
constexpr int kItems = 20;
// High enough that no save floors a stock at 0, which would make the stock differ from the
// sum of the documents by design.
constexpr double kStartStock = 1e6;
// A save that stays busy this many times in a row is given up and counted as failed.
constexpr int kAttempts = 20;
constexpr int kNumberTaken = 1398;
constexpr int kClient = 1;

QString itemNumber(int i) {
    return QStringLiteral("WS-%1").arg(i, 2, 10, QChar('0'));
}

LineContext lineContext() {
    LineContext context;
    context.salesArea = QStringLiteral("C");
    context.typeCode = DocumentType::Invoice;
    return context;
}

QList<StockLine> stockLinesOf(const LineList& lines) {
    QList<StockLine> result;
    for (int row = 0; row < lines.rows(); ++row)
        result.append({lines.cell(row, LineColumn::ArtNr), lines.number(row, LineColumn::Menge)});
    return result;
}

bool sameLines(const QList<StockLine>& a, const QList<StockLine>& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].item != b[i].item || std::abs(a[i].quantity - b[i].quantity) > 1e-9)
            return false;
    return true;
}

// Makes client `kClient` of the data directory current, as the program's start does.
bool openClient(const QString& location, Database& directory, Database& client, QString* error) {
    state().DataPath = location;
    if (!directory.open(CurrentDirectoryDatabase()) || !LoadClientIntoState(directory, kClient)) {
        *error = directory.errorText().isEmpty() ? QStringLiteral("client 1 has no row")
                                                 : directory.errorText();
        return false;
    }
    if (!client.open(CurrentClientDatabase())) {
        *error = client.errorText();
        return false;
    }
    return true;
}

// ---- one workstation ------------------------------------------------------------------------

struct Tally {
    int created = 0;
    int edited = 0;
    int deleted = 0;
    int busy = 0;         // saves that waited past the busy timeout and were clicked again
    int numberTaken = 0;  // new invoices whose number another workstation had stored first
    int failed = 0;
    QStringList failures;
};

class Workstation {
public:
    Workstation(int id, Database& directory, Database& client)
        : id_(id), random_(1000 + id), directory_(directory), client_(client) {
        // The entry form reads the last number when it opens and proposes from its memory.
        lastNumber_ = ReadLastDocumentNumber(directory_, kClient);
    }

    bool readItems(QString* error) {
        for (int i = 0; i < kItems; ++i) {
            QSqlQuery q = client_.query(QStringLiteral("SELECT * FROM Artikel WHERE ArtikelNr = ?"),
                                        {itemNumber(i)});
            if (!q.next()) {
                *error =
                    QStringLiteral("item %1 missing: %2").arg(itemNumber(i), client_.errorText());
                return false;
            }
            items_.append(q.record());
        }
        return true;
    }

    void run() {
        for (int i = 0; i < kSaves; ++i) {
            const int roll = int(random_.bounded(10));
            if (kept_.isEmpty() || roll < 5)
                saveNew();
            else if (roll < 8)
                edit(pickKept());
            else
                remove(pickKept());
        }
    }

    QJsonObject result() const {
        QJsonObject kept;
        for (auto it = kept_.cbegin(); it != kept_.cend(); ++it) {
            QJsonArray lines;
            for (const StockLine& line : it.value())
                lines.append(QJsonArray{line.item, line.quantity});
            kept.insert(QString::number(it.key()), lines);
        }
        return {{"kept", kept},
                {"created", tally_.created},
                {"edited", tally_.edited},
                {"deleted", tally_.deleted},
                {"busy", tally_.busy},
                {"numberTaken", tally_.numberTaken},
                {"failed", tally_.failed},
                {"failures", QJsonArray::fromStringList(tally_.failures)}};
    }

private:
    int pickKept() { return kept_.keys().at(int(random_.bounded(qsizetype(kept_.size())))); }

    void appendLine(LineList& lines) {
        const LineContext context = lineContext();
        const QSqlRecord& item = items_.at(int(random_.bounded(kItems)));
        const int row = lines.appendRow(NewItemLine(item, context, client_));
        lines.setCell(row, LineColumn::Menge, QString::number(1 + random_.bounded(9)));
        CalcSteuer(lines, row, context, client_);
    }

    void fail(const QString& what) {
        ++tally_.failed;
        tally_.failures.append(what);
    }

    // The user clicks Save again after the busy message. The connection keeps the fault of
    // its last failed statement, which is the one that failed the save.
    bool busyAgain(int& tries) {
        if (client_.fault() != DatabaseFault::Busy || ++tries >= kAttempts)
            return false;
        ++tally_.busy;
        return true;
    }

    void saveNew() {
        LineList lines;
        const int count = 1 + int(random_.bounded(4));
        for (int i = 0; i < count; ++i)
            appendLine(lines);
        DocumentHeader header;
        header.DokTyp = DocumentType::Invoice;
        header.DokDat = header.LiefDat = QDate::currentDate();
        header.KdNr = QStringLiteral("1001");
        header.Firma = QStringLiteral("Schreinerei Keller AG");
        header.Bemerkung = QStringLiteral("workstation %1").arg(id_);
        int number = ProposedDocumentNumber(lastNumber_).number.toInt();
        int busyTries = 0;
        for (;;) {
            header.DokNr = QString::number(number);
            const DocumentSaveOutcome outcome =
                DokSpeichern(client_, directory_, header, lines, SaveMode::New);
            if (outcome.saved()) {
                lastNumber_ = outcome.lastNumber;
                kept_.insert(outcome.number, stockLinesOf(lines));
                ++tally_.created;
                return;
            }
            if (outcome.status == DocumentSaveOutcome::Status::Refused &&
                outcome.messageText == kNumberTaken) {
                // Another workstation stored the number first: the user types the next one.
                ++tally_.numberTaken;
                ++number;
                continue;
            }
            if (outcome.status != DocumentSaveOutcome::Status::Failed || !busyAgain(busyTries)) {
                fail(QStringLiteral("new invoice %1 not saved: %2")
                         .arg(number)
                         .arg(outcome.message.text));
                return;
            }
        }
    }

    // Opens a stored invoice from the list, changes a quantity and perhaps adds or removes a
    // line, and saves it again.
    void edit(int number) {
        const std::optional<StoredDocument> stored =
            LoadStoredDocument(client_, number, StoredDocumentUse::Edit);
        if (!stored) {
            fail(QStringLiteral("invoice %1 not found for change: %2")
                     .arg(number)
                     .arg(client_.errorText()));
            return;
        }
        LineList lines;
        for (const QStringList& row : stored->lines)
            lines.appendRow(row);
        const LineContext context = lineContext();
        const int row = int(random_.bounded(lines.rows()));
        lines.setCell(row, LineColumn::Menge, QString::number(1 + random_.bounded(9)));
        CalcSteuer(lines, row, context, client_);
        const int change = int(random_.bounded(3));
        if (change == 0)
            appendLine(lines);
        else if (change == 1 && lines.rows() > 1)
            lines.removeLine(int(random_.bounded(lines.rows())));
        DocumentHeader header = stored->header;
        DocumentSaveOptions options;
        options.storedNumber = number;
        for (int busyTries = 0;;) {
            const DocumentSaveOutcome outcome =
                DokSpeichern(client_, directory_, header, lines, SaveMode::Existing, options);
            if (outcome.saved()) {
                kept_.insert(number, stockLinesOf(lines));
                ++tally_.edited;
                return;
            }
            if (outcome.status != DocumentSaveOutcome::Status::Failed || !busyAgain(busyTries)) {
                fail(QStringLiteral("invoice %1 not changed: %2")
                         .arg(number)
                         .arg(outcome.message.text));
                return;
            }
        }
    }

    void remove(int number) {
        for (int busyTries = 0;;) {
            if (DeleteStoredDocument(client_, number).deleted) {
                kept_.remove(number);
                ++tally_.deleted;
                return;
            }
            if (!busyAgain(busyTries)) {
                fail(QStringLiteral("invoice %1 not deleted: %2")
                         .arg(number)
                         .arg(client_.errorText()));
                return;
            }
        }
    }

    const int id_;
    QRandomGenerator random_;
    Database& directory_;
    Database& client_;
    QString lastNumber_;
    QList<QSqlRecord> items_;
    QMap<int, QList<StockLine>> kept_;
    Tally tally_;
};

bool writeJson(const QString& path, const QJsonObject& object) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(QJsonDocument(object).toJson(QJsonDocument::Compact)) >= 0 && file.commit();
}

// The worker: prepares, says "ready", waits for the parent's go on stdin, saves, and writes
// what it kept to `resultPath`.
int runWorker(int id, const QString& location, const QString& resultPath) {
    TestEnvironment env;
    ScriptedDialogs dialogs;
    Database directory;
    Database client;
    QString error;
    std::unique_ptr<Workstation> station;
    if (openClient(location, directory, client, &error)) {
        station = std::make_unique<Workstation>(id, directory, client);
        if (!station->readItems(&error))
            station.reset();
    }
    if (!station) {
        std::fprintf(stderr, "workstation %d: %s\n", id, qPrintable(error));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    char go[16];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;
    const std::clock_t start = std::clock();
    station->run();
    QJsonObject result = station->result();
    result.insert("processorSeconds", double(std::clock() - start) / CLOCKS_PER_SEC);
    return writeJson(resultPath, result) ? 0 : 1;
}

// ---- the parent -----------------------------------------------------------------------------

// Client 1 keeps stock, and its items WS-00.. keep stock with enough on hand.
bool prepareClient(Database& directory, Database& client, QString* error) {
    if (state().LagerBuchhaltung <= 0 &&
        !WriteStockSwitch(directory, kClient, StockSwitch::Silent)) {
        *error = directory.errorText();
        return false;
    }
    for (int i = 0; i < kItems; ++i) {
        const QVariant there = client.scalar(
            QStringLiteral("SELECT count(*) FROM Artikel WHERE ArtikelNr = ?"), {itemNumber(i)});
        if (there.toInt() > 0)
            continue;
        if (!there.isValid() ||
            !client.exec(QStringLiteral("INSERT INTO Artikel (ArtikelNr, BezeichnungD1, MwstCode, "
                                        "VP1, EPaktuell, EPmix, LagerVerbuchung, Lagerbestand, "
                                        "Verkauft) VALUES (?, ?, 'MW81', ?, ?, ?, -1, ?, 10)"),
                         {itemNumber(i), QStringLiteral("Lagerartikel %1").arg(i),
                          qlonglong(100000 + 2500 * i), qlonglong(60000 + 1500 * i),
                          qlonglong(60000 + 1500 * i), kStartStock})) {
            *error = client.errorText();
            return false;
        }
    }
    return true;
}

// A server without a client directory gets the sample data directory copied there.
bool prepareLocation(const QString& location, TestEnvironment& env, QString* error) {
    if (!DatabaseLocation::isServerUri(location))
        return true;
    Database directory;
    if (directory.open(DirectoryDatabaseLocation(location)))
        return true;
    if (directory.fault() != DatabaseFault::Missing) {
        *error = directory.errorText();
        return false;
    }
    env.installProgram();
    const DataCopyOutcome copy = CopyDataDirectory(env.dataDirectory(), location);
    if (!copy.copied) {
        *error = copy.error;
        return false;
    }
    std::printf("copied the sample data directory to %s\n", qPrintable(location));
    return true;
}

QVariant itemStock(Database& client, const QString& item) {
    return client.scalar(QStringLiteral("SELECT Lagerbestand FROM Artikel WHERE ArtikelNr = ?"),
                         {item});
}

struct Snapshot {
    QSet<int> numbers;
    QHash<QString, double> stock;
};

bool takeSnapshot(Database& client, Snapshot& snapshot) {
    QSqlQuery numbers = client.query(QStringLiteral("SELECT DokNr FROM HEAD"));
    while (numbers.next())
        snapshot.numbers.insert(numbers.value(0).toInt());
    bool read = numbers.isActive();
    for (int i = 0; i < kItems; ++i) {
        const QVariant stock = itemStock(client, itemNumber(i));
        read = read && stock.isValid();
        snapshot.stock.insert(itemNumber(i), stock.toDouble());
    }
    return read;
}

struct Findings {
    int duplicates = 0;
    int lost = 0;
    int unexpected = 0;  // stored documents of this run that no workstation kept
    int mismatches = 0;
    bool read = true;
};

// What the workstations kept, number by number, how many kept each number, how many saves
// they gave up, and the processor time their saving took.
struct Reports {
    QMap<int, QList<StockLine>> kept;
    QHash<int, int> keepers;
    int failed = 0;
    double processorSeconds = 0;
};

Findings check(Database& client, const Snapshot& before, const Reports& reports) {
    Findings found;
    QHash<int, int> stored;
    QSqlQuery heads = client.query(QStringLiteral("SELECT DokNr FROM HEAD"));
    while (heads.next())
        ++stored[heads.value(0).toInt()];
    QSet<int> lineNumbers;
    QSqlQuery lines = client.query(QStringLiteral("SELECT DISTINCT DokNr FROM POSI"));
    while (lines.next())
        lineNumbers.insert(lines.value(0).toInt());
    found.read = heads.isActive() && lines.isActive();

    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (it.value() > 1 || reports.keepers.value(it.key()) > 1)
            ++found.duplicates;
    for (auto it = reports.kept.cbegin(); it != reports.kept.cend(); ++it) {
        bool ok = false;
        const QList<StockLine> now = StoredStockLines(client, it.key(), &ok);
        found.read = found.read && ok;
        if (!stored.contains(it.key()) || !sameLines(now, it.value()))
            ++found.lost;
    }
    QSet<int> thisRun = lineNumbers;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        thisRun.insert(it.key());
    thisRun.subtract(before.numbers);
    for (int number : std::as_const(thisRun))
        if (!reports.kept.contains(number))
            ++found.unexpected;

    // The stock as the program books it: each stored document of this run moves its lines'
    // items by its type's direction.
    QHash<QString, double> expected = before.stock;
    for (int number : std::as_const(thisRun)) {
        const std::optional<QString> type = ReadStoredDocumentType(client, number);
        bool ok = false;
        const QList<StockLine> documentLines = StoredStockLines(client, number, &ok);
        found.read = found.read && ok && type.has_value();
        const int direction = type ? StockDirection(*type, StockEvent::Save) : 0;
        for (const StockLine& line : documentLines)
            expected[line.item] += direction * line.quantity;
    }
    for (auto it = before.stock.cbegin(); it != before.stock.cend(); ++it) {
        const QVariant now = itemStock(client, it.key());
        found.read = found.read && now.isValid();
        if (std::abs(now.toDouble() - expected.value(it.key())) > 1e-6)
            ++found.mismatches;
    }
    return found;
}

bool readResult(const QString& path, int id, Reports& reports) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject result = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject kept = result.value("kept").toObject();
    for (auto it = kept.constBegin(); it != kept.constEnd(); ++it) {
        QList<StockLine> lines;
        for (const QJsonValue& line : it.value().toArray())
            lines.append({line[0].toString(), line[1].toDouble()});
        const int number = it.key().toInt();
        reports.kept.insert(number, lines);
        ++reports.keepers[number];
    }
    reports.failed += result.value("failed").toInt();
    reports.processorSeconds += result.value("processorSeconds").toDouble();
    std::printf(
        "workstation %d: %d new, %d changed, %d deleted, %d kept; %d busy clicked again, "
        "%d numbers taken by another, %d failed\n",
        id, result.value("created").toInt(), result.value("edited").toInt(),
        result.value("deleted").toInt(), int(kept.size()), result.value("busy").toInt(),
        result.value("numberTaken").toInt(), result.value("failed").toInt());
    for (const QJsonValue& failure : result.value("failures").toArray())
        std::printf("  %s\n", qPrintable(failure.toString()));
    return result.contains("kept");
}

// Starts the workers, lets them save at the same moment and returns the seconds they took;
// negative when one could not start or failed.
double runWorkers(const QString& location, const QString& resultFolder) {
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int id = 1; id <= kWorkers; ++id) {
        auto worker = std::make_unique<QProcess>();
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker->start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--worker"), QString::number(id), location,
                       QDir(resultFolder).filePath(QStringLiteral("worker%1.json").arg(id))});
        workers.push_back(std::move(worker));
    }
    for (auto& worker : workers) {
        while (!worker->canReadLine())
            if (!worker->waitForReadyRead(120000))
                return -1;
        if (worker->readLine().trimmed() != "ready")
            return -1;
    }
    QElapsedTimer timer;
    timer.start();
    // QProcess buffers what is written until its events run: each go is sent at once, or the
    // workers would start one after the other.
    for (auto& worker : workers) {
        worker->write("go\n");
        worker->waitForBytesWritten();
    }
    bool ok = true;
    for (auto& worker : workers) {
        ok = worker->waitForFinished(-1) && worker->exitStatus() == QProcess::NormalExit &&
             worker->exitCode() == 0 && ok;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    return ok ? seconds : -1;
}

int runBenchmark(const QString& givenLocation) {
    TestEnvironment env;
    ScriptedDialogs dialogs;
    QString location = givenLocation;
    if (location.isEmpty()) {
        env.installProgram();
        location = env.dataDirectory();
    }
    QString error;
    Database directory;
    Database client;
    Snapshot before;
    if (!prepareLocation(location, env, &error) ||
        !openClient(location, directory, client, &error) ||
        !prepareClient(directory, client, &error)) {
        std::fprintf(stderr, "preparing %s failed: %s\n", qPrintable(location), qPrintable(error));
        return 1;
    }
    if (!takeSnapshot(client, before)) {
        std::fprintf(stderr, "reading the client failed: %s\n", qPrintable(client.errorText()));
        return 1;
    }
    std::printf("%s, client %d: %lld documents stored before\n", qPrintable(location), kClient,
                qlonglong(before.numbers.size()));

    const double seconds = runWorkers(location, env.root());
    if (seconds < 0) {
        std::fprintf(stderr, "a workstation failed\n");
        return 1;
    }
    Reports reports;
    for (int id = 1; id <= kWorkers; ++id) {
        if (!readResult(QDir(env.root()).filePath(QStringLiteral("worker%1.json").arg(id)), id,
                        reports)) {
            std::fprintf(stderr, "workstation %d left no result\n", id);
            return 1;
        }
    }
    const Findings found = check(client, before, reports);
    if (!found.read) {
        std::fprintf(stderr, "reading the client failed: %s\n", qPrintable(client.errorText()));
        return 1;
    }
    std::printf("%d documents kept, %d stored documents no workstation kept, %d saves failed\n",
                int(reports.kept.size()), found.unexpected, reports.failed);
    // On a shared machine the wall clock mostly measures the wait for a core.
    std::printf("processor time of the workstations: %.1f s\n", reports.processorSeconds);
    std::printf("workstations %d x %d saves: %.1f s, duplicates %d, lost %d, stock mismatches %d\n",
                kWorkers, kSaves, seconds, found.duplicates, found.lost, found.mismatches);
    return found.duplicates == 0 && found.lost == 0 && found.mismatches == 0 &&
                   found.unexpected == 0 && reports.failed == 0
               ? 0
               : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args.at(1) == QLatin1String("--worker"))
        return runWorker(args.at(2).toInt(), args.at(3), args.at(4));
    if (args.size() > 2) {
        std::fprintf(stderr, "usage: bench_workstations [LOCATION]\n");
        return 2;
    }
    return runBenchmark(args.size() == 2 ? args.at(1) : QString());
}
