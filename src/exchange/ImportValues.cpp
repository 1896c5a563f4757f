/*
 * Turns the tab-separated fields of one import line into the values stored for an item or address,
 * and finds the values the item or address window would refuse. Columns count from 1; a column
 * past the line's end reads as empty text, and cut then limits it to the column's length.
 * ImportedValueFaults walks a table of ruled columns for the kind and joins the reasons
 * valueRefusal gives. The conversion functions rely on every non-empty ruled value having passed
 * that check, so they only fill in defaults for empty ones.
 */
#include "exchange/ImportValues.h"

#include <QDate>

#include "core/DateText.h"
#include "core/NumberText.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "exchange/ExchangeColumns.h"
#include "masterdata/ListFilter.h"

namespace {

// Column 3 of a line with two fields gives an empty text instead of reading past the list, which
// is how missing trailing fields count as empty.
QString field(const QStringList& fields, int column) {
    return column <= fields.size() ? fields[column - 1] : QString();
}

QString cut(const QStringList& fields, int column, int length) {
    return field(fields, column).left(length);
}

// The company and country of an address are never stored empty: an empty field becomes one blank.
QString orBlank(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// A numeric column: the text as it stands when it reads as a number, else `otherwise`.
QString numberOr(const QString& text, const char* otherwise) {
    // The original text is kept, not a parsed value; for example "abc" gives `otherwise`.
    return ParseTypedNumber(text).has_value() ? text : QString::fromLatin1(otherwise);
}

// An account, cost centre or debtor account: without surrounding blanks, "0" when empty.
QString codeOrZero(const QString& text) {
    const QString code = text.trimmed();
    return code.isEmpty() ? QStringLiteral("0") : code;
}

// Yes/no columns are stored as -1 for yes and 0 for no.
QString flag(bool yes) {
    return yes ? QStringLiteral("-1") : QStringLiteral("0");
}

// The VAT code of an item line without one: the zero rate of the locale's country.
QString defaultVatCode() {
    // Locales whose country code is one of the three listed get "USt0"; every other locale gets
    // "Tax0".
    static const QStringList withUSt{QStringLiteral("41"), QStringLiteral("43"),
                                     QStringLiteral("49")};
    return withUSt.contains(state().locale.countryCode) ? QStringLiteral("USt0")
                                                        : QStringLiteral("Tax0");
}

// An empty date is written as 01.01.1980 in the user's format; others are checked before.
QString dateOr1980(const QString& text) {
    // A trimmed date in the user's format is kept. Because non-empty dates were refused earlier
    // when unreadable, only an empty field reaches the 1980 fallback.
    const QString date = text.trimmed();
    if (IsDateInUserFormat(date, state().locale))
        return date;
    return TodayText(QDate(1980, 1, 1), state().locale);
}

// What the windows take in a column; an empty value is always taken (the column's default
// stands for it).
enum class ValueRule {
    Amount,
    Stock,
    Percent,
    Account,
    CostCentre,
    DebtorAccount,
    PriceLevel,
    Date
};

struct RuledColumn {
    int column;
    ValueRule rule;
};

// The checked item columns are 7 to 9 (stock figures), 10 to 12 (amounts), 14 to 16 (accounts) and
// 17 (cost centre). Text and yes/no columns are taken as they come.
constexpr RuledColumn kItemRules[] = {{7, ValueRule::Stock},    {8, ValueRule::Stock},
                                      {9, ValueRule::Stock},    {10, ValueRule::Amount},
                                      {11, ValueRule::Amount},  {12, ValueRule::Amount},
                                      {14, ValueRule::Account}, {15, ValueRule::Account},
                                      {16, ValueRule::Account}, {17, ValueRule::CostCentre}};

// The checked address columns are 3 (debtor account), 17 (price level), 22 and 23 (dates) and 25
// (the discount in percent).
constexpr RuledColumn kAddressRules[] = {{3, ValueRule::DebtorAccount},
                                         {17, ValueRule::PriceLevel},
                                         {22, ValueRule::Date},
                                         {23, ValueRule::Date},
                                         {25, ValueRule::Percent}};

QString numberRefusal(const QString& text, NumberField field) {
    const TypedNumber number = ReadTypedNumber(text, field);
    return number.accepted() ? QString() : GetText(NumberRefusalText(number.refusal));
}

QString codeRefusal(const QString& code, int maxDigits) {
    return IsDigitCode(code, maxDigits) ? QString() : DigitCodeRefusal(maxDigits);
}

// Why the window would refuse the value; empty when it takes it.
QString valueRefusal(ValueRule rule, const QString& text) {
    // Blanks around a value never make it faulty, and a value of blanks only counts as empty.
    const QString value = text.trimmed();
    if (value.isEmpty())
        return {};
    switch (rule) {
        case ValueRule::Amount:
            return numberRefusal(value, NumberField::Amount);
        case ValueRule::Stock:
            return numberRefusal(value, NumberField::Stock);
        case ValueRule::Percent:
            return numberRefusal(value, NumberField::Percent);
        case ValueRule::Account:
            return codeRefusal(value, ItemLimits::Konto);
        case ValueRule::CostCentre:
            return codeRefusal(value, ItemLimits::Kostenstelle);
        case ValueRule::DebtorAccount:
            // "-" is taken here because ImportedAddress stores it as account "0".
            return value == QLatin1String("-") ? QString()
                                               : codeRefusal(value, AddressLimits::DebiKto);
        case ValueRule::PriceLevel:
            return value == QLatin1String("1") || value == QLatin1String("2")
                       ? QString()
                       : GetText(Text::PriceLevelMust12);
        case ValueRule::Date:
            return IsDateInUserFormat(value, state().locale)
                       ? QString()
                       : GetText(Text::DateNotWrittenSystemDate) + QLatin1Char(' ') + TodayText();
    }
    return {};
}

// How much of a refused value the error file shows.
constexpr qsizetype kShownValueLength = 40;

// Builds one fault of the error line. The column title drops a trailing colon, and the value is
// trimmed and cut: a 50-character value shows its first 40 characters followed by "...".
QString fault(ExchangeKind kind, int column, const QString& value, const QString& reason) {
    QString title = ImportTitles(kind).value(column - 1);
    if (title.endsWith(QLatin1Char(':')))
        title.chop(1);
    QString shown = value.trimmed();
    if (shown.size() > kShownValueLength)
        shown = shown.left(kShownValueLength) + QStringLiteral("...");
    return QStringLiteral("  %1 \"%2\": %3").arg(title, shown, reason);
}

// Only the first character counts, upper-cased: "a" or "b..." give "A" or "B", and anything else,
// including empty, gives "C".
QString salesArea(const QString& text) {
    const QString area = text.left(1).toUpper();
    return area == QLatin1String("A") || area == QLatin1String("B") ? area : QStringLiteral("C");
}

// Finds the positions of the named fields in the item row; it is used through statics, so each
// list is looked up once.
QList<int> fieldIndexes(std::initializer_list<const char*> names) {
    QList<int> indexes;
    for (const char* name : names)
        indexes << int(ItemFieldNames().indexOf(QString::fromLatin1(name)));
    return indexes;
}

}  // namespace

QString ImportedNumber(const QStringList& fields) {
    return cut(fields, 1, 20).trimmed();
}

// " Abc " and "abc" give the same key, so duplicate numbers are found regardless of case and
// surrounding blanks.
QString NumberKey(const QString& number) {
    return number.trimmed().toCaseFolded();
}

QString ImportedValueFaults(ExchangeKind kind, const QStringList& fields) {
    QString faults;
    // The lambda is generic so that the two rule arrays of different length share one loop.
    const auto check = [&](const auto& rules) {
        for (const RuledColumn& ruled : rules) {
            const QString& value = field(fields, ruled.column);
            const QString reason = valueRefusal(ruled.rule, value);
            if (!reason.isEmpty())
                faults += fault(kind, ruled.column, value, reason);
        }
    };
    if (kind == ExchangeKind::Items)
        check(kItemRules);
    else
        check(kAddressRules);
    return faults;
}

QVariantList ImportedItemValues(const QStringList& f) {
    ItemRecord r;
    r.ArtikelNr = ImportedNumber(f);
    r.BezeichnungD1 = cut(f, 2, 30);
    r.BezeichnungD2 = cut(f, 3, 30);
    r.BezeichnungD3 = cut(f, 4, 30);
    r.MengenEinheitD = cut(f, 5, 8);
    r.Lagerort = cut(f, 6, 15);
    // Stock figures and amounts are read once, by the item row's own conversion; an empty one
    // becomes 0 below (the others were checked by ImportedValueFaults).
    r.Lagerbestand = field(f, 7);
    r.Reserviert = field(f, 8);
    r.Verkauft = field(f, 9);
    r.EPaktuell = field(f, 10);
    r.VP1 = field(f, 11);
    r.VP2 = field(f, 12);
    // Discount allowed defaults to yes when the field is neither yes nor no, while stock booking
    // at column 19 defaults to no.
    r.Rabattgewaehren = flag(ReadYesNo(field(f, 13), true));
    r.ErtragsKonto = codeOrZero(field(f, 14));
    r.BezeichnungF3 = codeOrZero(field(f, 15));
    r.MengenEinheitF = codeOrZero(field(f, 16));
    r.Kostenstelle = codeOrZero(field(f, 17));
    const QString vatCode = cut(f, 18, 5);
    r.MwstCode = vatCode.isEmpty() ? defaultVatCode() : vatCode;
    r.LagerVerbuchung = flag(ReadYesNo(field(f, 19), false));
    // The vendor's number and order text close the export's line; reading them back makes an
    // exported file import whole.
    r.BezeichnungF1 = cut(f, 20, 50);
    r.BezeichnungF2 = cut(f, 21, 30);

    // StoredItemValues gives the row in ItemFieldNames order. A stock figure or amount that comes
    // back null is set to 0, as 0.0 for quantities and as an integer 0 for amounts.
    QVariantList values = StoredItemValues(r);
    static const QList<int> quantities = fieldIndexes({"Lagerbestand", "Reserviert", "Verkauft"});
    static const QList<int> amounts = fieldIndexes({"EPaktuell", "VP1", "VP2"});
    for (int i : quantities) {
        if (values[i].isNull())
            values[i] = 0.0;
    }
    for (int i : amounts) {
        if (values[i].isNull())
            values[i] = qlonglong(0);
    }
    return values;
}

AddressRecord ImportedAddress(const QStringList& f) {
    AddressRecord r;
    r.KundenNr = ImportedNumber(f);
    r.Firma = orBlank(cut(f, 2, 40));
    // "-" is the address window's "no account".
    const QString account = field(f, 3).trimmed();
    // Both "-" and an empty field store account "0".
    r.DebiKto = account == QLatin1String("-") ? QStringLiteral("0") : codeOrZero(account);
    r.Name = cut(f, 4, 20);
    r.Vorname = cut(f, 5, 20);
    r.Anrede = cut(f, 6, 40);
    r.Briefanrede = cut(f, 7, 60);
    r.Strasse = cut(f, 8, 40);
    r.Strasse2 = cut(f, 9, 40);
    r.PLZ = cut(f, 10, 10);
    r.Ort = cut(f, 11, 40);
    r.Land = orBlank(cut(f, 12, 40));
    r.eMail = cut(f, 13, 40);
    r.Telefon1 = cut(f, 14, 20);
    r.Telefon2 = cut(f, 15, 20);
    r.Telefax = cut(f, 16, 20);
    const QString priceLevel = field(f, 17).trimmed();
    // An empty price level stores 1; any other value has already been limited to 1 or 2.
    r.VPcode = priceLevel.isEmpty() ? QStringLiteral("1") : priceLevel;
    r.Benutzerdefiniert1 = cut(f, 18, 50);
    r.Benutzerdefiniert2 = cut(f, 19, 50);
    r.Benutzerdefiniert3 = cut(f, 20, 50);
    r.Benutzerdefiniert4 = cut(f, 21, 50);
    r.Bearbeitung = dateOr1980(field(f, 22));
    r.Mutation = dateOr1980(field(f, 23));
    r.Memo = cut(f, 24, 255);
    // The discount keeps its text when it reads as a number and is "0" otherwise, which covers the
    // empty case.
    r.PositionenRabatt = numberOr(field(f, 25), "0");
    r.ABCKunde = salesArea(field(f, 26));
    return r;
}
