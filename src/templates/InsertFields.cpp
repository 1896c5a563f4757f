#include "templates/InsertFields.h"

#include <iterator>

#include "core/TextTable.h"

namespace {

// Offset of a text's English spelling in the text table.
constexpr int kEnglishOffset = 4000;

// A row by text numbers: the field's name, the German number of the placeholder (its English
// spelling is that number + 4000; 0 for a marker, which is spelt like its name) and the
// intended use (0: none).
struct RowTexts {
    int field;
    int placeholder;
    int use;
    const char* marker;
};

constexpr RowTexts kRows[] = {
    {1450, 1613, 2300, nullptr},
    {1451, 1600, 2300, nullptr},
    {1457, 1602, 2300, nullptr},
    {1452, 1622, 2300, nullptr},
    {1453, 1605, 2300, nullptr},
    {1458, 1606, 2300, nullptr},
    {1454, 1607, 2300, nullptr},
    {1455, 1608, 2300, nullptr},
    {2310, 1663, 2301, nullptr},
    {2311, 1650, 2301, nullptr},
    {2312, 1652, 2301, nullptr},
    {2313, 1653, 2301, nullptr},
    {2314, 1655, 2301, nullptr},
    {2315, 1656, 2301, nullptr},
    {2316, 1657, 2301, nullptr},
    {2317, 1658, 2301, nullptr},
    {1414, 1623, 0, nullptr},
    {1459, 1609, 0, nullptr},
    {1460, 1610, 0, nullptr},
    {1461, 1612, 0, nullptr},
    {1462, 1614, 0, nullptr},
    {1463, 1616, 0, nullptr},
    {1464, 1615, 0, nullptr},
    {1465, 1617, 0, nullptr},
    {1466, 1618, 0, nullptr},
    {0, 0, 2318, "BeginBlock"},
    {1467, 1399, 2302, nullptr},
    {1468, 1439, 2302, nullptr},
    {1469, 1437, 2302, nullptr},
    {1470, 1435, 2302, nullptr},
    {1679, 1680, 2302, nullptr},
    {1686, 1687, 2302, nullptr},
    {1677, 1685, 2302, nullptr},
    {1430, 1400, 2302, nullptr},
    {1681, 1683, 2302, nullptr},
    {1682, 1684, 2302, nullptr},
    {1471, 1401, 2302, nullptr},
    {1472, 1402, 2302, nullptr},
    {1395, 1664, 2302, nullptr},
    {1413, 1412, 2302, nullptr},
    {1473, 1403, 2302, nullptr},
    {0, 0, 2319, "EndBlock"},
    {1475, 1425, 2303, nullptr},
    {1476, 1619, 2304, nullptr},
    {1477, 1620, 0, nullptr},
    {1665, 1673, 1669, nullptr},
    {1666, 1674, 1670, nullptr},
    {1667, 1675, 1671, nullptr},
    {1668, 1676, 1672, nullptr},
    // The client's own data, for letterhead, sender line, signature, bank line and footer.
    {2320, 1624, 2336, nullptr},
    {2321, 1625, 2336, nullptr},
    {2322, 1626, 2336, nullptr},
    {2323, 1627, 2336, nullptr},
    {2324, 1628, 2336, nullptr},
    {2325, 1629, 2336, nullptr},
    {2326, 1630, 2336, nullptr},
    {2327, 1631, 2336, nullptr},
    {2328, 1632, 2336, nullptr},
    {2329, 1633, 2336, nullptr},
    {2330, 1634, 2336, nullptr},
    {2331, 1635, 2336, nullptr},
    {2332, 1636, 2336, nullptr},
    {2333, 1637, 2336, nullptr},
    {2334, 1638, 2336, nullptr},
    {2335, 1639, 2336, nullptr},
    // The invoice a payment reminder reminds of.
    {2337, 1640, 2339, nullptr},
    {2338, 1641, 2339, nullptr},
};
static_assert(std::size(kRows) == 67);

}  // namespace

QList<InsertField> InsertFieldRows() {
    QList<InsertField> rows;
    rows.reserve(int(std::size(kRows)));
    for (const RowTexts& texts : kRows) {
        InsertField row;
        row.marker = texts.marker != nullptr;
        if (row.marker) {
            row.field = row.placeholder = QString::fromLatin1(texts.marker);
        } else {
            row.field = GetText(texts.field);
            row.placeholder = TextByNumber(texts.placeholder + kEnglishOffset);
        }
        if (texts.use != 0)
            row.intendedUse = GetText(texts.use);
        rows.append(row);
    }
    return rows;
}
