#include "exchange/ImportValues.h"

#include <QDate>

#include "core/DateText.h"
#include "core/NumberText.h"
#include "core/ProgramState.h"
#include "exchange/ExchangeColumns.h"
#include "masterdata/ListFilter.h"

namespace {

QString field(const QStringList& fields, int column) {
    return column <= fields.size() ? fields[column - 1] : QString();
}

QString cut(const QStringList& fields, int column, int length) {
    return field(fields, column).left(length);
}

QString orBlank(const QString& text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

bool isNumber(const QString& text) {
    return ParseTypedNumber(text).has_value();
}

// A numeric column: the text as it stands when it reads as a number, else `otherwise`.
QString numberOr(const QString& text, const char* otherwise) {
    return isNumber(text) ? text : QString::fromLatin1(otherwise);
}

QString flag(bool yes) {
    return yes ? QStringLiteral("-1") : QStringLiteral("0");
}

// The VAT code of an item line without one: the zero rate of the locale's country.
QString defaultVatCode() {
    static const QStringList withUSt{QStringLiteral("41"), QStringLiteral("43"),
                                     QStringLiteral("49")};
    return withUSt.contains(state().locale.countryCode) ? QStringLiteral("USt0")
                                                        : QStringLiteral("Tax0");
}

QString dateOr1980(const QString& text) {
    if (ParseDateText(text, state().locale).isValid())
        return text;
    return TodayText(QDate(1980, 1, 1), state().locale);
}

QString salesArea(const QString& text) {
    const QString area = text.left(1).toUpper();
    return area == QLatin1String("A") || area == QLatin1String("B") ? area : QStringLiteral("C");
}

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

QString NumberKey(const QString& number) {
    return number.trimmed().toCaseFolded();
}

QVariantList ImportedItemValues(const QStringList& f) {
    ItemRecord r;
    r.ArtikelNr = ImportedNumber(f);
    r.BezeichnungD1 = cut(f, 2, 30);
    r.BezeichnungD2 = cut(f, 3, 30);
    r.BezeichnungD3 = cut(f, 4, 30);
    r.MengenEinheitD = cut(f, 5, 8);
    r.Lagerort = cut(f, 6, 15);
    // Stock figures and amounts are read once, by the item row's own conversion; what it
    // cannot read becomes 0 below.
    r.Lagerbestand = field(f, 7);
    r.Reserviert = field(f, 8);
    r.Verkauft = field(f, 9);
    r.EPaktuell = field(f, 10);
    r.VP1 = field(f, 11);
    r.VP2 = field(f, 12);
    r.Rabattgewaehren = flag(ReadYesNo(field(f, 13), true));
    r.ErtragsKonto = numberOr(cut(f, 14, 20), "0");
    r.BezeichnungF3 = numberOr(cut(f, 15, 20), "0");
    r.MengenEinheitF = numberOr(cut(f, 16, 20), "0");
    r.Kostenstelle = numberOr(field(f, 17), "0");
    const QString vatCode = cut(f, 18, 5);
    r.MwstCode = vatCode.isEmpty() ? defaultVatCode() : vatCode;
    r.LagerVerbuchung = flag(ReadYesNo(field(f, 19), false));
    // The vendor's number and order text close the export's line; reading them back makes an
    // exported file import whole.
    r.BezeichnungF1 = cut(f, 20, 50);
    r.BezeichnungF2 = cut(f, 21, 30);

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
    const QString account = cut(f, 3, 8);
    r.DebiKto = DebtorAccountValue(account).isNull() ? QStringLiteral("0") : account.trimmed();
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
    r.VPcode = isNumber(field(f, 17)) ? field(f, 17).trimmed().left(1) : QStringLiteral("1");
    r.Benutzerdefiniert1 = cut(f, 18, 50);
    r.Benutzerdefiniert2 = cut(f, 19, 50);
    r.Benutzerdefiniert3 = cut(f, 20, 50);
    r.Benutzerdefiniert4 = cut(f, 21, 50);
    r.Bearbeitung = dateOr1980(cut(f, 22, 10));
    r.Mutation = dateOr1980(cut(f, 23, 10));
    r.Memo = cut(f, 24, 255);
    r.PositionenRabatt = numberOr(field(f, 25), "0");
    r.ABCKunde = salesArea(field(f, 26));
    return r;
}
