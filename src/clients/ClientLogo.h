#pragma once

#include <QImage>
#include <QString>

// A client's logo: one picture file, "Logo.png" in the client's template folder, so that a
// backup and a restore of the client carry it along. Documents print it where a template holds
// the logo placeholder; a client without the file prints no logo.

// The logo file's path; the file need not exist.
QString ClientLogoPath(int clientNumber);

// The client's logo, or a null image when there is none or it cannot be read.
QImage ReadClientLogo(int clientNumber);

// The picture at `path` as it would become a logo (vector pictures drawn at a size that prints
// sharply, very large ones scaled down); a null image when it is no picture Qt can read.
QImage ReadLogoPicture(const QString& path);

struct ClientLogoOutcome {
    int textNumber = 0;  // 0: done; else the message (the detail says which file or why)
    QString detail;
    bool ok() const { return textNumber == 0; }
};

// Makes the picture at `sourcePath` (PNG, JPEG, SVG or any other format Qt reads) the client's
// logo. Vector pictures are drawn at a size that prints sharply; every logo is kept as PNG.
// The earlier logo is replaced only by a complete new file.
ClientLogoOutcome StoreClientLogo(int clientNumber, const QString& sourcePath);

// Removes the client's logo; no logo at all is success.
ClientLogoOutcome RemoveClientLogo(int clientNumber);
