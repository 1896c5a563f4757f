/*
 * Encodes bytes as a QR module grid with libqrencode and paints that grid; EncodeQrCode fills a
 * QrMatrix row by row, which DrawQrCode reads back with isDark.
 */
#include "platform/QrCode.h"

#include <QPainter>
#include <QPainterPath>

#include <qrencode.h>

QrMatrix EncodeQrCode(const QByteArray& data) {
    QrMatrix matrix;
    // Version 0 lets the library choose the smallest version that holds the data.
    QRcode* code = QRcode_encodeData(int(data.size()),
                                     reinterpret_cast<const unsigned char*>(data.constData()), 0,
                                     QR_ECLEVEL_M);
    // On failure, such as data too long, the matrix stays empty with size 0.
    if (!code)
        return matrix;
    matrix.size = code->width;
    matrix.dark.reserve(code->width * code->width);
    for (int i = 0; i < code->width * code->width; ++i)
        matrix.dark << ((code->data[i] & 1) != 0);
    QRcode_free(code);
    return matrix;
}

void DrawQrCode(QPainter& painter, const QrMatrix& matrix, const QRectF& target) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillRect(target, Qt::white);
    if (!matrix.isEmpty()) {
        // For example, 290 pixels over 29 modules gives squares of 10 pixels.
        const double module = target.width() / matrix.size;
        // One path for all modules, so that neighbouring modules leave no hairline gaps.
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        for (int y = 0; y < matrix.size; ++y) {
            for (int x = 0; x < matrix.size; ++x) {
                if (matrix.isDark(x, y))
                    path.addRect(target.left() + x * module, target.top() + y * module, module,
                                 module);
            }
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.fillPath(path, Qt::black);
    }
    painter.restore();
}
