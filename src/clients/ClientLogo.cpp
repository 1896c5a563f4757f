/*
 * Reads a picture for a client's logo at a bounded size and keeps it as a PNG file in the client's
 * template folder, where it is read back, replaced or removed. The path comes from ClientLogoPath,
 * so reading and writing always agree on the file.
 */
#include "clients/ClientLogo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

#include "core/FileHelpers.h"
#include "store/DataLocations.h"

namespace {

// A vector logo is drawn this wide: about 1000 dpi at the 30 mm the templates give it.
constexpr int kVectorLogoWidth = 1200;
// Larger pictures only make every document file bigger.
constexpr int kLargestLogoSide = 2400;

}  // namespace

QImage ReadLogoPicture(const QString& path) {
    QImageReader reader(path);
    // Auto-transform turns photos according to their stored orientation.
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    const QByteArray format = reader.format().toLower();
    // A vector logo is scaled to 1200 wide keeping its proportions: 300 x 150 becomes 1200 x 600.
    // A raster larger than 2400 on either side is shrunk to fit: 4800 x 1200 becomes 2400 x 600.
    // Smaller rasters keep their size.
    if (format.startsWith("svg") && natural.isValid() && natural.width() > 0)
        reader.setScaledSize(natural.scaled(kVectorLogoWidth,
                                            kVectorLogoWidth * natural.height() / natural.width(),
                                            Qt::KeepAspectRatio));
    else if (natural.isValid() &&
             (natural.width() > kLargestLogoSide || natural.height() > kLargestLogoSide))
        reader.setScaledSize(
            natural.scaled(kLargestLogoSide, kLargestLogoSide, Qt::KeepAspectRatio));
    return reader.read();
}

QString ClientLogoPath(int clientNumber) {
    return QDir(TemplateFolder(clientNumber)).filePath(QStringLiteral("Logo.png"));
}

QImage ReadClientLogo(int clientNumber) {
    const QString path = ClientLogoPath(clientNumber);
    if (!QFile::exists(path))
        return {};
    return QImage(path);
}

// Any readable format is saved as PNG. A picture that cannot be read gives code 413 with the
// source path; a failed write gives 414 with the target and the file error; success is the default
// outcome.
ClientLogoOutcome StoreClientLogo(int clientNumber, const QString& sourcePath) {
    const QImage picture = ReadLogoPicture(sourcePath);
    if (picture.isNull())
        return {413, sourcePath};
    const QString target = ClientLogoPath(clientNumber);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
        return {414, target + QStringLiteral("\n") + file.errorString()};
    return {};
}

// A logo that is not there counts as removed; only a failed removal gives code 414.
ClientLogoOutcome RemoveClientLogo(int clientNumber) {
    QFile file(ClientLogoPath(clientNumber));
    if (file.exists() && !file.remove())
        return {414, file.fileName() + QStringLiteral("\n") + file.errorString()};
    return {};
}
