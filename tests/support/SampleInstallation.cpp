#include "support/SampleInstallation.h"

#include "app/Startup.h"
#include "core/ProgramState.h"
#include "store/DataLocations.h"

SampleInstallation::SampleInstallation() {
    env.installProgram();
    ResolveDataAndClient();
    state().locale.decimalSeparator = QStringLiteral(".");
    state().locale.thousandsSeparator = QStringLiteral("'");
    dialogs.clear();
    client.open(CurrentClientDatabase());
    directory.open(CurrentDirectoryDatabase());
}

QVariant SampleInstallation::item(const QString& number, const QString& field) {
    QSqlQuery query = client.query(
        QStringLiteral("SELECT \"%1\" FROM Artikel WHERE ArtikelNr = ?").arg(field), {number});
    return query.next() ? query.value(0) : QVariant();
}
