#include "masterdata/AddressSave.h"

#include "core/DateText.h"
#include "core/ProgramState.h"
#include "masterdata/ListFilter.h"
#include "store/Database.h"

namespace {

AddressSaveResult failed(int messageText, AddressField focus, int titleText = 0) {
    AddressSaveResult result;
    result.messageText = messageText;
    result.titleText = titleText;
    result.focus = focus;
    return result;
}

AddressSaveResult writeFailed(const QString& error) {
    AddressSaveResult result;
    result.error = error;
    return result;
}

}  // namespace

QString DateTextOrToday(const QString& text) {
    return ParseDateText(text, state().locale).isValid() ? text : TodayText();
}

AddressSaveResult SaveAddress(Database& clientDb, AddressRecord& record, AddressMode mode,
                              bool hasAccountingFile) {
    record.KundenNr = record.KundenNr.trimmed();
    if (record.KundenNr.isEmpty())
        return failed(1107, AddressField::KundenNr);
    // A proposed number may be longer than a user may type; documents keep only as many.
    if (record.KundenNr.size() > AddressLimits::KundenNr)
        return failed(1132, AddressField::KundenNr);
    if (record.Firma.trimmed().isEmpty() && record.Name.trimmed().isEmpty())
        return failed(1108, AddressField::Firma);
    if (hasAccountingFile && record.DebiKto.trimmed().isEmpty())
        return failed(1109, AddressField::DebiKto);
    record.Bearbeitung = DateTextOrToday(record.Bearbeitung);
    record.Mutation = DateTextOrToday(record.Mutation);

    // The duplicate test and the insert form one change: another workstation cannot slip the
    // same number in between.
    Transaction transaction(clientDb);
    if (!transaction.active())
        return writeFailed(clientDb.errorText());
    if (mode == AddressMode::New) {
        const QVariant same = clientDb.scalar(
            QStringLiteral("SELECT COUNT(*) FROM Adressen WHERE KundenNr = ? COLLATE UNOCASE"),
            {record.KundenNr});
        if (!same.isValid())
            return writeFailed(clientDb.errorText());
        if (same.toInt() > 0)
            return failed(1110, AddressField::KundenNr, 11);
    }

    if (record.Land.isEmpty())
        record.Land = QStringLiteral(" ");
    if (record.PositionenRabatt.trimmed().isEmpty())
        record.PositionenRabatt = QStringLiteral("0");

    // An address that another workstation deleted while it was being edited is written anew
    // rather than losing the user's changes.
    const bool stored =
        mode == AddressMode::Edit && record.rowId > 0 &&
        clientDb.scalar(QStringLiteral("SELECT COUNT(*) FROM Adressen WHERE rowid = ?"),
                        {record.rowId})
                .toInt() > 0;
    const bool written = stored ? UpdateAddress(clientDb, record) : InsertAddress(clientDb, record);
    if (!written || !transaction.commit()) {
        if (!stored)
            record.rowId = 0;
        return writeFailed(clientDb.errorText());
    }
    AddressSaveResult result;
    result.saved = true;
    return result;
}
