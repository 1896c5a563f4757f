#pragma once

#include <QString>

#include "masterdata/AddressRecord.h"
#include "masterdata/ui/ListWindow.h"

// The address list. Opened with a caller marker that names who asked for it: "frmMain" (the
// main window; the list only maintains addresses), or a window that takes an address over:
// "frmDokument_Rech", "frmDokument_Lief", "frmSammelrechnung_Rech", "frmSammelrechnung_Lief",
// "frmArtikel". Such a caller runs the list modally and, when exec() returns Accepted, reads
// the chosen address:
//
//   frmKunden list(QStringLiteral("frmDokument_Rech"), this);
//   if (list.exec() == QDialog::Accepted)
//       apply(TakeOverForDocument(list.chosenAddress(), DocumentAddressSide::Billing, ...));
class frmKunden : public ListWindow {
    Q_OBJECT
public:
    explicit frmKunden(const QString& callerMarker = QStringLiteral("frmMain"),
                       QWidget* parent = nullptr);

    QString callerMarker() const { return callerMarker_; }
    // The address taken over (every field of the row), valid after Accepted.
    const AddressRecord& chosenAddress() const { return chosen_; }

    // The grid's columns and the filter's extra memo entry.
    static ListDefinition addressListDefinition();

protected:
    void newRecord() override;
    void editRecord() override;
    bool takeOverOffered() const override;
    void takeOver() override;

private:
    QString callerMarker_;
    AddressRecord chosen_;
};
