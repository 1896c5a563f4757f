#include "support/SampleInstallation.h"

#include "app/Startup.h"
#include "clients/DataCopy.h"
#include "core/ProgramState.h"
#include "store/DataLocations.h"
#include "store/SqlNames.h"

SampleInstallation::SampleInstallation() {
    env.installProgram();
    if (TestLocations::onServer()) {
        const QString server = locations.freshServerDataDirectory();
        const DataCopyOutcome copied = CopyDataDirectory(env.dataDirectory(), server);
        if (!copied.copied)
            qFatal("sample data not copied to %s: %s", qPrintable(server),
                   qPrintable(copied.error));
        UseDataLocationForThisRun(server);
    }
    ResolveDataAndClient();
    state().locale.decimalSeparator = QStringLiteral(".");
    state().locale.thousandsSeparator = QStringLiteral("'");
    dialogs.clear();
    client.open(CurrentClientDatabase());
    directory.open(CurrentDirectoryDatabase());
}

SampleInstallation::~SampleInstallation() {
    UseDataLocationForThisRun(QString());
}

QVariant SampleInstallation::item(const QString& number, const QString& field) {
    QSqlQuery query = client.query(
        QStringLiteral("SELECT %1 FROM Artikel WHERE ArtikelNr = ?").arg(SqlName(field)), {number});
    return query.next() ? query.value(0) : QVariant();
}
