/*
 * Finds the picture files of a folder, loads one together with what its first bytes and its name
 * tell about it, and turns its bytes into RGB pixels. Loading does not decode, so a caller can
 * pass the bytes on unchanged. A file that cannot be opened or decoded gives an empty optional.
 */
#include "sim/FolderImages.h"

#include <algorithm>
#include <cctype>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace zerlok::sim {
namespace {

std::string plateFromName(const QString& path)
{
    // "abc1234.jpg" gives "ABC1234", but "ABC1234.front.jpg" gives no plate, since
    // completeBaseName drops only the last suffix.
    const std::string base = QFileInfo(path).completeBaseName().toUpper().toStdString();
    const bool looksLikePlate = base.size() == 7 && std::all_of(base.begin(), base.end(), [](unsigned char c) {
        return std::isdigit(c) || (c >= 'A' && c <= 'Z');
    });
    return looksLikePlate ? base : std::string();
}

} // namespace

std::vector<std::string> listImageFiles(const std::string& dir)
{
    const QStringList names = QDir(QString::fromStdString(dir))
                                  .entryList({"*.jpg", "*.jpeg", "*.bmp"}, QDir::Files | QDir::Readable,
                                             QDir::Name | QDir::IgnoreCase);
    std::vector<std::string> paths;
    for (const QString& name : names)
        paths.push_back(QDir(QString::fromStdString(dir)).filePath(name).toStdString());
    return paths;
}

std::optional<PictureFile> readPictureFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    PictureFile picture;
    picture.bytes.assign(data.begin(), data.end());
    // The content decides the format, so a JPEG named .bmp still counts as a JPEG.
    picture.jpeg = data.startsWith("\xFF\xD8");
    picture.bmp = data.startsWith("BM");
    picture.plate = plateFromName(file.fileName());
    return picture;
}

std::optional<RgbImage> decodePicture(const PictureFile& file)
{
    QImage image;
    if (!image.loadFromData(file.bytes.data(), static_cast<int>(file.bytes.size())))
        return std::nullopt;
    image.convertTo(QImage::Format_RGB888);
    RgbImage rgb(image.width(), image.height());
    // QImage pads rows to multiples of four bytes (5 pixels take 15 bytes of a 16-byte row), so
    // each row is copied separately.
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.constScanLine(y), static_cast<std::size_t>(image.width()) * 3, rgb.at(0, y));
    return rgb;
}

} // namespace zerlok::sim
