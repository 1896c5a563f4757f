#include <QtTest>

#include <QProcess>
#include <QRandomGenerator>
#include <csignal>

#include "core/ProgramState.h"
#include "documents/DocumentSave.h"
#include "documents/DocumentTypes.h"
#include "store/DataLocations.h"
#include "store/Database.h"
#include "support/SampleInstallation.h"

// The program is killed while it saves and changes stored invoices: after every kill the
// stock of the item still equals its starting stock less what the stored invoices hold. On a
// file SQLite's journal takes the torn change back; on the server the dead workstation's
// connection goes with it and the server rolls its open change back.

namespace {

constexpr double kStartStock = 1000000;
const char* const kChildFlag = "--save-loop";

void setOneLine(LineList& lines, double quantity) {
    lines.clear();
    QStringList cells(LineColumn::Count);
    cells[LineColumn::ArtNr] = QStringLiteral("A1");
    cells[LineColumn::Menge] = QString::number(quantity);
    lines.appendRow(cells);
}

// The child: stores new invoices and changes stored ones for ever, until it is killed.
int saveForEver(const QString& dataPath) {
    ScriptedDialogs dialogs;
    state().MandNr = 1;
    state().LagerBuchhaltung = 1;
    Database client;
    Database directory;
    if (!client.open(ClientDatabaseLocation(dataPath, QStringLiteral("Mand_1.mdb"))) ||
        !directory.open(DirectoryDatabaseLocation(dataPath)))
        return 2;
    QRandomGenerator random(QRandomGenerator::global()->generate());
    const int first =
        qMax(5000, client.scalar(QStringLiteral("SELECT max(DokNr) FROM HEAD")).toInt() + 1);
    for (int number = first;; ++number) {
        DocumentHeader header;
        header.DokNr = QString::number(number);
        header.DokTyp = DocumentType::Invoice;
        LineList lines;
        setOneLine(lines, random.bounded(1, 10));
        DokSpeichern(client, directory, header, lines, SaveMode::New);
        for (int change = 0; change < 3; ++change) {
            DocumentHeader stored;
            stored.DokNr = QString::number(5000 + random.bounded(number - 5000 + 1));
            stored.DokTyp = DocumentType::Invoice;
            setOneLine(lines, random.bounded(1, 10));
            DokSpeichern(client, directory, stored, lines, SaveMode::Existing);
        }
    }
}

}  // namespace

class StockCrashTest : public QObject {
    Q_OBJECT

private slots:
    void killedWhileSavingLeavesStockAsStored() {
        SampleInstallation sample;
        {
            Database& client = sample.client;
            QVERIFY(
                client.exec("INSERT INTO Artikel (ArtikelNr, Lagerbestand, Verkauft) "
                            "VALUES ('A1', ?, 0)",
                            {kStartStock}));
        }
        for (int round = 0; round < 12; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kChildFlag), state().DataPath});
            QVERIFY(child.waitForStarted());
            QTest::qWait(150 + QRandomGenerator::global()->bounded(250));
            QCOMPARE(child.state(), QProcess::Running);  // it saves until it is killed
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished());

            Database client;
            QVERIFY(client.open(CurrentClientDatabase()));
            QVERIFY(client.quickCheck().passed);
            const double stored =
                client.scalar("SELECT coalesce(sum(Menge), 0) FROM POSI WHERE ArtNr = 'A1'")
                    .toDouble();
            const double stock =
                client.scalar("SELECT Lagerbestand FROM Artikel WHERE ArtikelNr = 'A1'").toDouble();
            QCOMPARE(stock, kStartStock - stored);
            QVERIFY(client.scalar("SELECT count(*) FROM HEAD").toInt() > round);
        }
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], kChildFlag) == 0) {
        QCoreApplication app(argc, argv);
        return saveForEver(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    StockCrashTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stockcrash.moc"
