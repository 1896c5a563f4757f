/*
 * Paints the payment slips placed in a document's foot band. Pen turns millimetres, measured from
 * the band's top left corner, into device pixels and writes wrapped text, lines and corner marks.
 * QrBillSlip::draw uses it for a receipt column and a payment part with the QR code, the Swiss
 * cross and amount or hand-fill boxes. EpcSlip::draw uses it for a QR code with right-aligned
 * payee lines. Both save the painter state first and restore it at the end.
 */
#include "templates/PaymentSlip.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>

#include "core/Iban.h"
#include "core/PaymentReference.h"
#include "core/TextIds.h"
#include "core/TextTable.h"
#include "platform/QrCode.h"

namespace {

// Draws in millimetres from the band's top left corner; fonts in points.
class Pen {
public:
    Pen(QPainter& painter, const QRectF& band)
        : painter_(painter),
          origin_(band.topLeft()),
          perMm_(painter.device()->logicalDpiX() / 25.4) {}

    QPointF at(double x, double y) const { return origin_ + QPointF(x * perMm_, y * perMm_); }
    QRectF rect(const QRectF& mm) const {
        return {at(mm.left(), mm.top()), QSizeF(mm.width() * perMm_, mm.height() * perMm_)};
    }
    double mm(double value) const { return value * perMm_; }

    // Writes `lines` from `y` down in a column of `width` millimetres; returns the y below.
    double text(double x, double y, double width, double points, bool bold,
                const QStringList& lines, Qt::Alignment align = Qt::AlignLeft) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(points);
        font.setBold(bold);
        painter_.setFont(font);
        painter_.setPen(Qt::black);
        // Line height in millimetres is the point size times 25.4/72 times 1.15, so 10 pt gives
        // about 4.06 mm.
        const double lineHeight = points * 25.4 / 72.0 * 1.15;
        for (const QString& line : lines) {
            // Each line may wrap within a box up to four line heights tall. The painted height
            // then moves y down, never by less than one line height.
            const QRectF box = rect(QRectF(x, y, width, lineHeight * 4));
            QRectF used;
            painter_.drawText(box, int(align | Qt::AlignTop | Qt::TextWordWrap), line, &used);
            y += std::max(lineHeight, used.height() / perMm_);
        }
        return y;
    }

    void line(double x1, double y1, double x2, double y2, double widthPt, bool dashed = false) {
        QPen pen(Qt::black);
        // Pen widths are given in points, so 0.5 pt at 600 dpi is about 4.2 pixels.
        pen.setWidthF(widthPt / 72.0 * painter_.device()->logicalDpiX());
        if (dashed)
            pen.setStyle(Qt::DashLine);
        painter_.setPen(pen);
        painter_.drawLine(at(x1, y1), at(x2, y2));
    }

    // The corner marks of a field the payer fills in by hand.
    void corners(const QRectF& box) {
        const double arm = 3;
        const double l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
        // Each tuple is a corner plus the direction of its 3 mm arms, so both strokes point into
        // the box.
        for (const auto& [x, y, dx, dy] :
             {std::tuple{l, t, arm, arm}, std::tuple{r, t, -arm, arm}, std::tuple{l, b, arm, -arm},
              std::tuple{r, b, -arm, -arm}}) {
            line(x, y, x + dx, y, 0.75);
            line(x, y, x, y + dy, 0.75);
        }
    }

    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
    QPointF origin_;
    // Device pixels per millimetre, taken from the horizontal logical dpi and used for x and y
    // alike: 600 dpi gives about 23.6.
    double perMm_;
};

QStringList addressLines(const QrBillAddress& address) {
    QStringList lines{QrBillText(address.name, kQrBillNameLength)};
    // Street and building number share a line that is left out when both are blank; the postal
    // code and town line is always added.
    const QString street =
        QStringList{address.street, address.buildingNumber}.join(QLatin1Char(' ')).trimmed();
    if (!street.isEmpty())
        lines << street;
    lines << QStringList{address.postalCode, address.town}.join(QLatin1Char(' ')).trimmed();
    return lines;
}

// The Swiss cross over the middle of the code: 7 mm with a white border.
void drawSwissCross(Pen& pen, const QRectF& code) {
    const QPointF c = code.center();
    QPainter& p = pen.painter();
    // A 7 mm white square, a 6 mm black one inside it, then two white bars of 1.2 by 4 mm crossing
    // at the centre.
    p.fillRect(pen.rect(QRectF(c.x() - 3.5, c.y() - 3.5, 7, 7)), Qt::white);
    p.fillRect(pen.rect(QRectF(c.x() - 3, c.y() - 3, 6, 6)), Qt::black);
    p.fillRect(pen.rect(QRectF(c.x() - 0.6, c.y() - 2, 1.2, 4)), Qt::white);
    p.fillRect(pen.rect(QRectF(c.x() - 2, c.y() - 0.6, 4, 1.2)), Qt::white);
}

}  // namespace

void QrBillSlip::draw(QPainter& painter, const QRectF& band) const {
    painter.save();
    Pen pen(painter, band);
    const QrBill& b = bill_;
    // A reference of type NON is not printed, and its heading is left out below.
    const QString reference = QrBillReferenceType(b.reference) == QLatin1String("NON")
                                  ? QString()
                                  : GroupedReference(b.reference);
    // Amounts are rounded to cents and shown with a point and blank grouping; without an amount, a
    // corner box is left to fill in by hand.
    const QString amount = QrBillHasAmount(b)
                               ? b.amount.roundCent().display(QLatin1Char('.'), QLatin1Char(' '))
                               : QString();
    const QStringList account = QStringList{GroupedIban(b.iban)} + addressLines(b.creditor);

    // The separation lines with the scissors: the slip is cut off plain paper.
    pen.line(0, 0, 210, 0, 0.5, true);
    pen.line(kReceiptWidthMm, 0, kReceiptWidthMm, kHeightMm, 0.5, true);
    pen.text(8, -2.2, 6, 9, false, {QStringLiteral("\u2702")});

    // Receipt: headings 6 pt bold, values 8 pt.
    pen.text(5, 5, 52, 11, true, {GetText(Text::Receipt)});
    double y = 12;
    y = pen.text(5, y, 52, 6, true, {GetText(Text::AccountPayable)});
    // Each value block ends 2 mm lower, as spacing before the next heading.
    y = pen.text(5, y, 52, 8, false, account) + 2;
    if (!reference.isEmpty()) {
        y = pen.text(5, y, 52, 6, true, {GetText(Text::Reference)});
        y = pen.text(5, y, 52, 8, false, {reference}) + 2;
    }
    // Without a debtor, the heading asks for name and address and a 52 by 20 mm corner box is left
    // for them.
    if (b.debtor.isEmpty()) {
        y = pen.text(5, y, 52, 6, true, {GetText(Text::PayableNameAddress)});
        pen.corners(QRectF(5, y + 1, 52, 20));
    } else {
        y = pen.text(5, y, 52, 6, true, {GetText(Text::Payable)});
        pen.text(5, y, 52, 8, false, addressLines(b.debtor));
    }
    // Currency, amount and acceptance point sit at fixed heights, whatever room the account and
    // debtor blocks above took.
    pen.text(5, 68, 12, 6, true, {GetText(Text::Currency446)});
    pen.text(5, 71, 12, 8, false, {b.currency});
    pen.text(18, 68, 30, 6, true, {GetText(Text::Amount447)});
    if (amount.isEmpty())
        pen.corners(QRectF(27, 68, 30, 10));
    else
        pen.text(18, 71, 30, 8, false, {amount});
    pen.text(5, 82, 52, 6, true, {GetText(Text::AcceptancePoint)}, Qt::AlignRight);

    // Payment part: headings 8 pt bold, values 10 pt.
    pen.text(67, 5, 46, 11, true, {GetText(Text::PaymentPart)});
    const QRectF code = qrCodeRectMm();
    // The QR code encodes QrBillDataString as UTF-8 into the rectangle the pen converts to pixels,
    // and the cross is painted over its middle afterwards.
    DrawQrCode(painter, EncodeQrCode(QrBillDataString(b).toUtf8()), pen.rect(code));
    drawSwissCross(pen, code);
    pen.text(67, 68, 12, 8, true, {GetText(Text::Currency446)});
    pen.text(67, 72, 12, 10, false, {b.currency});
    pen.text(80, 68, 33, 8, true, {GetText(Text::Amount447)});
    if (amount.isEmpty())
        pen.corners(QRectF(78, 72, 40, 15));
    else
        pen.text(80, 72, 33, 10, false, {amount});

    y = 5;
    y = pen.text(118, y, 87, 8, true, {GetText(Text::AccountPayable)});
    y = pen.text(118, y, 87, 10, false, account) + 2;
    if (!reference.isEmpty()) {
        y = pen.text(118, y, 87, 8, true, {GetText(Text::Reference)});
        y = pen.text(118, y, 87, 10, false, {reference}) + 2;
    }
    // The message is passed through QrBillText with kQrBillMessageLength and printed only when
    // that result is not empty.
    const QString message = QrBillText(b.message, kQrBillMessageLength);
    if (!message.isEmpty()) {
        y = pen.text(118, y, 87, 8, true, {GetText(Text::AdditionalInformation)});
        y = pen.text(118, y, 87, 10, false, {message}) + 2;
    }
    if (b.debtor.isEmpty()) {
        y = pen.text(118, y, 87, 8, true, {GetText(Text::PayableNameAddress)});
        pen.corners(QRectF(118, y + 1, 65, 25));
    } else {
        y = pen.text(118, y, 87, 8, true, {GetText(Text::Payable)});
        pen.text(118, y, 87, 10, false, addressLines(b.debtor));
    }
    painter.restore();
}

void EpcSlip::draw(QPainter& painter, const QRectF& band) const {
    painter.save();
    Pen pen(painter, band);
    const QRectF code = qrCodeRectMm();
    DrawQrCode(painter, EncodeQrCode(EpcDataString(transfer_).toUtf8()), pen.rect(code));
    QStringList lines{transfer_.beneficiary, GroupedIban(transfer_.iban)};
    // The amount line appears only for a valid amount above zero, with a fixed EUR prefix.
    if (transfer_.amount.isValid() && transfer_.amount > Amount())
        lines << QStringLiteral("EUR ") +
                     transfer_.amount.roundCent().display(QLatin1Char('.'), QLatin1Char(' '));
    // The caption starts level with the code's top in a 70 mm column at x 90, and the payee lines
    // follow under it.
    const double y =
        pen.text(90, code.top(), 70, 8, true, {GetText(Text::ScanCodePay)}, Qt::AlignRight);
    pen.text(90, y, 70, 9, false, lines, Qt::AlignRight);
    painter.restore();
}
