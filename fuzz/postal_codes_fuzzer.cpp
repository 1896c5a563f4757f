// libFuzzer entry for the postal code list (Post.txt): any file must load into table Post of a
// client database, or be refused, without crashing. Every load replaces the table, so the
// database does not grow over the run. Run through scripts/fuzz.sh postalcodes.

#include <cstddef>
#include <cstdint>

#include "FuzzClientDatabase.h"
#include "FuzzSupport.h"
#include "masterdata/PostalCodeLoader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartFuzzApplication(argc, argv);
    FuzzClientDatabase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteFuzzInput(QStringLiteral("Post.txt"), data, size);
    // A Swiss installation: Switzerland and Liechtenstein ticked, the other listed countries
    // not, countries that have no check box always loaded.
    static const QSet<QString> ticked = PostalCountriesForCallingCode(QStringLiteral("41"));
    InsertIntoDB(FuzzClientDatabase(), path, ticked, [](const QString&, const QString&) {});
    return 0;
}
