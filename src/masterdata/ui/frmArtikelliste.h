#pragma once

#include <QSqlRecord>
#include <QString>
#include <optional>

#include "masterdata/ItemList.h"
#include "masterdata/ui/ListWindow.h"

// The item list. From the main window it opens without a caller marker and only maintains
// items. The document entry form opens it modally with the marker "frmDokument" and its
// document's type and billing address; Take over then hands the chosen item back:
//
//   frmArtikelliste list(QStringLiteral("frmDokument"), document, this);
//   if (list.exec() == QDialog::Accepted)
//       addLine(list.chosenItem());  // every field of the item's row as stored
//
// For a purchase order (a template of type ORDER) the caption names the order and its vendor,
// and taking over an item whose preferred vendor is another address asks first.
class frmArtikelliste : public ListWindow {
    Q_OBJECT
public:
    explicit frmArtikelliste(const QString& callerMarker = QString(), QWidget* parent = nullptr);
    frmArtikelliste(const QString& callerMarker, const ItemListDocument& document,
                    QWidget* parent = nullptr);

    QString callerMarker() const { return callerMarker_; }
    bool purchaseOrderContext() const { return purchaseOrder_.has_value(); }
    // The item taken over, valid after Accepted.
    const QSqlRecord& chosenItem() const { return chosen_; }

    void updateButtonStates() override;
    QVariant cellData(int row, int column, int role, const QVariant& value) const override;

protected:
    void newRecord() override;
    void editRecord() override;
    bool takeOverOffered() const override;
    void takeOver() override;

private:
    void open();
    void cloneRecord();
    double number(int row, int column) const;

    QString callerMarker_;
    std::optional<ItemListDocument> purchaseOrder_;
    QSqlRecord chosen_;
    QPushButton* cmdClone_ = nullptr;
};
