#pragma once

#include <QRectF>

#include "core/EpcQrData.h"
#include "core/QrBillData.h"
#include "platform/RichTextFootBand.h"

// The printed payment codes, in millimetres from the band's top left corner.

// The Swiss QR-bill's receipt and payment part: 210 x 105 mm at the foot of the sheet, the
// receipt 62 mm wide on the left, the QR code 46 x 46 mm with the Swiss cross in its middle.
class QrBillSlip : public RichTextFootBand {
    Q_OBJECT
public:
    static constexpr double kHeightMm = 105;
    static constexpr double kReceiptWidthMm = 62;
    static QRectF qrCodeRectMm() { return {67, 17, 46, 46}; }

    explicit QrBillSlip(QrBill bill) : bill_(std::move(bill)) {}
    const QrBill& bill() const { return bill_; }

    double heightMm() const override { return kHeightMm; }
    void draw(QPainter& painter, const QRectF& band) const override;

private:
    QrBill bill_;
};

// The EPC (SEPA) code with a line of explanation, at the right of a band 45 mm high.
class EpcSlip : public RichTextFootBand {
    Q_OBJECT
public:
    static QRectF qrCodeRectMm() { return {165, 5, 30, 30}; }

    explicit EpcSlip(EpcTransfer transfer) : transfer_(std::move(transfer)) {}

    double heightMm() const override { return 45; }
    void draw(QPainter& painter, const QRectF& band) const override;

private:
    EpcTransfer transfer_;
};
