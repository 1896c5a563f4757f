#include "exchange/ExchangeColumns.h"

#include "core/TextIds.h"
#include "core/TextTable.h"

namespace {

QStringList titles(std::initializer_list<int> numbers) {
    QStringList list;
    for (int n : numbers)
        list << GetText(n);
    return list;
}

// The item columns of both directions share their titles but for the revenue account: the
// import file names the accounting program, the export the short title of the item list.
QStringList itemTitles(int revenueAccountTitle) {
    return titles({1146, 1147, 1186, 1187, 1153, 1198, 1162,
                   1179, 2892, 1156, 1196, 1197, 2622, revenueAccountTitle,
                   2620, 2621, 1193, 1168, 2886, 2889, 2890});
}

QStringList addressTitles() {
    return titles({1083, 1087, 1114, 1086, 1085, 1084, 1098, 1089, 1131, 1116, 1117, 1093, 1095,
                   1099, 1100, 1102, 1127, 1118, 1119, 1120, 1121, 1128, 1129, 1106, 1135, 2623});
}

}  // namespace

QString YesNoWord(bool yes) {
    return GetText(yes ? Text::Yes : Text::No98);
}

bool ReadYesNo(const QString& text, bool otherwise) {
    const QString word = text.toLower().left(5).trimmed();
    if (word == GetText(Text::Yes))
        return true;
    if (word == GetText(Text::No98))
        return false;
    return otherwise;
}

QStringList ImportTitles(ExchangeKind kind) {
    return kind == ExchangeKind::Items ? itemTitles(2624) : addressTitles();
}

QStringList ExportTitles(ExchangeKind kind) {
    return kind == ExchangeKind::Items ? itemTitles(1192) : addressTitles();
}

QString ExchangeFileName(ExchangeKind kind) {
    return GetText(kind == ExchangeKind::Items ? Text::ItemsTxt : Text::AddressesTxt);
}
