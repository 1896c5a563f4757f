/*
 * Provides the item list window on top of ListWindow: it adds a Clone command, recolours and
 * reformats the stock columns, and opens the item window for new, edit and clone, refreshing the
 * list at the saved row after each accepted save. Both constructors end in open(), which adds the
 * Clone button and calls finishOpening(); the second one keeps the document only when its template
 * is a purchase-order template for the current client. Take over works only when the caller marker
 * is the document form's. It puts the current row into chosen_ and accepts the dialog, asking
 * first when OrderFromOtherVendor flags the item's BezeichnungF1 against the order's billing
 * address.
 */
#include "masterdata/ui/frmArtikelliste.h"

#include <QBrush>
#include <QColor>
#include <QPushButton>
#include <QTableView>

#include "core/DialogService.h"
#include "core/NumberFormat.h"
#include "core/ProgramState.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "masterdata/ItemClone.h"
#include "masterdata/ItemStock.h"
#include "masterdata/ui/FilterFrame.h"
#include "masterdata/ui/frmArtikel.h"
#include "store/DataLocations.h"
#include "store/ui/DatabaseOpenReport.h"

namespace {

// Take over is offered only when the caller marker equals this text exactly; an empty or any other
// marker leaves the list for maintenance only.
const QString kDocumentCaller = QStringLiteral("frmDokument");

// The colour of stock figures that call for an order.
const QColor kLowStock(255, 224, 192);

}  // namespace

frmArtikelliste::frmArtikelliste(const QString& callerMarker, QWidget* parent)
    : ListWindow(ItemListDefinition(), parent), callerMarker_(callerMarker) {
    open();
}

frmArtikelliste::frmArtikelliste(const QString& callerMarker, const ItemListDocument& document,
                                 QWidget* parent)
    : ListWindow(ItemListDefinition(), parent), callerMarker_(callerMarker) {
    // If the directory database cannot be opened, the list still opens, only without the
    // purchase-order caption and vendor question.
    Database directory;
    if (OpenDatabaseOrReport(directory, CurrentDirectoryDatabase()) &&
        IsPurchaseOrderTemplate(directory, state().MandNr, document.templateName))
        purchaseOrder_ = document;
    open();
}

void frmArtikelliste::open() {
    setObjectName(QStringLiteral("frmArtikelliste"));
    cmdClone_ = new QPushButton(GetText(Text::Clone2896), this);
    cmdClone_->setObjectName(QStringLiteral("cmdKlonen"));
    addCommand(cmdClone_, cmdEdit);
    connect(cmdClone_, &QPushButton::clicked, this, &frmArtikelliste::cloneRecord);
    finishOpening();
}

void frmArtikelliste::updateButtonStates() {
    ListWindow::updateButtonStates();
    // While the list is locked, the base class's button states stand and Clone and the caption are
    // left as they were.
    if (isListLocked())
        return;
    // Clone needs a row to copy, so it is enabled only while the list shows rows.
    cmdClone_->setEnabled(rowCount() > 0);
    setWindowTitle(ItemListCaption(purchaseOrder_ ? &*purchaseOrder_ : nullptr));
}

double frmArtikelliste::number(int row, int column) const {
    return model()->rawData(row, column).toDouble();
}

QVariant frmArtikelliste::cellData(int row, int column, int role, const QVariant& value) const {
    // Only these five stock columns are reworked; every other cell passes through with the value
    // the base class supplies.
    const bool stockColumn = column == ItemColLagerVerbuchung || column == ItemColLagerbestand ||
                             column == ItemColReserviert || column == ItemColVerkauft ||
                             column == ItemColBonusProzent;
    if (!stockColumn)
        return value;
    // The highlight and texts are worked out from the row's stored values, so the formatted text
    // in `value` plays no part in them.
    const ItemRowView view = ItemRowDisplay(
        model()->rawData(row, ItemColLagerVerbuchung), number(row, ItemColLagerbestand),
        number(row, ItemColReserviert), number(row, ItemColVerkauft), ClientKeepsStock());
    // The low-stock colour marks stock, reserved and BonusProzent cells of a highlighted row,
    // never the stock-keeping or sold column.
    const bool marked =
        view.highlighted && column != ItemColLagerVerbuchung && column != ItemColVerkauft;
    switch (role) {
        case Qt::DisplayRole:
            if (column == ItemColLagerVerbuchung && view.stockKeeping)
                return *view.stockKeeping;
            if (column == ItemColBonusProzent && view.need)
                return *view.need;
            // Null quantities stay null, so empty cells are not shown as zero.
            if (column != ItemColLagerVerbuchung && !value.isNull())
                return QuantityText(value.toDouble());
            return value;
        case Qt::TextAlignmentRole:
            if (column == ItemColLagerVerbuchung)
                return int(Qt::AlignCenter);
            return value;
        case Qt::BackgroundRole:
            return marked ? QVariant(QBrush(kLowStock)) : value;
        case Qt::ForegroundRole:
            return marked ? QVariant(QBrush(Qt::black)) : value;
        default:
            return value;
    }
}

void frmArtikelliste::newRecord() {
    frmArtikel window(ItemMode::New, QString(), this);
    if (window.exec() == QDialog::Accepted)
        refresh(window.savedRowId());
}

void frmArtikelliste::editRecord() {
    const qint64 rowId = currentRowId();
    // A negative id means no current row; no window opens.
    if (rowId < 0)
        return;
    frmArtikel window(rowId, this);
    if (window.exec() == QDialog::Accepted)
        refresh(window.savedRowId());
}

void frmArtikelliste::cloneRecord() {
    const std::optional<ItemRecord> clone = CloneItemRecord(database(), currentRowId());
    // With no record from CloneItemRecord, for instance when no row is current, no window opens.
    if (!clone)
        return;
    frmArtikel window(*clone, this);
    if (window.exec() == QDialog::Accepted)
        refresh(window.savedRowId());
}

bool frmArtikelliste::takeOverOffered() const {
    return callerMarker_ == kDocumentCaller;
}

void frmArtikelliste::takeOver() {
    if (!takeOverOffered())
        return;
    const QSqlRecord item = currentRecord();
    if (item.isEmpty())
        return;
    // The vendor question is asked only for a purchase order; any answer but Yes leaves the list
    // open with nothing chosen.
    if (purchaseOrder_ &&
        OrderFromOtherVendor(item.value(QStringLiteral("BezeichnungF1")).toString(),
                             purchaseOrder_->billingAddressNumber) &&
        ShowMessage(GetText(Text::ChosenVendorNotPreferredVendor), MsgButtons::YesNo,
                    MsgIcon::Question, GetText(Text::Question)) != MsgResult::Yes)
        return;
    // chosen_ is set before accept(), so a caller reading chosenItem() after exec() returns sees
    // this row.
    chosen_ = item;
    accept();
}
