// libFuzzer entry for the saved column layout of a list window (*.grd): any file must read
// without crashing; a layout that was read must fit a grid's columns, and when it is written
// again it must read back unchanged (the writer refuses only layouts it could not read back).
// Run through scripts/fuzz.sh gridlayout.

#include <QDir>

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/GridLayoutFile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteFuzzInput(QStringLiteral("Kunden.grd"), data, size);
    const std::optional<GridLayout> saved = ReadGridLayout(path);
    if (!saved)
        return 0;
    // A few of the address list's fields, one of them in other letter case.
    static const QStringList fields{QStringLiteral("KundenNr"), QStringLiteral("Firma"),
                                    QStringLiteral("name"), QStringLiteral("PLZ")};
    static const GridLayout defaults{{{QStringLiteral("Firma"), 140, true}}};
    ReconcileGridLayout(*saved, fields, defaults);

    const QString again = QDir(FuzzFolder()).filePath(QStringLiteral("again.grd"));
    if (!WriteGridLayout(again, *saved))
        return 0;
    if (ReadGridLayout(again) != saved)
        FuzzFailure("a written layout reads back differently");
    return 0;
}
