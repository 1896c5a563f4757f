#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>

class QPainter;

// A QR code's modules, row by row; empty when the data do not fit a QR code.
struct QrMatrix {
    int size = 0;  // modules per side
    QList<bool> dark;

    bool isEmpty() const { return size == 0; }
    bool isDark(int x, int y) const { return dark.at(y * size + x); }
};

// Encodes `data` (bytes, UTF-8 for texts) in byte mode with error correction level M, the
// level payment codes prescribe, in the smallest version that holds it.
QrMatrix EncodeQrCode(const QByteArray& data);

// Draws the modules black on white filling `target` (no quiet zone: the layout keeps it).
void DrawQrCode(QPainter& painter, const QrMatrix& matrix, const QRectF& target);
