#pragma once

#include <QString>

#include "core/UserMessage.h"

// The number proposed after the last given one: the run of digits at the end is counted up
// (K1009 -> K1010, 2004-099 -> 2004-100, A0009 -> A10); without digits at the end a "0" is
// appended (ABC -> ABC0).
QString NextNumber(const QString& last);

// Who asks: each has its own limit for the length of a number.
enum class NumberKind { Address, Item, Document, Other };

// The longest number a caller's field takes (0: no limit).
int NumberLengthLimit(NumberKind kind);

struct NumberProposal {
    QString number;  // proposed even when too long for the caller's field
    // When it is too long: the caller's message (1132 address, 1199 item, 2101 document), to
    // be shown with an OK button; empty otherwise.
    UserMessage tooLong;
};

// NextNumber with the caller's length check.
NumberProposal NextNumberFor(const QString& last, NumberKind kind);
