#pragma once

#include <QString>
#include <optional>

#include "core/Amount.h"
#include "core/ProgramState.h"

// Numbers travel between windows as text in the user's locale format; ToNumber reads them
// back.

// Reads the text with the locale's decimal and thousands separators (an optional leading
// sign, digit groups of three between thousands separators, surrounding blanks allowed).
// When that fails, returns the value of the longest leading part that reads as a number
// with a point as decimal separator (0 when there is none) and marks the error in *error
// when given. An empty text gives 0 and marks the error.
double ToNumber(const QString& text, bool* error = nullptr);
// The same with the separators of `locale` instead of the program state's.
double ToNumber(const QString& text, const LocaleSnapshot& locale, bool* error = nullptr);

// Every number field reads what the user typed by one rule, so that nothing is ever stored
// as a different value than the one typed. The text is read with the locale's separators as
// ToNumber reads it. Failing that, the other decimal sign (a comma where the locale writes a
// point, a point where it writes a comma) is taken as the decimal sign when the locale does
// not group with it: in Switzerland ("'" groups) "12,5" is 12.5, while in the United States
// "12,5" could be a mistyped 125 or 12.5 and in Germany "12.5" a mistyped 125, so those are
// refused. Empty texts are no number here: each field decides what blank means.
std::optional<double> ParseTypedNumber(const QString& text,
                                       const LocaleSnapshot& locale = state().locale);

// What a field holds, for the limits it adds to the rule above.
enum class NumberField {
    Amount,    // a price or cost: inside Amount's range, kept exactly to four places
    Quantity,  // a document quantity or any other signed number inside Amount's range
    Stock,     // a stock figure: not below 0
    Percent,   // a discount: 0 to 100
};

enum class NumberRefusal { None, NotANumber, OutOfRange, Negative, NotAPercent };

struct TypedNumber {
    double value = 0;
    Amount amount;  // for NumberField::Amount: the typed digits read exactly
    NumberRefusal refusal = NumberRefusal::None;
    bool accepted() const { return refusal == NumberRefusal::None; }
};

// The typed text read by the rule and checked against the field's limits.
TypedNumber ReadTypedNumber(const QString& text, NumberField field,
                            const LocaleSnapshot& locale = state().locale);

// The text an accepted number shows once the field is left: what is stored, in the locale's
// form (amounts with their places, at least two; other numbers as short as they are exact).
QString TypedNumberText(const TypedNumber& number, NumberField field,
                        const LocaleSnapshot& locale = state().locale);

// The message for a refused text, naming the text as typed.
QString NumberRefusalMessage(const QString& typed, NumberRefusal refusal);
// The text number of the refusal alone (170, 161, 172 or 171).
int NumberRefusalText(NumberRefusal refusal);

// Account and cost-centre numbers are codes of digits: no sign, separator or places, and at
// most `maxDigits` of them. The windows' fields take nothing else (their validators follow
// DigitCodePattern, "[0-9]{0,9}"), and the import refuses anything else.
bool IsDigitCode(QStringView text, int maxDigits);
QString DigitCodePattern(int maxDigits);
// Why such a code was refused (text 174 and the number of digits), and the message naming
// the text as typed.
QString DigitCodeRefusal(int maxDigits);
QString DigitCodeRefusalMessage(const QString& typed, int maxDigits);
