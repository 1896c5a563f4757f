/*
 * Looks up stored invoices in HEAD for payment reminders. Both lookups select the same four
 * columns. They keep only rows whose DokTyp, in whatever spelling it is stored, maps to the
 * invoice code. summaryOf depends on DokNr, DokDat and TotalDok coming first, in that order.
 */
#include "documents/RemindedInvoice.h"

#include <QSqlQuery>

#include "core/DateText.h"
#include "core/NumberFormat.h"
#include "core/TextTable.h"
#include "documents/DocumentTypes.h"

namespace {

// Text table numbers of the summary pattern and of the message for an unknown invoice.
constexpr int kSummaryText = 487;
constexpr int kNoSuchInvoiceText = 485;

InvoiceSummary summaryOf(const QSqlQuery& q) {
    // DokDat is read as an ISO date; a text that is not one gives an invalid QDate, which
    // InvoiceSummaryText shows as empty. TotalDok is read in ticks.
    return {q.value(0).toInt(), QDate::fromString(q.value(1).toString(), Qt::ISODate),
            Amount::fromTicks(q.value(2).toLongLong())};
}

bool isInvoice(const QVariant& dokTyp) {
    return DocumentTypeCode(dokTyp.toString()) == DocumentType::Invoice;
}

}  // namespace

QList<InvoiceSummary> InvoicesOfAddress(Database& clientDb, const QString& addressNumber) {
    QList<InvoiceSummary> invoices;
    // A blank address returns the empty list without a query.
    if (addressNumber.trimmed().isEmpty())
        return invoices;
    QSqlQuery q = clientDb.query(QStringLiteral("SELECT DokNr, DokDat, TotalDok, DokTyp FROM HEAD "
                                                "WHERE KdNr = ? ORDER BY DokNr DESC"),
                                 {addressNumber.trimmed()});
    // The type is filtered here rather than in SQL because DokTyp may hold the code or a German or
    // English name. A failed query yields no rows, so the list is empty.
    while (q.next()) {
        if (isInvoice(q.value(3)))
            invoices.append(summaryOf(q));
    }
    return invoices;
}

std::optional<InvoiceSummary> StoredInvoice(Database& clientDb, const QString& numberText) {
    bool isNumber = false;
    // Only a whole number passes, e.g. " 1042 " gives 1042 while "1042a" gives nothing.
    const int number = numberText.trimmed().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    QSqlQuery q = clientDb.query(
        QStringLiteral("SELECT DokNr, DokDat, TotalDok, DokTyp FROM HEAD WHERE DokNr = ?"),
        {number});
    // A document of that number with another type also gives nothing.
    if (!q.next() || !isInvoice(q.value(3)))
        return std::nullopt;
    return summaryOf(q);
}

QString InvoiceSummaryText(const InvoiceSummary& invoice) {
    const QString date =
        invoice.date.isValid() ? TodayText(invoice.date, state().locale) : QString();
    return GetText(kSummaryText).arg(date, AmountText(invoice.total));
}

QString RemindedInvoiceRefusal(Database& clientDb, const QString& numberText) {
    // An empty text may be saved; otherwise the message names the trimmed text.
    if (numberText.trimmed().isEmpty() || StoredInvoice(clientDb, numberText))
        return {};
    return GetText(kNoSuchInvoiceText).arg(numberText.trimmed());
}
