#include "BenchData.h"

#include <QRandomGenerator>
#include <QStringList>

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
    QSqlQuery insert = db.prepare(
        "INSERT INTO Adressen (KundenNr, Firma, Name, Vorname, Strasse, PLZ, Ort, Land, Telefon1, "
        "eMail, VPcode, Bearbeitung, Mutation, Memo, \"ABC-Kunde\") "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ' ', ?, ?, '1', ?, ?, ?, 'C')");
    for (int i = 0; i < count; ++i) {
        const QString name = kNames.at(random.bounded(kNames.size()));
        const QString town = kTowns.at(random.bounded(kTowns.size()));
        insert.addBindValue(QString::number(100000 + i));
        insert.addBindValue(name + ' ' + kFirms.at(random.bounded(kFirms.size())));
        insert.addBindValue(name);
        insert.addBindValue(QStringLiteral("Vorname%1").arg(i % 97));
        insert.addBindValue(QStringLiteral("Bahnhofstrasse %1").arg(i % 200));
        insert.addBindValue(QStringLiteral("CH-%1").arg(1000 + random.bounded(8000)));
        insert.addBindValue(town);
        insert.addBindValue(QStringLiteral("044 %1").arg(random.bounded(1000000, 9999999)));
        insert.addBindValue(QStringLiteral("info%1@example.ch").arg(i));
        const QString date = QStringLiteral("%1.%2.%3")
                                 .arg(1 + random.bounded(28), 2, 10, QChar('0'))
                                 .arg(1 + random.bounded(12), 2, 10, QChar('0'))
                                 .arg(2000 + random.bounded(26));
        insert.addBindValue(date);
        insert.addBindValue(date);
        insert.addBindValue(QStringLiteral("Notiz %1").arg(i));
        insert.exec();
    }
    tx.commit();
}

void GenerateItems(Database& db, int count) {
    QRandomGenerator random(7);
    Transaction tx(db);
    QSqlQuery insert = db.prepare(
        "INSERT INTO Artikel (ArtikelNr, BezeichnungD1, BezeichnungD2, Lagerort, LagerVerbuchung, "
        "MengenEinheitD, Lagerbestand, Reserviert, Verkauft, BonusProzent, VP1, VP2, ErtragsKonto, "
        "Kostenstelle, MwstCode, EPaktuell, EPmix, BezeichnungF1, \"Rabattgewähren\") "
        "VALUES (?, ?, ?, 'Hauptlager', -1, 'Stk', ?, ?, ?, ?, ?, ?, '3000', 10, 'MW81', ?, ?, "
        "'1021', -1)");
    for (int i = 0; i < count; ++i) {
        const double stock = random.bounded(200);
        const double target = random.bounded(100);
        const qint64 price = 10000 * (1 + random.bounded(2000));
        insert.addBindValue(QStringLiteral("A%1").arg(100000 + i));
        insert.addBindValue(
            QStringLiteral("%1 Artikel %2").arg(kNames.at(random.bounded(kNames.size()))).arg(i));
        insert.addBindValue(QStringLiteral("Ausführung %1").arg(i % 13));
        insert.addBindValue(stock);
        insert.addBindValue(double(random.bounded(20)));
        insert.addBindValue(target);
        insert.addBindValue(target - stock);
        insert.addBindValue(price);
        insert.addBindValue(price * 9 / 10);
        insert.addBindValue(price / 2);
        insert.addBindValue(price / 2);
        insert.exec();
    }
    tx.commit();
}
