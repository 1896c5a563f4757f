#include "support/SampleInstallation.h"

#include "app/Startup.h"
#include "core/ProgramState.h"

SampleInstallation::SampleInstallation() {
    env.installProgram();
    ResolveDataAndClient();
    state().locale.decimalSeparator = QStringLiteral(".");
    state().locale.thousandsSeparator = QStringLiteral("'");
    dialogs.clear();
    client.open(state().clientDatabasePath());
    directory.open(state().directoryDatabasePath());
}

QVariant SampleInstallation::item(const QString& number, const QString& field) {
    QSqlQuery query = client.query(
        QStringLiteral("SELECT \"%1\" FROM Artikel WHERE ArtikelNr = ?").arg(field), {number});
    return query.next() ? query.value(0) : QVariant();
}
