#include "masterdata/BaseDataStep.h"

#include <QDir>

#include "clients/ClientFiles.h"
#include "clients/ClientRecords.h"
#include "clients/TemplateCopy.h"
#include "core/CursorGuard.h"
#include "core/FileNames.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/PostalCodeLoader.h"
#include "masterdata/VatRateLoader.h"
#include "platform/SettingsStore.h"
#include "store/DataLocations.h"
#include "store/DatabaseMessages.h"

namespace {

UserMessage loadError(const QString& error) {
    return {error, MsgIcon::Exclamation, GetText(Text::Warning)};
}

// Registers the source client's templates for the current client. Rows the current client
// already has (same file name) are not added again, so running the step for the source client
// itself, or twice, leaves no duplicate registrations.
void takeOverTemplateRows(int sourceClient) {
    Database directory;
    if (!directory.open(CurrentDirectoryDatabase()))
        return;
    const int current = state().MandNr;
    QSqlQuery rows = directory.query(
        QStringLiteral("SELECT Dateiname, Buchungstyp, VORLTYP FROM DokVorlagen WHERE MandNr = ? "
                       "ORDER BY ID"),
        {sourceClient});
    QList<QVariantList> toInsert;
    while (rows.next()) {
        const QString fileName = rows.value(0).toString();
        const bool present =
            directory
                .scalar(QStringLiteral("SELECT count(*) FROM DokVorlagen WHERE MandNr = ? AND "
                                       "Dateiname = ? COLLATE UNOCASE"),
                        {current, fileName})
                .toInt() > 0;
        if (!present)
            toInsert.append({current, fileName, rows.value(1), rows.value(2)});
    }
    rows.finish();
    for (const QVariantList& values : toInsert) {
        // A failing row is skipped; the others still arrive.
        directory.exec(QStringLiteral("INSERT INTO DokVorlagen (MandNr, Dateiname, Buchungstyp, "
                                      "VORLTYP) VALUES (?, ?, ?, ?)"),
                       values);
    }
}

}  // namespace

BaseDataStepOutcome RunBaseDataStep(const std::function<void(const QString&)>& showProgress) {
    BaseDataStepOutcome outcome;
    ProgramState& s = state();
    s.installationSection = InstallationSection(s.startDirectory);
    const QString key = BaseDataSettingKey(s.MandNr);
    if (GetSetting(kAppInvoice, s.installationSection, key, QStringLiteral("No")) != "No")
        return outcome;

    BusyCursor hourglass;
    Database client;
    if (!client.open(CurrentClientDatabase())) {
        outcome.messages.append(DatabaseOpenFailure(client));
        return outcome;
    }

    const QSet<QString> countries = PostalCountriesForCallingCode(s.locale.countryCode);
    bool complete = true;
    if (!countries.isEmpty()) {
        if (showProgress)
            showProgress(GetText(Text::LoadingCountrySpecificBaseData));
        const PostalLoadResult postal =
            InsertIntoDB(client, ResolveFileName(s.startDirectory, "Post.txt"), countries);
        if (!postal.ok) {
            outcome.messages.append(loadError(postal.error));
            complete = false;
        } else if (!postal.warning.isEmpty()) {
            outcome.messages.append(loadError(postal.warning));  // loaded; skipped lines told
        }
    }
    const VatRateLoadResult rates = LoadVatRates(
        client, ResolveFileName(s.startDirectory, "steuersatz.txt"), s.locale.countryCode);
    if (!rates.ok) {
        outcome.messages.append(loadError(rates.error));
        complete = false;
    }
    client.close();

    const int source = s.templateSourceClient == 0 ? 1 : s.templateSourceClient;
    // On a server the templates are the clients' files there: the source client's arrive in
    // this workstation's copy first, the current client's go to the server after.
    SyncClientTemplateFiles(source);
    CopyTemplates(s.MandNr, source, CurrentDataFolder(), CurrentDataFolder());
    SyncCurrentClientFiles();
    takeOverTemplateRows(source);

    // A load that failed (a missing file, a full disk) is tried again at the next start.
    if (complete)
        SaveSetting(kAppInvoice, s.installationSection, key, QStringLiteral("Yes"));
    if (showProgress)
        showProgress(QString());
    outcome.ran = true;
    return outcome;
}
