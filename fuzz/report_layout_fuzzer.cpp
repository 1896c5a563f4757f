// libFuzzer entry for report layouts (*.grc, *.gra, *.grr in a client's template folder): any
// file must read without crashing, and what was read must serve the report window (the columns
// that fit the page) and write again. Run through scripts/fuzz.sh reportlayout.

#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "templates/ReportLayout.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    StartFuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = WriteFuzzInput(QStringLiteral("Bericht.grc"), data, size);
    const ReportReadResult read = ReadReportLayout(path);
    if (!read.ok)
        return 0;
    QList<int> widths;
    for (const ReportLayoutColumn& column : read.layout.columns) {
        ReportColumnHeading(column.entry);
        widths << column.widthTwips;
    }
    for (QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape})
        ReportColumnsFit(widths,
                         ReportPageFormatFor(read.layout.paper, orientation).widthLimitTwips);
    ReportPageSize(read.layout.paper);
    ReportLayoutBytes(read.layout);
    return 0;
}
