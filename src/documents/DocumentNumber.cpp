/*
 * Parses, proposes, checks and records document numbers. Parsing accepts only ASCII digits within
 * the qint32 range. A proposal starts at 1 or comes from NextNumberFor. The used-check counts HEAD
 * rows in the client database, while the last number lives in the client's row of the directory
 * database.
 */
#include "documents/DocumentNumber.h"

#include <limits>

#include "clients/ClientRow.h"
#include "masterdata/NextNumber.h"

bool ParseDocumentNumber(const QString& text, int* number) {
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return false;
    // The explicit digit test rejects signs such as "+5" or "-3", which toLongLong alone would
    // accept.
    for (QChar c : digits)
        if (c < '0' || c > '9')
            return false;
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    // ok is false for digit runs beyond qlonglong. 0 is refused, and so is 2147483648, which
    // exceeds qint32.
    if (!ok || value < 1 || value > std::numeric_limits<qint32>::max())
        return false;
    *number = int(value);
    return true;
}

NumberProposal ProposedDocumentNumber(const QString& lastNumber) {
    if (lastNumber.trimmed().isEmpty())
        return {QStringLiteral("1"), {}};
    return NextNumberFor(lastNumber.trimmed(), NumberKind::Document);
}

bool DocumentNumberUsed(Database& clientDb, int number, bool* ok) {
    const QVariant found =
        clientDb.scalar(QStringLiteral("SELECT count(*) FROM HEAD WHERE DokNr = ?"), {number});
    // An invalid result is taken as a failed read; it then converts to 0, so the number is also
    // reported as unused.
    if (ok)
        *ok = found.isValid();
    return found.toLongLong() > 0;
}

QString ReadLastDocumentNumber(Database& directoryDb, int client) {
    const std::optional<ClientRow> row = ReadClientRow(directoryDb, client);
    return row ? row->LetzteDokumentNr : QString();
}

bool WriteLastDocumentNumber(Database& directoryDb, int client, const QString& number) {
    return WriteClientColumn(directoryDb, client, &ClientRow::LetzteDokumentNr, number);
}
