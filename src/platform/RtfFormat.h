#pragma once

#include <QTextFormat>

// QTextCharFormat property that marks text the user may not edit (RTF \protect).
// The reader sets it, the writer writes it back and the editor enforces it.
inline constexpr int RtfProtectedProperty = QTextFormat::UserProperty + 0x52;

// Lengths in a QTextDocument (indents, spacing, tab stops, column widths, picture sizes) are
// in 1/96 inch, the unit the layout draws them in; RTF gives them in twips (1/1440 inch).
inline constexpr double RtfTwipsPerUnit = 15.0;

// QTextImageFormat properties of pictures read from RTF. The original bytes and their kind
// (pngblip, jpegblip, wmetafile, emfblip, ...) are kept so the writer puts the same picture
// back instead of re-encoding it, and pictures that cannot be drawn (metafiles) are not lost.
inline constexpr int RtfPictureBytesProperty = QTextFormat::UserProperty + 0x53;
inline constexpr int RtfPictureKindProperty = QTextFormat::UserProperty + 0x54;
// \wmetafileN's mapping mode and the \picw/\pich extent a metafile needs to be drawn again.
inline constexpr int RtfPictureKindParameterProperty = QTextFormat::UserProperty + 0x55;
inline constexpr int RtfPictureExtentProperty = QTextFormat::UserProperty + 0x56;
// \piccropl, t, r, b in twips (a QRect holding the four as left, top, right, bottom), written
// back with the original bytes.
inline constexpr int RtfPictureCropProperty = QTextFormat::UserProperty + 0x57;
// A picture that stood in a shape (\shp): the shape's position words (\shpleft ... \shpwr),
// so that the writer puts it back as a shape at the same place. The editor shows it at its
// anchor; printing at the shape's place on the page (RichTextShapes.h).
inline constexpr int RtfPictureShapeProperty = QTextFormat::UserProperty + 0x58;

// QTextBlockFormat property with the leader of each tab stop, one character a stop in the order
// of the tab positions: '.', '-', '_', '=', U+00B7 or a blank for none. Printing fills the
// space a tab spans with it.
// QTextCharFormat property of text that stands for the page number (RtfPageNumber: \chpgn, the
// field PAGE) or the page count (RtfPageCount: NUMPAGES, SECTIONPAGES). Printing puts in the
// numbers of each page; the writer writes the field again.
inline constexpr int RtfPageFieldProperty = QTextFormat::UserProperty + 0x5A;
enum RtfPageField { RtfPageNumber = 1, RtfPageCount = 2 };

inline constexpr int RtfTabLeadersProperty = QTextFormat::UserProperty + 0x59;

// QTextCharFormat property of a footnote's or endnote's mark (\chftn): the note's index among
// the document's notes, from 1. The mark shows the note's number as its kind counts
// (platform/RtfFootnotes.h). In the body it stands where the note belongs; in the note it is
// the note's own mark.
inline constexpr int RtfFootnoteProperty = QTextFormat::UserProperty + 0x5B;
// The text of the mark of a note whose own mark is text of the author's (no \chftn): a zero
// width space, which shows nothing.
inline constexpr char16_t RtfFootnoteAnchor = 0x200B;

// QTextFrameFormat properties of a document's root frame: the page set-up its RTF gave
// (platform/RtfPageSetup.h), this number and the five after it.
inline constexpr int RtfPageSetupProperty = QTextFormat::UserProperty + 0x5C;
// ... and further ones: this number and the four after it.
inline constexpr int RtfPageSetupMoreProperty = QTextFormat::UserProperty + 0x65;

// QTextFrameFormat properties of a note's root frame (platform/RtfFootnotes.h): whether it is
// an endnote, and the RtfNoteNumbering of its kind's marks.
inline constexpr int RtfEndnoteProperty = QTextFormat::UserProperty + 0x62;
inline constexpr int RtfNoteNumberingProperty = QTextFormat::UserProperty + 0x63;

// QTextBlockFormat property with the lines a paragraph draws around itself: an
// RtfParagraphBorders (platform/RtfParagraphBorders.h).
inline constexpr int RtfParagraphBordersProperty = QTextFormat::UserProperty + 0x64;

// QTextTableCellFormat property with the height of the cell's row in twips (\trrh): the least
// height, or the exact one if negative. Printing makes short rows as tall and cuts the pictures
// of exact ones to their height (RichTextRowHeights.h).
inline constexpr int RtfRowHeightProperty = QTextFormat::UserProperty + 0x6A;
