/*
 * Decides whether the own-company set-up opens at start-up, and creates the own company as a new
 * client. The due check needs the directory to hold only the sample client and reads a
 * per-installation setting that DismissFirstSteps writes.
 */
#include "clients/FirstSteps.h"

#include "core/ProgramState.h"
#include "platform/SettingsStore.h"

namespace {

const QString kDismissedKey = QStringLiteral("FirstStepsDismissed");

}  // namespace

bool FirstStepsDue(const QList<int>& clientNumbers, bool dismissed) {
    // List equality checks both count and order: {1} is due, while {1, 2} and an empty list are
    // not.
    return !dismissed && clientNumbers == QList<int>{kSampleClient};
}

bool FirstStepsDue(Database& directoryDb) {
    return FirstStepsDue(ClientNumbers(directoryDb), FirstStepsDismissed());
}

bool FirstStepsDismissed() {
    return GetSetting(kAppInvoice, state().installationSection, kDismissedKey) ==
           QLatin1String("Yes");
}

void DismissFirstSteps() {
    SaveSetting(kAppInvoice, state().installationSection, kDismissedKey, QStringLiteral("Yes"));
}

OwnCompanyOutcome CreateOwnCompany(Database& directoryDb, ClientRecord& company,
                                   const QString& logoPath) {
    OwnCompanyOutcome outcome;
    const bool withLogo = !logoPath.isEmpty();
    // An unreadable logo stops here, before a number is taken or a record is written.
    if (withLogo && ReadLogoPicture(logoPath).isNull()) {
        outcome.logo = {413, logoPath};
        return outcome;
    }
    const int highest = NextClientNumber(directoryDb) - 1;
    company.Nr = highest + 1;
    company.Pfad.clear();
    // The base-data step copies the templates and their rows from this client.
    state().templateSourceClient = kSampleClient;
    outcome.client = StoreClientRecord(directoryDb, company, ClientRecordMode::New, highest, 0);
    // The set-up offers no accounting files: their absence is no news here.
    outcome.client.withoutAccountingFiles = false;
    if (outcome.created() && withLogo)
        outcome.logo = StoreClientLogo(company.Nr, logoPath);
    return outcome;
}
