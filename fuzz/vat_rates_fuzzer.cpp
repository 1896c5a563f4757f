// libFuzzer entry for the VAT rate list (steuersatz.txt): any file must load into table STSATZ
// of a client database, or be refused, without crashing. Every load replaces the table, so the
// database does not grow over the run. Run through scripts/fuzz.sh vatrates.

#include <cstddef>
#include <cstdint>

#include "FuzzClientDatabase.h"
#include "FuzzSupport.h"
#include "masterdata/VatRateLoader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartFuzzApplication(argc, argv);
    FuzzClientDatabase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteFuzzInput(QStringLiteral("steuersatz.txt"), data, size);
    // Switzerland and Germany take their rates from the file; an unlisted country code gets
    // the neutral codes whatever the file holds, once the file itself is sound.
    for (const char* countryCode : {"41", "49", "1"})
        LoadVatRates(FuzzClientDatabase(), path, QString::fromLatin1(countryCode));
    return 0;
}
