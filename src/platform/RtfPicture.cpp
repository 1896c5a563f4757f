/*
 * Turns the picture and shape words of an RTF \pict group into images, sizes and kept properties.
 * RtfTakePictureWord fills an RtfPicture as words arrive. RtfDecodePicture then makes a QImage
 * from PNG, JPEG or the two Windows bitmap kinds, and leaves metafiles null. RtfPictureSizeTwips
 * and RtfCroppedPicture work from that image, and RtfPlaceholderImage stands in for what could not
 * be drawn. RtfKeepPictureBytes stores the original bytes for writing back, and shape position
 * words are gathered by RtfTakeShapePositionWord and parsed by RtfShapePositionOf.
 */
#include "platform/RtfPicture.h"

#include "platform/RtfFormat.h"

#include <QSet>
#include <QtEndian>

#include <cctype>

namespace {

// Hostile size fields must not make us allocate huge images.
constexpr int MaxPixels = 8000;

// A \dibitmap holds a BITMAPINFO and the bits without the file header that QImage's BMP
// reader expects, so one is put in front.
QImage decodeDib(const QByteArray& dib) {
    // 40 bytes is the smallest BITMAPINFOHEADER, and every field read below lies within it.
    if (dib.size() < 40)
        return {};
    const auto* info = reinterpret_cast<const uchar*>(dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(info);
    const quint16 bitCount = qFromLittleEndian<quint16>(info + 14);
    const quint32 compression = qFromLittleEndian<quint32>(info + 16);
    quint32 colours = qFromLittleEndian<quint32>(info + 32);
    if (headerSize < 40 || headerSize > quint32(dib.size()) || colours > 256)
        return {};
    // A palette count of 0 means the full palette for 8 bits or fewer.
    if (colours == 0 && bitCount <= 8)
        colours = 1u << bitCount;
    quint32 masks = 0;
    if (headerSize == 40 && compression == 3)  // BI_BITFIELDS: three masks follow the header
        masks = 12;
    // The pixel bits start after the file header, info header, masks and palette: a 40-byte header
    // at 8 bits with no palette count gives 14 + 40 + 0 + 256 * 4 = 1078.
    const quint32 offset = 14 + headerSize + masks + colours * 4;
    QByteArray file("BM", 2);
    file.resize(14);
    // The file header holds the total size, a reserved zero and that offset.
    qToLittleEndian<quint32>(quint32(14 + dib.size()), file.data() + 2);
    qToLittleEndian<quint32>(0, file.data() + 6);
    qToLittleEndian<quint32>(offset, file.data() + 10);
    file += dib;
    return QImage::fromData(file, "BMP");
}

// A \wbitmap is a device-dependent bitmap: rows of raw bits, top row first.
QImage decodeWindowsBitmap(const RtfPicture& picture) {
    const int width = picture.picw;
    const int height = picture.pich;
    const int stride = picture.widthBytes;
    // Every row must fit in the data: stride times height bytes.
    if (width <= 0 || height <= 0 || width > MaxPixels || height > MaxPixels || stride <= 0 ||
        qint64(stride) * height > picture.data.size())
        return {};
    QImage::Format format;
    switch (picture.bitsPerPixel) {
        case 1:
            format = QImage::Format_Mono;
            break;
        case 24:
            format = QImage::Format_BGR888;
            break;
        case 32:
            format = QImage::Format_RGB32;
            break;
        default:
            return {};
    }
    QImage image(width, height, format);
    if (image.isNull())
        return {};
    // Each row is copied at most as wide as a QImage line, and that width must still hold every
    // pixel: a width of 10 at 24 bits needs 240 bits, 30 bytes.
    const qsizetype rowBytes = qMin<qsizetype>(stride, image.bytesPerLine());
    if (rowBytes * 8 < qint64(width) * picture.bitsPerPixel)
        return {};
    if (format == QImage::Format_Mono)
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < height; ++y)
        memcpy(image.scanLine(y), picture.data.constData() + qsizetype(y) * stride, rowBytes);
    return image;
}

}  // namespace

QImage RtfDecodePicture(const RtfPicture& picture) {
    QImage image;
    if (picture.kind == "pngblip")
        image = QImage::fromData(picture.data, "PNG");
    else if (picture.kind == "jpegblip")
        image = QImage::fromData(picture.data, "JPEG");
    else if (picture.kind == "dibitmap")
        image = decodeDib(picture.data);
    else if (picture.kind == "wbitmap")
        image = decodeWindowsBitmap(picture);
    // PNG and JPEG data carry their own sizes, so the limit is checked again after decoding; other
    // kinds leave the image null.
    if (image.width() > MaxPixels || image.height() > MaxPixels)
        return {};
    return image;
}

QSizeF RtfPictureSizeTwips(const RtfPicture& picture, const QImage& decoded) {
    // Without goal sizes bitmaps are shown at 96 dpi (15 twips a pixel); metafile extents are
    // in 0.01 mm.
    const bool metafile = decoded.isNull() && picture.kind != "wbitmap" &&
                          picture.kind != "dibitmap" && picture.kind != "pngblip" &&
                          picture.kind != "jpegblip";
    // The size before cropping and scaling comes from the goal size first, then the decoded
    // pixels, then \picw or \pich, then one inch.
    auto natural = [&](int goal, int pic, int pixels) -> double {
        if (goal > 0)
            return goal;
        if (pixels > 0)
            return pixels * 15.0;
        if (pic > 0)
            return metafile ? pic * 1440.0 / 2540.0 : pic * 15.0;
        return 1440;  // an inch, so an empty box still shows
    };
    // Example: a 200-pixel PNG without a goal width and with \piccropl300 is 3000 - 300 = 2700
    // twips wide, and \picscalex50 makes it 1350.
    const double width = natural(picture.goalWidth, picture.picw, decoded.width()) -
                         picture.cropLeft - picture.cropRight;
    const double height = natural(picture.goalHeight, picture.pich, decoded.height()) -
                          picture.cropTop - picture.cropBottom;
    const auto scaled = [](double value, int percent) {
        // Twenty inches at most, the largest page a word processor offers.
        return qBound(1.0, value * (percent > 0 ? percent : 100) / 100.0, 28800.0);
    };
    return QSizeF(scaled(width, picture.scaleX), scaled(height, picture.scaleY));
}

QImage RtfCroppedPicture(const RtfPicture& picture, const QImage& decoded) {
    // The bitwise or is zero only when all four crops are.
    if (decoded.isNull() ||
        (picture.cropLeft | picture.cropTop | picture.cropRight | picture.cropBottom) == 0)
        return decoded;
    // Crops are twips of the uncropped size, which the image's pixels span.
    const double width = picture.goalWidth > 0 ? picture.goalWidth : decoded.width() * 15.0;
    const double height = picture.goalHeight > 0 ? picture.goalHeight : decoded.height() * 15.0;
    // Crop twips map to pixels through the uncropped width: 200 pixels over 3000 twips with
    // \piccropl300 keeps x from 20, 180 pixels wide.
    const QRect kept(
        qRound(picture.cropLeft * decoded.width() / width),
        qRound(picture.cropTop * decoded.height() / height),
        qRound((width - picture.cropLeft - picture.cropRight) * decoded.width() / width),
        qRound((height - picture.cropTop - picture.cropBottom) * decoded.height() / height));
    // Negative crops reach outside the image; intersecting clips them, and an empty result returns
    // the image uncropped.
    const QRect inside = kept.intersected(decoded.rect());
    return inside.isEmpty() ? decoded : decoded.copy(inside);
}

QImage RtfPlaceholderImage(const QSizeF& size) {
    // The image format's size stretches the box; a small image keeps many boxes cheap.
    const double scale = qMin(1.0, 400.0 / qMax(size.width(), size.height()));
    const int width = qBound(2, qRound(size.width() * scale), 400);
    const int height = qBound(2, qRound(size.height() * scale), 400);
    QImage image(width, height, QImage::Format_ARGB32);
    // A transparent image with a one-pixel grey outline.
    image.fill(Qt::transparent);
    const QRgb grey = qRgb(160, 160, 160);
    for (int x = 0; x < width; ++x) {
        image.setPixel(x, 0, grey);
        image.setPixel(x, height - 1, grey);
    }
    for (int y = 0; y < height; ++y) {
        image.setPixel(0, y, grey);
        image.setPixel(width - 1, y, grey);
    }
    return image;
}

bool RtfPictureKeepsBytes(const QByteArray& kind) {
    // The two Windows bitmap kinds are not in this list, so RtfKeepPictureBytes stores no bytes
    // for them.
    return kind == "pngblip" || kind == "jpegblip" || kind == "wmetafile" || kind == "emfblip" ||
           kind == "macpict" || kind == "pmmetafile";
}

RtfShapePosition RtfShapePositionOf(const QByteArray& words) {
    RtfShapePosition position;
    int left = 0, top = 0, right = 0, bottom = 0;
    // The text is split at backslashes. Each piece's leading letters are the word and the rest is
    // its parameter, 0 when there is none or it is not a number.
    for (const QByteArray& word : words.split('\\')) {
        qsizetype letters = 0;
        while (letters < word.size() && std::isalpha(uchar(word.at(letters))))
            ++letters;
        const QByteArrayView name = QByteArrayView(word).first(letters);
        // Far beyond any sheet, and small enough that a shape's extent cannot overflow.
        const int value = qBound(-1000000, word.mid(letters).toInt(), 1000000);
        if (name == "shpleft")
            left = value;
        else if (name == "shptop")
            top = value;
        else if (name == "shpright")
            right = value;
        else if (name == "shpbottom")
            bottom = value;
        else if (name == "shpfblwtxt")
            position.behindText = value != 0;
        else if (name == "shpbxpage" || name == "shpbxmargin" || name == "shpbxcolumn") {
            position.positioned = true;
            // \shpbxcolumn is taken as Margin.
            position.horizontal = name == "shpbxpage" ? RtfShapePosition::Horizontal::Page
                                                      : RtfShapePosition::Horizontal::Margin;
        } else if (name == "shpbypage" || name == "shpbymargin" || name == "shpbypara") {
            position.positioned = true;
            position.vertical = name == "shpbypage"     ? RtfShapePosition::Vertical::Page
                                : name == "shpbymargin" ? RtfShapePosition::Vertical::Margin
                                                        : RtfShapePosition::Vertical::Paragraph;
        }
    }
    // Example: \shpleft100\shptop200\shpright1100\shpbottom700 gives a 1000 by 500 rect at (100,
    // 200); an absent edge counts as 0.
    position.twips = QRect(left, top, right - left, bottom - top);
    return position;
}

void RtfTakePictureWord(RtfPicture& picture, std::string_view w, int p) {
    if (w == "pngblip" || w == "jpegblip" || w == "emfblip" || w == "macpict" || w == "wmetafile" ||
        w == "dibitmap" || w == "wbitmap" || w == "pmmetafile") {
        picture.kind = QByteArray(w.data(), qsizetype(w.size()));
        // The parameter is kept; RtfKeepPictureBytes stores it only for \wmetafile.
        picture.kindParameter = p;
    } else if (w == "picw")
        picture.picw = p;
    else if (w == "pich")
        picture.pich = p;
    else if (w == "picwgoal")
        picture.goalWidth = p;
    else if (w == "pichgoal")
        picture.goalHeight = p;
    else if (w == "picscalex")
        picture.scaleX = p;
    else if (w == "picscaley")
        picture.scaleY = p;
    else if (w == "wbmbitspixel")
        picture.bitsPerPixel = p;
    else if (w == "wbmwidthbytes")
        picture.widthBytes = p;
    else if (w == "piccropl")
        picture.cropLeft = qBound(-31680, p, 31680);
    else if (w == "piccropt")
        picture.cropTop = qBound(-31680, p, 31680);
    else if (w == "piccropr")
        picture.cropRight = qBound(-31680, p, 31680);
    else if (w == "piccropb")
        picture.cropBottom = qBound(-31680, p, 31680);
}

bool RtfTakeShapePositionWord(QByteArray& words, const RtfToken& token) {
    static const QSet<QByteArray> positionWords = {
        "shpleft",     "shptop",      "shpright",  "shpbottom",   "shpbxpage", "shpbxmargin",
        "shpbxcolumn", "shpbxignore", "shpbypage", "shpbymargin", "shpbypara", "shpbyignore",
        "shpwr",       "shpwrk",      "shpz",      "shpfblwtxt",  "shpfhdr",   "shplockanchor"};
    if (!positionWords.contains(token.word))
        return false;
    // Past 1024 bytes further words are dropped, yet still reported as taken, so the caller does
    // not treat them as unknown.
    if (words.size() < 1024)
        words += '\\' + token.word +
                 (token.hasParameter ? QByteArray::number(token.parameter) : QByteArray());
    return true;
}

void RtfKeepPictureBytes(QTextImageFormat& format, const RtfPicture& picture, bool drawn) {
    if (!RtfPictureKeepsBytes(picture.kind) || picture.data.isEmpty())
        return;
    format.setProperty(RtfPictureBytesProperty, picture.data);
    format.setProperty(RtfPictureKindProperty, QString::fromLatin1(picture.kind));
    if (picture.kind == "wmetafile")
        format.setProperty(RtfPictureKindParameterProperty, picture.kindParameter);
    // The \picw and \pich extent is stored only for a picture that was not drawn.
    if (!drawn)
        format.setProperty(RtfPictureExtentProperty, QSize(picture.picw, picture.pich));
    // The four crops are packed into the rect's left, top, right and bottom fields; it is not a
    // geometric rectangle.
    if ((picture.cropLeft | picture.cropTop | picture.cropRight | picture.cropBottom) != 0)
        format.setProperty(RtfPictureCropProperty,
                           QRect(QPoint(picture.cropLeft, picture.cropTop),
                                 QPoint(picture.cropRight, picture.cropBottom)));
}
