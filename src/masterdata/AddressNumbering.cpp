#include "masterdata/AddressNumbering.h"

#include <QSqlQuery>

#include "masterdata/NextNumber.h"
#include "store/Database.h"

ClientAddressSettings ReadClientAddressSettings(Database& directoryDb, int clientNumber) {
    ClientAddressSettings settings;
    QSqlQuery query = directoryDb.query(
        QStringLiteral("SELECT DebitorenkontoDefault, ZahlungsbedDefault, LetzteAdressNr "
                       "FROM Mandat WHERE Nr = ?"),
        {clientNumber});
    if (query.isActive() && query.next()) {
        settings.debtorAccountDefault = query.value(0).toString();
        settings.paymentTermsDefault = query.value(1).toString();
        settings.lastAddressNumber = query.value(2).toString();
    }
    return settings;
}

QString ProposedAddressNumber(const QString& lastAddressNumber) {
    if (lastAddressNumber.isEmpty())
        return {};
    return NextNumberFor(lastAddressNumber, NumberKind::Address);
}

bool StoreLastAddressNumber(Database& directoryDb, int clientNumber, const QString& number,
                            bool continueNumbering) {
    const QString last = continueNumbering ? number.trimmed() : QString();
    return directoryDb.exec(QStringLiteral("UPDATE Mandat SET LetzteAdressNr = ? WHERE Nr = ?"),
                            {last, clientNumber});
}
