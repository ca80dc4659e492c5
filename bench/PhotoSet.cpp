/*
 * Turns a folder of colour JPEGs into pairs of a true picture and the raw Bayer frame sampled from
 * it, and scores demosaiced pictures against the truth. The photo set and the timing frame are
 * each built on first use and kept for the rest of the run. For the mean score, the caller's
 * conversion gets each photo in turn, and its picture is compared pixel by pixel before the next
 * conversion starts.
 */
#include "PhotoSet.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "imaging/BayerLayout.h"
#include "imaging/JpegDecoder.h"

namespace zerlok::bench {

namespace {

using bayer::kHeight;
using bayer::kWidth;

const char* photoFolder()
{
    const char* folder = std::getenv("ZERLOK_PHOTO_DIR");
    return folder ? folder : "/usr/share/doc/opencv-doc/examples/data";
}

bool isColour(const QImage& image)
{
    std::int64_t coloured = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) {
            const QRgb p = image.pixel(x, y);
            coloured += std::abs(qRed(p) - qGreen(p)) > 12 || std::abs(qBlue(p) - qGreen(p)) > 12;
        }
    // Only one pixel in 16 was looked at, hence the 16; the 20 sets the share. At 752 x 480 that
    // is 22560 samples, of which more than 1128 must be coloured.
    return coloured * 16 * 20 > std::int64_t{image.width()} * image.height(); // over 5 %
}

QImage cutToFrame(const QImage& picture)
{
    // Expanding makes both sides at least as large as the frame, so the cut never reaches outside.
    // A 1000 x 1000 picture becomes 752 x 752 and loses 136 rows at the top and at the bottom.
    const QImage scaled = picture.scaled(kWidth, kHeight, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - kWidth) / 2, (scaled.height() - kHeight) / 2, kWidth, kHeight)
        .convertToFormat(QImage::Format_RGB32);
}

std::vector<Photo> loadPhotos()
{
    std::vector<Photo> photos;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With the error code, a folder that can't be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(photoFolder(), ec))
        if (entry.path().extension() == ".jpg")
            files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the first photo, which timingPhoto() uses, the
    // same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const Bytes jpeg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        QImage picture;
        if (!decodeJpeg(jpeg, picture) || !isColour(picture))
            continue;
        // `scaledUp` is judged on the picture's size before the cut, since afterwards all have the
        // same size. One side too short is enough: 800 x 400 counts as scaled up.
        Photo photo{file.filename().string(), cutToFrame(picture), {},
                    picture.width() < kWidth || picture.height() < kHeight};
        // Sampled from the cut picture, so the raw frame and the truth match pixel for pixel.
        photo.raw = mosaicOf(photo.truth);
        photos.push_back(std::move(photo));
    }
    return photos;
}

} // namespace

const std::vector<Photo>& photoSet()
{
    static const std::vector<Photo> photos = loadPhotos();
    return photos;
}

const Photo& timingPhoto()
{
    static const Photo photo = [] {
        if (!photoSet().empty())
            return photoSet().front();
        QImage scene(kWidth, kHeight, QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                scene.setPixel(x, y, qRgb((x * 7) & 255, (y * 3 + x) & 255, (x ^ y) & 255));
        return Photo{"synthetic", scene, mosaicOf(scene), false};
    }();
    return photo;
}

Bytes mosaicOf(const QImage& truth)
{
    Bytes raw(bayer::kRawSize);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const QRgb p = truth.pixel(x, y);
            const bayer::FilterColour f = bayer::filterAt(x, y);
            raw[std::size_t(y) * kWidth + std::size_t(x)] = std::uint8_t(
                f == bayer::FilterColour::Red ? qRed(p) : f == bayer::FilterColour::Green ? qGreen(p) : qBlue(p));
        }
    return raw;
}

double psnr(const QImage& truth, const std::uint8_t* bgr, std::ptrdiff_t stride, int bytesPerPixel)
{
    double squares = 0;
    for (int y = 0; y < truth.height(); ++y) {
        const std::uint8_t* row = bgr + y * stride;
        for (int x = 0; x < truth.width(); ++x) {
            const QRgb p = truth.pixel(x, y);
            const std::uint8_t* q = row + x * bytesPerPixel;
            const double db = q[0] - qBlue(p), dg = q[1] - qGreen(p), dr = q[2] - qRed(p);
            squares += db * db + dg * dg + dr * dr;
        }
    }
    const double mse = squares / (3.0 * truth.width() * truth.height());
    // Equal pictures would divide by zero, so 99 stands in and keeps the mean finite. An mse of
    // 65.025 gives 10 * log10(1000) = 30 dB.
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

double meanPsnr(const std::function<PictureView(const Photo&)>& convert, bool nativeOnly)
{
    double sum = 0;
    int count = 0;
    for (const Photo& photo : photoSet()) {
        if (nativeOnly && photo.scaledUp)
            continue;
        const PictureView picture = convert(photo);
        sum += psnr(photo.truth, picture.topRow, picture.stride, picture.bytesPerPixel);
        ++count;
    }
    // This averages the dB values of the photos; it is not the PSNR of their pooled error.
    return count ? sum / count : 0;
}

} // namespace zerlok::bench
