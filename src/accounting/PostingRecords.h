#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include "core/Amount.h"
#include "core/LocaleSnapshot.h"

// The records of the accounting program's transaction file (*.itr) and how a stored invoice
// or credit note becomes them. Nothing here touches a file or the database (Posting.h does).
//
// A record is one line of eight fields, each followed by a TAB, ending in CR LF: day of the
// year (month x 31 + day - 31), amount, debit account, credit account, booking text, an
// empty field, cost centre, memo. Numbers are written as a sign place (blank or "-"), the
// digits as short as exact with the locale's decimal separator and no zero before it, and a
// blank. The file is UTF-8, the encoding the accounting program's own company files use; a
// TAB or CR inside a text would break the line apart, so texts lose them (the memo keeps its
// LF line breaks, which the accounting program shows).

struct PostingRecord {
    int day = 0;
    Amount amount;
    QString debitAccount;
    QString creditAccount;
    QString bookingText;
    QString costCentre;
    QString memo;
    bool operator==(const PostingRecord&) const = default;
};

// One stored line of a document, as posting needs it (POSI).
struct PostingLine {
    QString ArtNr;
    QString ArtBez1;
    double Menge = 0;
    QString Mengeneinheit;
    Amount BetragMitMwSt;
    QString ErtragsKonto;
    QString Kostenstelle;
};

// A stored invoice or credit note (HEAD with its lines in stored order).
struct PostingDocument {
    int DokNr = 0;
    QDate date;
    QString DebiKto;
    bool creditNote = false;
    QString Firma;
    QString VornameName;
    QString EZRefNummer;
    QList<PostingLine> lines;
};

// What the accounting file says about posting: the clearing account of documents with
// several lines, and how a credit note is written (0: amount negated, 1: accounts swapped).
struct PostingRules {
    QString clearingAccount;
    int creditNoteMode = 0;
};

// month x 31 + day - 31: 1 January is 1, 15 March 77, 31 December 372.
int PostingDay(const QDate& date);

// A number field: " 77 ", " 1234.5 ", "-.5 ".
QString PostingNumberText(Amount value, const LocaleSnapshot& locale);

// One record per line and a total from the debtor account for several lines, one record for
// a single line, none for a document without lines. Texts are in the interface language.
QList<PostingRecord> PostingRecordsFor(const PostingDocument& document, const PostingRules& rules);

// The bytes of a record as appended to the file.
QByteArray PostingRecordBytes(const PostingRecord& record, const LocaleSnapshot& locale);
