#pragma once

#include <QString>

#include "masterdata/AddressRecord.h"

class Database;

// Saving an address from the address window: the checks in their order, the clean-ups of
// empty fields, and the write.

enum class AddressMode { New, Edit };

// The field the cursor goes to when a check fails.
enum class AddressField { None, KundenNr, Firma, DebiKto };

struct AddressSaveResult {
    bool saved = false;
    // A failed check: the message's text number, its title's text number (0: none) and the
    // field to put the cursor on.
    int messageText = 0;
    int titleText = 0;
    AddressField focus = AddressField::None;
    // The database refused the write (messageText is 0 then).
    QString error;
};

// Runs the checks and writes the record:
//  1. an empty address number (blanks ignored) -> 1107, cursor to the number;
//  2. company and last name both empty -> 1108, cursor to the company;
//  3. an empty debtor account while the client has an accounting file -> 1109;
//  4. entry and change date that are no dates in the program's date format become today;
//  5. in new mode, an existing address with the same number (letter case ignored) -> 1110
//     with title 11, cursor to the number.
// Then an empty country becomes " " and an empty discount "0", and the record is inserted
// (new mode, rowId set) or written over its row (edit mode; a row deleted meanwhile is
// inserted again). The number is stored without
// surrounding blanks. The duplicate test and the insert run in one write transaction, so
// two workstations cannot both store the same new number. The record passed in carries the
// changes of steps 4 and 6 afterwards, also when a later step fails.
AddressSaveResult SaveAddress(Database& clientDb, AddressRecord& record, AddressMode mode,
                              bool hasAccountingFile);

// A date field's text when it is a date in the program's date format, else today's date in
// that format.
QString DateTextOrToday(const QString& text);
