#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QTextFormat>

#include "platform/RtfTokenizer.h"

#include <string_view>

// The contents of one RTF \pict group, as far as the reader needs them.
struct RtfPicture {
    // Kind control word without backslash: pngblip, jpegblip, dibitmap, wbitmap, wmetafile,
    // emfblip, macpict, pmmetafile; empty when the group named none.
    QByteArray kind;
    int kindParameter = 0;  // \wmetafileN's mapping mode, \dibitmapN's type
    QByteArray data;        // the picture bytes, from hex or \bin
    int picw = 0;           // pixels for bitmaps, 0.01 mm for metafiles
    int pich = 0;
    int goalWidth = 0;  // twips
    int goalHeight = 0;
    int scaleX = 100;  // percent
    int scaleY = 100;
    int bitsPerPixel = 1;  // \wbitmap only
    int widthBytes = 0;
    int cropLeft = 0;  // \piccrop...: twips cut off each side of the natural size
    int cropTop = 0;
    int cropRight = 0;
    int cropBottom = 0;
};

// Takes a word of a \\pict group (its kind, sizes, scale and crop) into `picture`; other words
// are passed over.
void RtfTakePictureWord(RtfPicture& picture, std::string_view word, int parameter);

// Adds a shape's position word (\\shpleft ... \\shpwr) of `token` to `words`, the words kept with
// the shape's picture (RtfPictureShapeProperty); false for other words.
bool RtfTakeShapePositionWord(QByteArray& words, const RtfToken& token);

// Keeps the picture's own bytes in `format` (RtfPictureBytesProperty and the properties after
// it) where the writer can put them back; `drawn`: the picture could be decoded.
void RtfKeepPictureBytes(QTextImageFormat& format, const RtfPicture& picture, bool drawn);

// The picture as an image, or a null image when its kind cannot be drawn here (metafiles) or
// its data is broken.
QImage RtfDecodePicture(const RtfPicture& picture);

// The size the picture is shown at, in twips, cropping done; `decoded` gives it when the group
// does not.
QSizeF RtfPictureSizeTwips(const RtfPicture& picture, const QImage& decoded);

// The part of `decoded` that the picture's \piccrop... values leave.
QImage RtfCroppedPicture(const RtfPicture& picture, const QImage& decoded);

// Transparent image with a thin grey frame that stands in for a picture that cannot be drawn,
// so the layout keeps its place.
QImage RtfPlaceholderImage(const QSizeF& size);

// True for kinds whose bytes the writer can put back unchanged (PNG, JPEG and metafiles).
bool RtfPictureKeepsBytes(const QByteArray& kind);

// Where a shape (\shp) stands, from the position words the reader keeps with its picture
// (RtfPictureShapeProperty). A shape that names no relation to the page, the margin, a column
// or its paragraph (\shpbx..., \shpby...) is not positioned: it stays in the text at its
// anchor. A column counts as the margin, as documents here have one column.
struct RtfShapePosition {
    enum class Horizontal { Page, Margin };
    enum class Vertical { Page, Margin, Paragraph };
    bool positioned = false;
    Horizontal horizontal = Horizontal::Margin;
    Vertical vertical = Vertical::Paragraph;
    QRect twips;              // \shpleft, \shptop, \shpright, \shpbottom
    bool behindText = false;  // \shpfblwtxt1
};

RtfShapePosition RtfShapePositionOf(const QByteArray& words);
