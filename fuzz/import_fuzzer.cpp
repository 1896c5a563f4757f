// libFuzzer entry for the data import (items and addresses from tab-separated text files): any
// file must be read, checked against a client database and, when the check finds no faulty
// line, imported, as the import window does, without crashing. The rows an input imports are
// deleted afterwards, so every input meets the same database and it does not grow over the
// run. Run through scripts/fuzz.sh import.

#include <cstddef>
#include <cstdint>

#include "FuzzClientDatabase.h"
#include "FuzzSupport.h"
#include "core/ProgramState.h"
#include "exchange/DataImport.h"
#include "store/Database.h"

namespace {

struct Table {
    ExchangeKind kind;
    const char* name;
    qlonglong lastSeedRow = 0;
};

Table tables[] = {{ExchangeKind::Items, "Artikel"}, {ExchangeKind::Addresses, "Adressen"}};

qlonglong lastRow(Database& db, const Table& table) {
    return db
        .scalar(QStringLiteral("SELECT IFNULL(MAX(rowid), 0) FROM %1")
                    .arg(QString::fromLatin1(table.name)))
        .toLongLong();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartFuzzApplication(argc, argv);
    // A Swiss installation in German: numbers as 1'234.50, dates as 31.12.2026.
    SetLanguage(0);
    state().DataPath = FuzzFolder();
    state().locale = {QStringLiteral("41"), QStringLiteral("DMY"), QStringLiteral("."),
                      QStringLiteral("."),  QStringLiteral("'"),   QStringLiteral("0")};
    // A few numbers the table already has, so that inputs can meet them.
    Database& db = FuzzClientDatabase();
    if (!db.exec(QStringLiteral("INSERT INTO Artikel (ArtikelNr, BezeichnungD1) VALUES "
                                "('2001', 'Kopierpapier A4'), ('AB-1', 'Ordner')")) ||
        !db.exec(QStringLiteral("INSERT INTO Adressen (KundenNr, Firma) VALUES "
                                "('1001', 'Schreinerei Keller AG'), ('Z\u00fcri', '')")))
        FuzzFailure("cannot store the seed rows");
    for (Table& table : tables)
        table.lastSeedRow = lastRow(db, table);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteFuzzInput(QStringLiteral("import.txt"), data, size);
    Database& db = FuzzClientDatabase();
    for (const Table& table : tables) {
        const ImportCheck check = CheckImportFile(db, table.kind, path);
        if (!check.ok && !check.refusal)
            FuzzFailure("the check pass could not read the file or the database");
        if (!check.ok)
            return 0;  // refused as a whole (encoding, NUL, size): read no further
        ImportErrorFileBytes(ImportErrorLines(check));
        if (check.faulty() || check.unlistedFaultyLines > 0)
            continue;
        ImportCheckedFile(db, table.kind, path, check);
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid > ?")
                         .arg(QString::fromLatin1(table.name)),
                     {table.lastSeedRow}))
            FuzzFailure("cannot delete the imported rows");
    }
    return 0;
}
