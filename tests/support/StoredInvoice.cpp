/*
 * Saves a fixed invoice through the program's own document saving, so tests get a document stored
 * as the program stores one.
 */
#include "support/StoredInvoice.h"

#include <QDate>

#include "documents/DocumentSave.h"
#include "documents/DocumentTypes.h"
#include "documents/LineColumns.h"
#include "support/SampleInstallation.h"

using namespace LineColumn;

QString StoreSampleInvoice(SampleInstallation& sample, const QString& templateName) {
    DocumentHeader header;
    header.DokNr = QStringLiteral("5001");
    header.DokDat = QDate(2026, 3, 5);
    header.DokTyp = DocumentType::Invoice;
    header.DokBezeichnung = templateName;
    header.KdNr = QStringLiteral("1001");
    header.Name = QStringLiteral("Muster");
    LineList lines;
    // Two lines, items 2001 and 2002, each 2 x 10 = 20. The other cells of each line stay empty.
    for (const char* item : {"2001", "2002"}) {
        QStringList cells(Count);
        cells[ArtNr] = QString::fromLatin1(item);
        cells[Bezeichnung1] = QStringLiteral("Item ") + cells[ArtNr];
        cells[Menge] = QStringLiteral("2");
        cells[VP] = cells[Einzelpreis] = cells[Preis] = QStringLiteral("10");
        cells[Betrag] = QStringLiteral("20");
        lines.appendRow(cells);
    }
    // SaveMode::New can give a number other than the proposed 5001; the returned number is the one
    // the save reports.
    const DocumentSaveOutcome saved =
        DokSpeichern(sample.client, sample.directory, header, lines, SaveMode::New);
    return saved.saved() ? QString::number(saved.number) : QString();
}
