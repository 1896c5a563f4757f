/*
 * Builds the placeholder table once and answers lookups on it. Each entry pairs a German text
 * number with how its value is written and which value it takes, while the two markers carry text
 * 0 and are spelled by fixed words instead. Callers get the whole table from PlaceholderCatalogue,
 * find an entry by number with PlaceholderByText, and turn an entry or a number into the literal
 * text to search a template for with PlaceholderSpelling, which reads the text table in either
 * language.
 */
#include "templates/Placeholders.h"

#include "core/TextTable.h"

namespace {

using K = PlaceholderKind;
using V = PlaceholderValue;

// The text numbers are distinct apart from the markers' 0, but several numbers share one value
// (UnitPriceNet three times, UnitPriceGross twice), so one value may be written by more than one
// placeholder.
QList<Placeholder> makeCatalogue() {
    return {
        // Invoice (document) address.
        {1613, K::Free, V::AddressNumber},
        {1600, K::Free, V::Company},
        {1602, K::Free, V::Salutation},
        {1622, K::Free, V::FirstLastName},
        {1605, K::Free, V::Street},
        {1606, K::Free, V::Street2},
        {1607, K::Free, V::PostcodeTown},
        {1608, K::Free, V::Country},
        {1623, K::Free, V::LetterSalutation},
        // Delivery address.
        {1663, K::Free, V::DeliveryAddressNumber},
        {1650, K::Free, V::DeliveryCompany},
        {1652, K::Free, V::DeliverySalutation},
        {1653, K::Free, V::DeliveryFirstLastName},
        {1655, K::Free, V::DeliveryStreet},
        {1656, K::Free, V::DeliveryStreet2},
        {1657, K::Free, V::DeliveryPostcodeTown},
        {1658, K::Free, V::DeliveryCountry},
        // Other header fields.
        {1609, K::FixedText, V::DocumentNumber},
        {1610, K::FixedText, V::DocumentDate},
        {1612, K::FixedText, V::DeliveryDate},
        {1614, K::FixedText, V::ShippingMethod},
        {1615, K::FixedText, V::OurReference},
        {1616, K::FixedText, V::CustomerOrder},
        {1617, K::FixedText, V::CustomerReference},
        {1618, K::FixedText, V::Remarks},
        {1673, K::FixedText, V::UserDefined1},
        {1674, K::FixedText, V::UserDefined2},
        {1675, K::FixedText, V::UserDefined3},
        {1676, K::FixedText, V::UserDefined4},
        {1620, K::FixedText, V::PaymentTerms},
        {1640, K::Free, V::RemindedInvoice},
        {1641, K::Free, V::RemindedInvoiceDate},
        // The list block.
        {0, K::Marker, V::BeginBlock},
        {0, K::Marker, V::EndBlock},
        {1399, K::FixedText, V::ItemNumber},
        {1356, K::FixedText, V::Description1},
        {1404, K::FixedText, V::Description2},
        {1405, K::FixedText, V::Description3},
        {1680, K::FixedText, V::VendorText},
        {1687, K::Amount, V::SalesPriceNet},
        {1678, K::Amount, V::UnitPriceNet},
        {1685, K::Amount, V::UnitPriceNet},
        {1400, K::Amount, V::UnitPriceGross},
        {1683, K::Amount, V::UnitPriceNet},
        {1684, K::Amount, V::UnitPriceGross},
        {1401, K::RightAligned, V::VatRate},
        {1402, K::RightAligned, V::Quantity},
        {1664, K::FixedText, V::Unit},
        {1412, K::RightAligned, V::Discount},
        {1403, K::Amount, V::LineAmount},
        // Totals.
        {1425, K::Amount, V::Total},  // always 15 wide, see kTotalFieldWidth
        {1619, K::Free, V::VatStatement},
        // The client's own data.
        {1624, K::Free, V::OwnCompany},
        {1625, K::Free, V::OwnStreet},
        {1626, K::Free, V::OwnPostcodeTown},
        {1627, K::Free, V::OwnCountry},
        {1628, K::Free, V::OwnContactPerson},
        {1629, K::Free, V::OwnPhone},
        {1630, K::Free, V::OwnFax},
        {1631, K::Free, V::OwnEmail},
        {1632, K::Free, V::OwnVatNumber},
        {1633, K::Free, V::OwnIban},
        {1634, K::Free, V::OwnAccountHolder},
        {1635, K::Free, V::OwnBank},
        {1636, K::Free, V::OwnSenderLine},
        {1637, K::Free, V::OwnFooterLine},
        {1638, K::Free, V::OwnBankDetails},
        {1639, K::Free, V::OwnLogo},
        // Never filled.
        {1601, K::Literal, V::None},
        {1603, K::Literal, V::None},
        {1604, K::Literal, V::None},
        {1611, K::Literal, V::None},
    };
}

}  // namespace

const QList<Placeholder>& PlaceholderCatalogue() {
    // A function-local static is built on the first call only, and C++ makes that initialisation
    // thread-safe; the returned reference stays valid for the rest of the program.
    static const QList<Placeholder> catalogue = makeCatalogue();
    return catalogue;
}

Placeholder PlaceholderByText(int text) {
    for (const Placeholder& placeholder : PlaceholderCatalogue()) {
        // The text != 0 test keeps the markers out of number lookups, so PlaceholderByText(0)
        // gives the Literal fallback rather than BeginBlock; the loop returns the first match.
        if (placeholder.text == text && text != 0)
            return placeholder;
    }
    // An unknown number comes back with its own text, so it can still be spelled and looks the
    // same as the listed Literal entries such as 1601.
    return {text, PlaceholderKind::Literal, PlaceholderValue::None};
}

QString PlaceholderSpelling(const Placeholder& placeholder, PlaceholderLanguage language) {
    // Markers are spelled by the fixed words in both languages, because their text number 0 is not
    // looked up in the table.
    if (placeholder.value == PlaceholderValue::BeginBlock)
        return kBeginBlockMarker;
    if (placeholder.value == PlaceholderValue::EndBlock)
        return kEndBlockMarker;
    return PlaceholderSpelling(placeholder.text, language);
}

QString PlaceholderSpelling(int text, PlaceholderLanguage language) {
    // English spellings sit 4000 numbers higher, e.g. 1600 becomes 5600 for English and stays 1600
    // for German.
    return TextByNumber(language == PlaceholderLanguage::English ? text + kEnglishPlaceholderOffset
                                                                 : text);
}
