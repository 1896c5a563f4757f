/*
 * Runs a table-driven test of how a typed number is read. ReadTypedNumber takes the text, the kind
 * of field and the locale's decimal and thousands separators, and yields a refusal code, the
 * parsed value and, for amounts, a tick count. TypedNumberText renders an accepted number back as
 * text. Each row also checks that ParseTypedNumber gives a value exactly when the row is not
 * refused as NotANumber, so the refusals for percent, stock and range come from the field rules
 * applied to a parsed value.
 */
#include <QtTest>

#include "core/NumberText.h"

namespace {

// Builds a snapshot with only the two separators set; the rows vary nothing else.
LocaleSnapshot localeOf(const char* decimal, const char* thousands) {
    LocaleSnapshot locale;
    locale.decimalSeparator = QString::fromUtf8(decimal);
    locale.thousandsSeparator = QString::fromUtf8(thousands);
    return locale;
}

// Any name other than de_CH or de_DE gets the en_US separators: point for decimals and comma for
// grouping.
LocaleSnapshot namedLocale(const QString& name) {
    if (name == QLatin1String("de_CH"))
        return localeOf(".", "'");
    if (name == QLatin1String("de_DE"))
        return localeOf(",", ".");
    return localeOf(".", ",");  // en_US
}

}  // namespace

class TypedNumberTest : public QObject {
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
};

void TypedNumberTest::rule_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");

    // Fields and refusals go into int columns, so each enum is cast here and cast back in rule().
    const int amount = int(NumberField::Amount);
    const int quantity = int(NumberField::Quantity);
    const int stock = int(NumberField::Stock);
    const int percent = int(NumberField::Percent);
    const int none = int(NumberRefusal::None);
    const int notNumber = int(NumberRefusal::NotANumber);
    auto row = [](const char* name, const char* typed, const char* locale, int field, int refusal,
                  double stored, const char* shown) {
        QTest::newRow(name) << QString::fromUtf8(typed) << QString::fromLatin1(locale) << field
                            << refusal << stored << QString::fromUtf8(shown);
    };
    // Under de_CH both comma and point are taken as the decimal mark, so "1'234,5" reads as
    // 1234.5. Amounts are shown with at least two places and without grouping, as in "1234.50",
    // and quantities with their own places, as in "1234.5".
    row("Swiss comma is decimal", "12,5", "de_CH", amount, none, 12.5, "12.50");
    row("Swiss point", "12.5", "de_CH", amount, none, 12.5, "12.50");
    row("Swiss grouped", "1'234.5", "de_CH", amount, none, 1234.5, "1234.50");
    row("Swiss grouped with comma", "1'234,5", "de_CH", quantity, none, 1234.5, "1234.5");
    row("Swiss four places", "0,1234", "de_CH", amount, none, 0.1234, "0.1234");
    // Under de_DE and en_US the grouping separator is not a decimal mark. "12.5" in de_DE and
    // "12,5" in en_US are refused, while "1.234" in de_DE reads as 1234.
    row("German comma", "12,5", "de_DE", amount, none, 12.5, "12,50");
    row("German grouped", "1.234,5", "de_DE", amount, none, 1234.5, "1234,50");
    row("German point is grouping", "12.5", "de_DE", quantity, notNumber, 0, "");
    row("German valid grouping", "1.234", "de_DE", quantity, none, 1234, "1234");
    row("English comma is grouping", "12,5", "en_US", quantity, notNumber, 0, "");
    row("English grouped", "1,234.5", "en_US", amount, none, 1234.5, "1234.50");
    row("English point", "1.5", "en_US", quantity, none, 1.5, "1.5");
    row("two points Swiss", "1.2.3", "de_CH", amount, notNumber, 0, "");
    row("two points German", "1.2.3", "de_DE", amount, notNumber, 0, "");
    row("two points English", "1.2.3", "en_US", amount, notNumber, 0, "");
    row("both signs", "1,2.3", "de_CH", amount, notNumber, 0, "");
    row("letters", "12a", "de_CH", quantity, notNumber, 0, "");
    row("empty", "", "de_CH", quantity, notNumber, 0, "");
    row("negative quantity", "-1,5", "de_CH", quantity, none, -1.5, "-1.5");
    row("plus sign", "+2,5", "de_CH", quantity, none, 2.5, "2.5");
    row("leading zeros", "007.50", "de_CH", amount, none, 7.5, "7.50");
    row("trailing zeros", "12.30000", "en_US", amount, none, 12.3, "12.30");
    // Rows refused by a field rule still carry the parsed value (-5, 150 or 1e12) and expect no
    // shown text, because rule() stops before rendering them.
    row("negative discount", "-5", "de_CH", percent, int(NumberRefusal::NotAPercent), -5, "");
    row("discount above 100", "150", "de_CH", percent, int(NumberRefusal::NotAPercent), 150, "");
    row("discount 100", "100", "de_DE", percent, none, 100, "100");
    row("discount with comma", "5,5", "de_CH", percent, none, 5.5, "5.5");
    row("negative stock", "-1", "de_CH", stock, int(NumberRefusal::Negative), -1, "");
    row("stock zero", "0", "en_US", stock, none, 0, "0");
    row("out of range", "1000000000000", "de_CH", amount, int(NumberRefusal::OutOfRange), 1e12, "");
}

void TypedNumberTest::rule() {
    QFETCH(QString, typed);
    QFETCH(QString, locale);
    QFETCH(int, field);
    QFETCH(int, refusal);
    QFETCH(double, stored);
    QFETCH(QString, shown);

    const LocaleSnapshot snapshot = namedLocale(locale);
    const TypedNumber number = ReadTypedNumber(typed, NumberField(field), snapshot);
    QCOMPARE(int(number.refusal), refusal);
    QCOMPARE(ParseTypedNumber(typed, snapshot).has_value(),
             refusal != int(NumberRefusal::NotANumber));
    // A text that is not a number has no value to compare, so the row ends here.
    if (refusal == int(NumberRefusal::NotANumber))
        return;
    QCOMPARE(number.value, stored);
    if (!number.accepted())
        return;
    if (NumberField(field) == NumberField::Amount)
        QCOMPARE(number.amount.ticks(), qint64(qRound64(stored * Amount::kScale)));
    QCOMPARE(TypedNumberText(number, NumberField(field), snapshot), shown);
}

QTEST_GUILESS_MAIN(TypedNumberTest)
#include "tst_typednumber.moc"
