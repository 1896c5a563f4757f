// libFuzzer entry for the accounting program's company file (*.aci): any bytes must read
// without crashing, and whatever was read must serve the account and cost-centre lists the
// windows fill from it. Run through scripts/fuzz.sh companyfile.

#include <QByteArray>

#include <cstddef>
#include <cstdint>

#include "clients/AccountingData.h"
#include "clients/AccountingFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    // A failed reading keeps what it read so far; the program goes on with that as well.
    AccountingData read;
    readCompanyFileBytes(bytes, read);
    AllAccountEntries(read);
    RevenueAccountEntries(read);
    DebtorAccountEntries(read);
    TaxAccountEntries(read);
    CostCentreEntries(read);
    read.FiscalYearBegin.toDate();
    read.FiscalYearEnd.toDate();
    return 0;
}
