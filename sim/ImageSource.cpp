/*
 * Turns an image request into encoded bytes and a plate reading. image() picks the encoding and,
 * when there are files, the next file, then looks in the cache of encoded images. On a miss the
 * bytes come from encodeFile or encodeScene, which both end in encode() unless a file can be sent
 * unchanged. Scenes pass through a second cache of rendered pixels, so the JPEG and BMP of one
 * moment can share a rendering.
 */
#include "sim/ImageSource.h"

#include <algorithm>

#include "imaging/BayerLayout.h"
#include "sim/BayerMosaic.h"
#include "sim/BmpEncoder.h"
#include "sim/JpegEncoder.h"

namespace zerlok::sim {

std::string plateComment(const PlateReading& plate)
{
    return ";Placa=" + plate.text + ";CorPlaca=" + std::to_string(plate.colour) +
           ";Contagem=" + std::to_string(plate.count) + ";";
}

// The cache of encoded images is sized by the folder: no files give 16 places, 40 files give 40,
// and 200 files give 64.
ImageSource::ImageSource(int width, int height, std::vector<std::string> files)
    : width_(width), height_(height), files_(std::move(files)),
      encoded_(std::clamp(files_.size(), kImagesKept, kMostFilesKept))
{
}

ImageSource::Encoding ImageSource::encodingOf(std::uint8_t format)
{
    switch (format) {
    case format::Jpeg: return Encoding::Jpeg;
    case format::Bayer:
    case format::BayerNoWb: return Encoding::Raw;
    case format::Bmp24: return Encoding::Rgb24;
    default: return Encoding::Grey;
    }
}

CameraImage ImageSource::image(std::uint8_t format, int quality, const SceneState& state)
{
    const Encoding encoding = encodingOf(format);
    // Quality matters to JPEG alone; 0 for the others lets requests that differ just in quality
    // share one cached image.
    const int q = encoding == Encoding::Jpeg ? std::clamp(quality, 1, 100) : 0;
    int file = -1;
    if (!files_.empty()) {
        file = static_cast<int>(nextFile_);
        // The turn advances before the cache lookup, so a file answered from the cache also uses
        // up its turn.
        nextFile_ = (nextFile_ + 1) % files_.size();
    }
    // A file's key carries a blank state, so its entry still matches after the scene has changed.
    const Key key{encoding, q, file < 0 ? state : SceneState{}, file};
    if (const CameraImage* cached = encoded_.find(key))
        return *cached;
    return encoded_.insert(key, file < 0 ? encodeScene(encoding, q, state) : encodeFile(encoding, q, file, state));
}

CameraImage ImageSource::encodeScene(Encoding encoding, int quality, const SceneState& state)
{
    const bool raw = encoding == Encoding::Raw;
    // A raw frame has the sensor's size, whatever width_ and height_ are.
    const RgbImage& picture = scene(state, raw ? bayer::kWidth : width_, raw ? bayer::kHeight : height_);
    const PlateReading plate = plateAt(state);
    return {std::make_shared<const Bytes>(encode(encoding, quality, picture, plate)), plate};
}

// A file is sent as it is when it already has the format asked for; otherwise it is decoded and
// encoded again. A file that cannot be read or decoded gives way to the synthetic scene.
CameraImage ImageSource::encodeFile(Encoding encoding, int quality, int index, const SceneState& state)
{
    std::optional<PictureFile> file = readPictureFile(files_[static_cast<std::size_t>(index)]);
    if (!file)
        return encodeScene(encoding, quality, state);
    const PlateReading plate{file->plate, 0, 0};
    // A BMP file serves both BMP encodings whatever its colour depth, and a JPEG sent unchanged
    // ignores the quality asked for.
    const bool asIs = (encoding == Encoding::Jpeg && file->jpeg) ||
                      ((encoding == Encoding::Grey || encoding == Encoding::Rgb24) && file->bmp);
    if (asIs)
        return {std::make_shared<const Bytes>(std::move(file->bytes)), plate};
    const std::optional<RgbImage> picture = decodePicture(*file);
    if (!picture)
        return encodeScene(encoding, quality, state);
    return {std::make_shared<const Bytes>(encode(encoding, quality, *picture, plate)), plate};
}

Bytes ImageSource::encode(Encoding encoding, int quality, const RgbImage& picture, const PlateReading& plate)
{
    switch (encoding) {
    case Encoding::Jpeg:
        // A plate without text adds no comment, and an encoder failure becomes empty bytes.
        return encodeJpeg(picture, quality, plate.text.empty() ? std::string() : plateComment(plate)).value_or(Bytes{});
    case Encoding::Raw: return mosaic(picture);
    case Encoding::Rgb24: return encodeBmp24(picture);
    case Encoding::Grey: return encodeBmpGrey(picture);
    }
    return {};
}

const RgbImage& ImageSource::scene(const SceneState& state, int width, int height)
{
    const RenderKey key{state, width, height};
    if (const RgbImage* cached = rendered_.find(key))
        return *cached;
    return rendered_.insert(key, renderScene(state, width, height));
}

} // namespace zerlok::sim
