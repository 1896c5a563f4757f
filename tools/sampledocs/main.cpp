// Adds the sample client's documents to its seed database:
//   sampledocs de|en CLIENT.mdb DOCUMENTS.tsv
// Each line of DOCUMENTS.tsv (see its head) becomes a document saved through DokSpeichern, as
// the entry form saves it: its lines are made from the items by the line rule and computed
// (CalcSteuer), its total is the sum of its lines, and the stock moves as the client keeps it.
// Documents are numbered in file order so that the last gets the client's last document
// number (LetzteDokumentNr of the directory seed); "posted" marks an invoice as posted. Any
// failure stops with a message and exit code 1.

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "core/ProgramState.h"
#include "documents/DocumentSave.h"
#include "documents/DocumentTypes.h"
#include "documents/ItemLine.h"
#include "documents/LineCalculation.h"
#include "documents/LineList.h"
#include "documents/PostingStatus.h"
#include "masterdata/AddressRecord.h"
#include "masterdata/AddressTakeOver.h"
#include "store/SchemaSetup.h"

namespace {

// The sample client's last document number and stock switch (data/seed/directory_*.sql).
constexpr int kLastNumber = 1000;
constexpr int kStockKeeping = 2;

int fail(const QString& message) {
    std::fprintf(stderr, "sampledocs: %s\n", qUtf8Printable(message));
    return 1;
}

// The sample templates of each type, German and English.
QString templateFor(const QString& type, bool english) {
    static const QHash<QString, std::pair<const char*, const char*>> names = {
        {QStringLiteral("OFFER"), {"Offerte", "Offer"}},
        {QStringLiteral("ORDCONF"), {"Auftragsbestätigung", "Order confirmation"}},
        {QStringLiteral("BILLOFDEL"), {"Lieferschein", "Delivery note"}},
        {QStringLiteral("INVOICE"), {"Rechnung", "Invoice"}},
        {QStringLiteral("CREDNOTE"), {"Gutschrift", "Credit note"}},
        {QStringLiteral("PAYMREM"), {"Zahlungserinnerung", "Payment reminder"}},
        {QStringLiteral("ORDER"), {"Bestellung", "Purchase order"}},
    };
    const auto found = names.constFind(type);
    if (found == names.cend())
        return {};
    return QString::fromUtf8(english ? found->second : found->first);
}

void fillAddress(DocumentHeader& header, const DocumentAddressBlock& b, bool delivery) {
    (delivery ? header.KdNrL : header.KdNr) = b.KundenNr;
    (delivery ? header.AnredeL : header.Anrede) = b.AdressAnrede;
    (delivery ? header.VornameL : header.Vorname) = b.Vorname;
    (delivery ? header.NameL : header.Name) = b.Name;
    (delivery ? header.VornameNameL : header.VornameName) = b.NameVorname;
    (delivery ? header.FirmaL : header.Firma) = b.Firma;
    (delivery ? header.StrasseL : header.Strasse) = b.Strasse;
    (delivery ? header.Strasse2L : header.Strasse2) = b.Strasse2;
    (delivery ? header.PLZOrtL : header.PLZOrt) = b.PLZOrt;
    (delivery ? header.LandL : header.Land) = b.Land;
}

struct Sample {
    QStringList fields;  // the line's nine fields
    int number = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || (args[1] != "de" && args[1] != "en"))
        return fail("usage: sampledocs de|en CLIENT.mdb DOCUMENTS.tsv");
    const bool english = args[1] == "en";
    SetLanguage(english ? 1 : 0);
    state().MandNr = 1;
    state().LagerBuchhaltung = kStockKeeping;
    state().locale.decimalSeparator = QStringLiteral(".");
    state().locale.thousandsSeparator = QStringLiteral("'");
    state().locale.dateOrder = QStringLiteral("DMY");
    state().locale.dateSeparator = QStringLiteral(".");

    QFile file(args[3]);
    if (!file.open(QIODevice::ReadOnly))
        return fail("cannot read " + args[3]);
    QList<QStringList> samples;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        QStringList fields = line.split('\t');
        if (fields.size() != 9)
            return fail("not nine fields: " + line);
        samples.append(fields);
    }

    Database client;
    if (!client.open(args[2]))
        return fail(client.errorText());
    // The last document number goes to a directory database of its own, thrown away: the
    // directory seed already holds it.
    QTemporaryDir scratch;
    Database directory;
    if (!scratch.isValid() || !directory.create(scratch.filePath(QStringLiteral("Mand.mdb"))) ||
        !CreateDirectorySchema(directory) ||
        !directory.exec(QStringLiteral("INSERT INTO Mandat (Nr) VALUES (1)")))
        return fail("scratch directory: " + directory.errorText());

    int number = kLastNumber - int(samples.size());
    // A reminder reminds of the address's latest invoice before it.
    QHash<QString, int> lastInvoiceOf;
    for (const QStringList& f : samples) {
        ++number;
        const QString type = f[1];
        DocumentHeader header;
        header.DokNr = QString::number(number);
        header.DokTyp = type;
        header.DokBezeichnung = templateFor(type, english);
        if (header.DokBezeichnung.isEmpty())
            return fail("unknown type " + type);
        header.DokDat = header.LiefDat = QDate::fromString(f[0], Qt::ISODate);
        const std::optional<AddressRecord> billing = LoadAddressByNumber(client, f[2]);
        const std::optional<AddressRecord> delivery =
            LoadAddressByNumber(client, f[3].isEmpty() ? f[2] : f[3]);
        if (!header.DokDat.isValid() || !billing || !delivery)
            return fail("bad date or address: " + f.join(' '));
        fillAddress(header, AddressBlockFor(*billing), false);
        fillAddress(header, AddressBlockFor(*delivery), true);
        header.Zahlung = billing->Konditionen;
        header.DebiKto = billing->DebiKto;
        header.Versandart = english ? QStringLiteral("Priority mail") : QStringLiteral("A-Post");
        header.uZeichen = english ? QStringLiteral("JS") : QStringLiteral("HM");
        header.iBestellung = f[5];
        header.Bemerkung = english ? f[7] : f[6];
        if (type == DocumentType::PaymentReminder && lastInvoiceOf.contains(f[2]))
            header.RechnungNr = QString::number(lastInvoiceOf.value(f[2]));
        if (type == DocumentType::Invoice)
            lastInvoiceOf.insert(f[2], number);

        LineContext context;
        context.salesArea = billing->ABCKunde;
        context.priceLevel = billing->VPcode;
        context.discount = billing->PositionenRabatt;
        context.typeCode = type;
        LineList lines;
        for (const QString& entry : f[8].split(' ', Qt::SkipEmptyParts)) {
            const QStringList parts = entry.split('x');
            QSqlQuery item = client.query(
                QStringLiteral("SELECT * FROM Artikel WHERE ArtikelNr = ?"), {parts.value(0)});
            if (parts.size() != 2 || !item.next())
                return fail("bad line " + entry);
            const int row = lines.appendRow(NewItemLine(item.record(), context, client));
            lines.setCell(row, LineColumn::Menge, parts[1]);
            CalcSteuer(lines, row, context, client);
        }
        const DocumentSaveOutcome outcome =
            DokSpeichern(client, directory, header, lines, SaveMode::New);
        if (!outcome.saved())
            return fail(header.DokNr + ": " + outcome.message.text);
        if (f[4] == QLatin1String("posted") &&
            !client.exec(QStringLiteral("UPDATE HEAD SET Status = ? WHERE DokNr = ?"),
                         {PostedStatusWord(), number}))
            return fail(client.errorText());
    }
    return 0;
}
