/*
 * Maps each line column to its fixed name, its caption text number and its kind. The name list
 * follows the LineColumn enum, so a column's number is its position in the list. The caption
 * numbers also decide which columns the entry form shows.
 */
#include "documents/LineColumns.h"

#include <QStringList>

#include "documents/DocumentTypes.h"

namespace {

// The list must keep the enum's order and count. As a function-local static it is built once, on
// first use.
const QStringList& names() {
    static const QStringList list{
        QStringLiteral("Art.-Nr."),        QStringLiteral("Bezeichnung 1"),
        QStringLiteral("Bezeichnung 2"),   QStringLiteral("Bezeichnung 3"),
        QStringLiteral("MwSt. %"),         QStringLiteral("VP"),
        QStringLiteral("Einzelpreis"),     QStringLiteral("Menge"),
        QStringLiteral("Einheit"),         QStringLiteral("UStCode"),
        QStringLiteral("Preis"),           QStringLiteral("Rabatt"),
        QStringLiteral("Betrag"),          QStringLiteral("Steuer"),
        QStringLiteral("Saldosteuersatz"), QStringLiteral("EPohneMwSt"),
        QStringLiteral("Ertragskonto"),    QStringLiteral("Kostenstelle"),
        QStringLiteral("LagerVerbuchung"), QStringLiteral("Lagerbestand"),
        QStringLiteral("Reserviert"),
    };
    return list;
}

}  // namespace

QString LineColumnName(int column) {
    // QStringList::value gives an empty text for a column outside the list.
    return names().value(column);
}

int LineColumnByName(const QString& name) {
    return int(names().indexOf(name));
}

bool IsShownLineColumn(int column) {
    // A column is shown only if it has a caption number, except Bezeichnung3, which has one but
    // stays hidden. The empty type code asks for the sales captions, which are nonzero for the
    // same columns as the order captions.
    return column != LineColumn::Bezeichnung3 && LineColumnCaptionText(column, QString()) != 0;
}

bool IsAmountLineColumn(int column) {
    using namespace LineColumn;
    return column == VP || column == Einzelpreis || column == Preis || column == Betrag;
}

int LineColumnCaptionText(int column, const QString& typeCode) {
    using namespace LineColumn;
    // Only VP, Einzelpreis and Preis change caption for an ORDER. Columns that reach the default
    // return 0, and headerData then shows their fixed name.
    const bool order = typeCode == DocumentType::Order;
    switch (column) {
        case ArtNr:
            return 1386;
        case Bezeichnung1:
            return 1387;
        case Bezeichnung2:
            return 1388;
        case Bezeichnung3:
            return 1389;
        case MwStProzent:
            return 1390;
        case VP:
            return order ? 2112 : 1127;
        case Einzelpreis:
            return order ? 2103 : 1391;
        case Menge:
            return 1392;
        case Einheit:
            return 1395;
        case Preis:
            return order ? 2104 : 1393;
        case Rabatt:
            return 1413;
        case Betrag:
            return 1428;
        default:
            return 0;
    }
}
