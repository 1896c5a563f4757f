/*
 * Checks the number formatting functions in four locales and proves that ToNumber reads back what
 * they write. formatted maps each Form to one formatting call, so inEachLocale and
 * readsBackInItsLocale use the same dispatch. Each Case holds one expected text per locale,
 * indexed in the order of locales(), and inEachLocale_data expands it into one row per locale. The
 * remaining slots cover the program locale in state(), a locale whose separators are empty, and
 * the fixed forms.
 */
#include <QtTest>

#include <array>
#include <cmath>
#include <limits>

#include "core/NumberFormat.h"
#include "core/NumberText.h"

namespace {

enum class Form { Amount, PlainAmount, ExactAmount, Quantity, Percent };

// fromUtf8 lets the table give separators as narrow string literals; date fields keep their
// defaults.
LocaleSnapshot localeOf(const char* decimal, const char* thousands) {
    LocaleSnapshot locale;
    locale.decimalSeparator = QString::fromUtf8(decimal);
    locale.thousandsSeparator = QString::fromUtf8(thousands);
    return locale;
}

struct NamedLocale {
    const char* name;
    LocaleSnapshot locale;
};

// Built once on first use as a function-local static. Its order fixes the column order of
// Case::expected, and the empty thousands separator of the last entry means no grouping.
const std::array<NamedLocale, 4>& locales() {
    static const std::array<NamedLocale, 4> all{{
        {"Swiss", localeOf(".", "'")},
        {"German", localeOf(",", ".")},
        {"English", localeOf(".", ",")},
        {"no grouping", localeOf(".", "")},
    }};
    return all;
}

struct Case {
    const char* name;
    Form form;
    double value;
    std::array<const char*, 4> expected;  // in the order of locales()
};

// Amount and PlainAmount differ only in the Grouping argument; Quantity and Percent take the
// double directly. The final return is reached only for a value outside the enumerators.
QString formatted(Form form, double value, const LocaleSnapshot& locale) {
    switch (form) {
        case Form::Amount:
            return AmountText(Amount::fromDouble(value), Grouping::Thousands, locale);
        case Form::PlainAmount:
            return AmountText(Amount::fromDouble(value), Grouping::None, locale);
        case Form::ExactAmount:
            return ExactAmountText(Amount::fromDouble(value), locale);
        case Form::Quantity:
            return QuantityText(value, locale);
        case Form::Percent:
            return PercentText(value, locale);
    }
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(Form)
Q_DECLARE_METATYPE(LocaleSnapshot)

class TestNumberFormat : public QObject {
    Q_OBJECT
private slots:
    void inEachLocale_data();
    void inEachLocale();
    void readsBackInItsLocale_data();
    void readsBackInItsLocale();
    void programLocaleByDefault();
    void separatorsOfAnIncompleteLocale();
    void fixedForms();
};

void TestNumberFormat::inEachLocale_data() {
    QTest::addColumn<Form>("form");
    QTest::addColumn<double>("value");
    QTest::addColumn<LocaleSnapshot>("locale");
    QTest::addColumn<QString>("expected");
    // Infinity makes Quantity print "#", as Amount does for 1e12, which is out of range. Among the
    // cases, 999.995 rounds up to 1000.00 and so gains a separator, -0.004 rounds to zero and
    // loses its sign, and 0.3 - 0.1 shows that binary noise is rounded away.
    const double infinity = std::numeric_limits<double>::infinity();
    // clang-format off
    const Case cases[] = {
        //                                                   Swiss, German, English, no grouping
        {"amount", Form::Amount, 1234567.891,
            {"1'234'567.89", "1.234.567,89", "1,234,567.89", "1234567.89"}},
        {"amount below a thousand", Form::Amount, 999.995,
            {"1'000.00", "1.000,00", "1,000.00", "1000.00"}},
        {"negative amount", Form::Amount, -1234.5,
            {"-1'234.50", "-1.234,50", "-1,234.50", "-1234.50"}},
        {"amount rounding to zero", Form::Amount, -0.004, {"0.00", "0,00", "0.00", "0.00"}},
        {"amount out of range", Form::Amount, 1e12, {"#", "#", "#", "#"}},
        {"plain amount", Form::PlainAmount, 1234567.891,
            {"1234567.89", "1234567,89", "1234567.89", "1234567.89"}},
        {"exact amount, four places", Form::ExactAmount, 21.5119,
            {"21.5119", "21,5119", "21.5119", "21.5119"}},
        {"exact amount, at least two places", Form::ExactAmount, 12345.9,
            {"12345.90", "12345,90", "12345.90", "12345.90"}},
        {"exact amount, three places", Form::ExactAmount, -0.125,
            {"-0.125", "-0,125", "-0.125", "-0.125"}},
        {"whole quantity", Form::Quantity, 180, {"180", "180", "180", "180"}},
        {"quantity", Form::Quantity, 1234.5, {"1234.5", "1234,5", "1234.5", "1234.5"}},
        {"negative quantity", Form::Quantity, -0.25, {"-0.25", "-0,25", "-0.25", "-0.25"}},
        {"quantity with binary noise", Form::Quantity, 0.3 - 0.1, {"0.2", "0,2", "0.2", "0.2"}},
        {"noise around zero", Form::Quantity, 0.3 - 0.1 - 0.2, {"0", "0", "0", "0"}},
        {"minus zero", Form::Quantity, -0.0, {"0", "0", "0", "0"}},
        {"small quantity without exponent", Form::Quantity, 0.00001,
            {"0.00001", "0,00001", "0.00001", "0.00001"}},
        {"large quantity without exponent", Form::Quantity, 1e15,
            {"1000000000000000", "1000000000000000", "1000000000000000", "1000000000000000"}},
        {"quantity that is no number", Form::Quantity, infinity, {"#", "#", "#", "#"}},
        {"percent", Form::Percent, 8.1, {"8.10%", "8,10%", "8.10%", "8.10%"}},
        {"percent rounded", Form::Percent, 2.555, {"2.56%", "2,56%", "2.56%", "2.56%"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (std::size_t l = 0; l < locales().size(); ++l) {
            // Rows are named "case, locale", e.g. "amount, German"; c.expected[l] is the text for
            // locale l.
            QTest::addRow("%s, %s", c.name, locales()[l].name)
                << c.form << c.value << locales()[l].locale << QString::fromUtf8(c.expected[l]);
        }
    }
}

void TestNumberFormat::inEachLocale() {
    QFETCH(Form, form);
    QFETCH(double, value);
    QFETCH(LocaleSnapshot, locale);
    QFETCH(QString, expected);
    QCOMPARE(formatted(form, value, locale), expected);
}

void TestNumberFormat::readsBackInItsLocale_data() {
    QTest::addColumn<Form>("form");
    QTest::addColumn<double>("value");
    // Four forms times four values give sixteen rows; Percent is not read back.
    for (const Form form : {Form::Amount, Form::PlainAmount, Form::ExactAmount, Form::Quantity}) {
        for (const double value : {0.0, -7.5, 1234567.25, 0.0125}) {
            QTest::addRow("form %d, %g", int(form), value) << form << value;
        }
    }
}

// Whatever a text shows, ToNumber reads in the same locale: the cells and the typed fields
// depend on it.
void TestNumberFormat::readsBackInItsLocale() {
    QFETCH(Form, form);
    QFETCH(double, value);
    const bool twoPlaces = form == Form::Amount || form == Form::PlainAmount;
    // Amount forms show two places, so the expected value is the input rounded to cents: 0.0125
    // times 100 rounds to 1, so 0.01 is expected back. The other forms must read back the exact
    // input.
    const double shown = twoPlaces ? std::round(value * 100) / 100 : value;
    for (const NamedLocale& named : locales()) {
        // error starts true, so the later check proves ToNumber cleared it.
        bool error = true;
        // This ToNumber overload takes the locale as an argument instead of reading state().
        QCOMPARE(ToNumber(formatted(form, value, named.locale), named.locale, &error), shown);
        QVERIFY2(!error, named.name);
    }
}

void TestNumberFormat::programLocaleByDefault() {
    // All texts are produced while state().locale holds the German-style separators, and the saved
    // locale is restored before any QCOMPARE, because a failing QCOMPARE returns at once and would
    // leave the changed locale to later slots.
    const LocaleSnapshot saved = state().locale;
    state().locale = localeOf(",", ".");
    const QString amount = AmountText(Amount::fromDouble(1234.5));
    const QString quantity = QuantityText(2.5);
    const QString exact = ExactAmountText(Amount::fromDouble(2.5));
    const QString percent = PercentText(7.7);
    const QChar decimal = DecimalSeparator();
    state().locale = saved;
    QCOMPARE(amount, QStringLiteral("1.234,50"));
    QCOMPARE(quantity, QStringLiteral("2,5"));
    QCOMPARE(exact, QStringLiteral("2,50"));
    QCOMPARE(percent, QStringLiteral("7,70%"));
    QCOMPARE(decimal, QLatin1Char(','));
}

// A locale that names no decimal separator writes a point; one that names no thousands
// separator does not group, in every form.
void TestNumberFormat::separatorsOfAnIncompleteLocale() {
    const LocaleSnapshot empty;
    QCOMPARE(DecimalSeparator(empty), QLatin1Char('.'));
    // isNull, not only empty: when no thousands separator is named, a null QChar is returned.
    QVERIFY(ThousandsSeparator(empty).isNull());
    QCOMPARE(AmountText(Amount::fromDouble(1234.5), Grouping::Thousands, empty),
             QStringLiteral("1234.50"));
    QCOMPARE(QuantityText(0.5, empty), QStringLiteral("0.5"));
}

// RateText follows the given locale's decimal separator. PointLocale gives a point and, as the
// amount shows, no grouping. SignBlank puts a blank before a text that does not start with a
// minus, zero included, and leaves a leading minus as it is.
void TestNumberFormat::fixedForms() {
    const LocaleSnapshot german = localeOf(",", ".");
    QCOMPARE(RateText(7.6, german), QStringLiteral("7,6"));
    QCOMPARE(RateText(7.6, PointLocale()), QStringLiteral("7.6"));
    QCOMPARE(AmountText(Amount::fromDouble(1234.5), Grouping::Thousands, PointLocale()),
             QStringLiteral("1234.50"));
    QCOMPARE(SignBlank(QStringLiteral("7.6")), QStringLiteral(" 7.6"));
    QCOMPARE(SignBlank(QStringLiteral("0")), QStringLiteral(" 0"));
    QCOMPARE(SignBlank(QStringLiteral("-3")), QStringLiteral("-3"));
}

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
