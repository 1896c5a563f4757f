/*
 * Describes the address list to the shared list window and answers its new, edit and take-over
 * commands. New and edit run the address editor modally and, on Accepted, refresh the list on the
 * row the editor saved. Take-over depends on the caller marker given to the constructor: when it
 * is offered, the current row's full address is read, kept for chosenAddress(), and the window
 * closes Accepted.
 */
#include "masterdata/ui/frmKunden.h"

#include <QTableView>

#include "masterdata/AddressTakeOver.h"
#include "masterdata/ui/frmKundenEdit.h"
#include "platform/HelpTopics.h"

namespace {
constexpr int kHelpTopic = HelpTopic::frmKunden;
}  // namespace

ListDefinition frmKunden::addressListDefinition() {
    ListDefinition d;
    d.kind = QStringLiteral("Adressen");
    d.table = QStringLiteral("Adressen");
    d.keyField = QStringLiteral("KundenNr");
    // Each pair is a field of the Adressen table and the text number of its column heading. They
    // are appended in this order, before the two date columns.
    const std::pair<const char*, int> textColumns[] = {
        {"KundenNr", 1083},
        {"Firma", 1087},
        {"Name", 1086},
        {"Vorname", 1085},
        {"Strasse", 1089},
        {"PLZ", 1116},
        {"Ort", 1117},
        {"Land", 1093},
        {"Telefon1", 1099},
        {"Telefon2", 1100},
        {"Telefax", 1102},
        {"eMail", 1095},
        {"VPcode", 1127},
        {"Benutzerdefiniert1", 1118},
        {"Benutzerdefiniert2", 1119},
        {"Benutzerdefiniert3", 1120},
        {"Benutzerdefiniert4", 1121},
    };
    for (const auto& [field, header] : textColumns)
        d.columns.append({QString::fromLatin1(field), header, FilterType::Text});
    // The entry and change dates are texts in the program's date format; the filter compares
    // them as dates.
    d.columns.append({QStringLiteral("Bearbeitung"), 1128, FilterType::Date});
    d.columns.append({QStringLiteral("Mutation"), 1129, FilterType::Date});
    // Memo is offered to the filter as an extra entry and is not one of the grid's columns.
    d.extraFilterColumns.append({QStringLiteral("Memo"), 1106, FilterType::Text});
    d.titleText = 1082;
    d.layoutFile = QStringLiteral("Kunden.grd");
    d.helpTopic = kHelpTopic;
    return d;
}

frmKunden::frmKunden(const QString& callerMarker, QWidget* parent)
    : ListWindow(addressListDefinition(), parent), callerMarker_(callerMarker) {
    setObjectName(QStringLiteral("frmKunden"));
    finishOpening();
}

bool frmKunden::takeOverOffered() const {
    return CallerTakesAddress(callerMarker_);
}

void frmKunden::newRecord() {
    // The row id is 0 because New mode loads no row, so the editor starts from an empty record.
    frmKundenEdit window(AddressMode::New, qint64(0), this);
    if (window.exec() == QDialog::Accepted)
        refresh(window.savedRowId());
}

void frmKunden::editRecord() {
    const qint64 rowId = currentRowId();
    // A negative row id means no row is current, and nothing opens.
    if (rowId < 0)
        return;
    frmKundenEdit window(AddressMode::Edit, rowId, this);
    if (window.exec() == QDialog::Accepted)
        refresh(window.savedRowId());
}

void frmKunden::takeOver() {
    if (!takeOverOffered())
        return;
    const std::optional<AddressRecord> address = LoadAddress(database(), currentRowId());
    // When the row cannot be read, nothing is chosen and the window stays open.
    if (!address)
        return;
    chosen_ = *address;
    accept();
}
