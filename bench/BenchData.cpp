/*
 * Generates benchmark rows from seeded QRandomGenerator instances, so every run writes the same
 * addresses, items and sales lines. GenerateAddresses and GenerateItems each fill one table inside
 * a single transaction through one BulkStatement. GeneratedSalesLines keeps its statement open
 * across add calls until finish. UseSampleDataOnServer switches this run's data location only
 * after the copy succeeds. ProcessorSeconds reads the process CPU clock for the timings.
 */
#include "BenchData.h"

#include <QRandomGenerator>
#include <QStringList>
#include <ctime>

#include "app/Startup.h"
#include "clients/DataCopy.h"
#include "store/BulkStatement.h"
#include "store/SqlNames.h"

namespace {
const QStringList kTowns{"Zürich",  "Bern", "Basel",   "Genève",     "Luzern",
                         "München", "Wien", "Graz",    "Winterthur", "St. Gallen",
                         "Lugano",  "Köln", "Hamburg", "Salzburg"};
const QStringList kNames{"Meier",     "Müller",     "Huber",   "Keller",  "Weber",
                         "Schneider", "Fischer",    "Brunner", "Baumann", "Gerber",
                         "Frei",      "Zimmermann", "Moser",   "Wyss"};
const QStringList kFirms{"AG", "GmbH", "& Co", "Handel", "Treuhand", "Bau", "Informatik", "Garage"};
}  // namespace

void GenerateAddresses(Database& db, int count) {
    QRandomGenerator random(42);
    Transaction tx(db);
    BulkStatement insert(
        db, QStringLiteral("INSERT INTO Adressen (KundenNr, Firma, Name, Vorname, Strasse, PLZ, "
                           "Ort, Land, Telefon1, eMail, VPcode, Bearbeitung, Mutation, Memo, %1) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ' ', ?, ?, '1', ?, ?, ?, 'C')")
                .arg(SqlName(QStringLiteral("ABC-Kunde"))));
    QVariantList values;
    for (int i = 0; i < count; ++i) {
        values.clear();
        // The name is drawn once and used for both Firma and Name, for example "Meier Bau" and
        // "Meier".
        const QString name = kNames.at(random.bounded(kNames.size()));
        const QString town = kTowns.at(random.bounded(kTowns.size()));
        values << QString::number(100000 + i);
        values << name + ' ' + kFirms.at(random.bounded(kFirms.size()));
        values << name;
        values << QStringLiteral("Vorname%1").arg(i % 97);
        values << QStringLiteral("Bahnhofstrasse %1").arg(i % 200);
        values << QStringLiteral("CH-%1").arg(1000 + random.bounded(8000));
        values << town;
        // bounded(low, high) excludes high, so the number always has seven digits, from 1000000 to
        // 9999998.
        values << QStringLiteral("044 %1").arg(random.bounded(1000000, 9999999));
        values << QStringLiteral("info%1@example.ch").arg(i);
        // Days stop at 28, so every month gives a valid dd.mm.yyyy date, with years 2000 to 2025.
        // The same date fills both Bearbeitung and Mutation.
        const QString date = QStringLiteral("%1.%2.%3")
                                 .arg(1 + random.bounded(28), 2, 10, QChar('0'))
                                 .arg(1 + random.bounded(12), 2, 10, QChar('0'))
                                 .arg(2000 + random.bounded(26));
        values << date;
        values << date;
        values << QStringLiteral("Notiz %1").arg(i);
        insert.run(values);
    }
    insert.finish();
    tx.commit();
}

void GenerateItems(Database& db, int count) {
    // Values bind to the eleven placeholders in order, so Lagerbestand gets stock, Reserviert
    // 0..19, Verkauft target and BonusProzent target - stock.
    QRandomGenerator random(7);
    Transaction tx(db);
    BulkStatement insert(
        db, QStringLiteral(
                "INSERT INTO Artikel (ArtikelNr, BezeichnungD1, BezeichnungD2, Lagerort, "
                "LagerVerbuchung, MengenEinheitD, Lagerbestand, Reserviert, Verkauft, "
                "BonusProzent, VP1, VP2, ErtragsKonto, Kostenstelle, MwstCode, EPaktuell, EPmix, "
                "BezeichnungF1, %1) VALUES (?, ?, ?, 'Hauptlager', -1, 'Stk', ?, ?, ?, ?, ?, ?, "
                "'3000', 10, 'MW81', ?, ?, '1021', -1)")
                .arg(SqlName(QStringLiteral("Rabattgewähren"))));
    QVariantList values;
    for (int i = 0; i < count; ++i) {
        values.clear();
        const double stock = random.bounded(200);
        const double target = random.bounded(100);
        // The price is a multiple of 10000 from 10000 to 20000000, so the 9/10 and 1/2 shares
        // divide exactly: a draw of 4 gives 50000, 45000 and 25000.
        const qint64 price = 10000 * (1 + random.bounded(2000));
        values << QStringLiteral("A%1").arg(100000 + i);
        values << (QStringLiteral("%1 Artikel %2")
                       .arg(kNames.at(random.bounded(kNames.size())))
                       .arg(i));
        values << QStringLiteral("Ausführung %1").arg(i % 13);
        values << stock;
        values << double(random.bounded(20));
        values << target;
        values << target - stock;
        values << price;
        values << price * 9 / 10;
        values << price / 2;
        values << price / 2;
        insert.run(values);
    }
    insert.finish();
    tx.commit();
}

bool UseSampleDataOnServer(const QString& server, const QString& dataDirectory, QString* error) {
    const DataCopyOutcome copied = CopyDataDirectory(dataDirectory, server);
    // The data location stays unchanged when the copy fails. error is written without a check, so
    // it must not be null.
    if (!copied.copied) {
        *error = copied.error;
        return false;
    }
    UseDataLocationForThisRun(server);
    return true;
}

GeneratedSalesLines::GeneratedSalesLines(Database& db, int items, bool someWithoutCost)
    : line_(db, QStringLiteral("INSERT INTO POSI (DokNr, ArtNr, ArtBez1, Menge, Mengeneinheit, "
                               "o_anz, VP, Rabatt, EP, Marge, BetragMitMwSt) "
                               "VALUES (?, ?, ?, ?, 'Stk', ?, ?, ?, ?, ?, ?)")),
      items_(items),
      someWithoutCost_(someWithoutCost) {}

bool GeneratedSalesLines::add(QRandomGenerator& random, int document) {
    // items_ must be positive. The draw 0..items_-1 maps to A100000 onward, the numbering
    // GenerateItems uses.
    const int number = int(random.bounded(items_));
    const qint64 price = 10000 * (1 + random.bounded(500));
    const double discount = random.bounded(4) == 0 ? 10 : 0;
    const double quantity = 1 + random.bounded(20);
    // The && skips the fifth draw when someWithoutCost_ is false, so the same seed yields
    // different lines with and without it.
    const bool withoutCost = someWithoutCost_ && random.bounded(3) == 0;
    // Bound in order: o_anz gets the price and VP gets the discounted price. Price 50000 with 10 %
    // discount gives VP 45000, EP 25000 and Marge 30000 (0 without cost). The qint64 cast
    // truncates the gross amount.
    return line_.run({document, QStringLiteral("A%1").arg(100000 + number),
                      QStringLiteral("Artikel %1").arg(number), quantity, price,
                      qint64(price * (100 - discount) / 100), discount, price / 2,
                      withoutCost ? qint64(0) : price * 6 / 10, qint64(price * quantity * 1.081)});
}

bool GeneratedSalesLines::finish() {
    return line_.finish();
}

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // tv_sec 3 and tv_nsec 250000000 give 3.25.
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
