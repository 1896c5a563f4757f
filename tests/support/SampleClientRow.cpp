/*
 * Builds the fixed client record that tests use as the seller's name and address; every other
 * field keeps ClientRow's defaults.
 */
#include "support/SampleClientRow.h"

ClientRow SampleClientRow() {
    ClientRow row;
    row.Nr = 1;
    row.Name = QStringLiteral("Muster Handels AG");
    row.Anschrift = QStringLiteral("Bahnhofstrasse 12");
    row.PLZ = QStringLiteral("CH-8001");
    row.Ort = QStringLiteral("Zürich");
    row.Land = QStringLiteral("Schweiz");
    return row;
}
