#include "PlateReader.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Blobs.h"
#include "CharacterRow.h"
#include "JpegGrey.h"
#include "LineImage.h"
#include "Resample.h"
#include "RowGeometry.h"
#include "ShapeRecogniser.h"

namespace kavrin {
namespace {

constexpr int kWorkingWidth = 800;    // photos wider than this are searched at a DCT scale first
constexpr int kFullSearchWidth = 2048; // and then, up to this width, at full size
constexpr int kMinCharHeight = 6;     // in the searched picture
constexpr int kCandidates = 3;        // rows read per photo, best first
constexpr double kCloseUpHeight = 28; // characters are looked at again about this high
constexpr double kMaxEnlarge = 4;     // but enlarged no more than this
constexpr double kMaxCloseUp = 4e6;   // nor beyond this many pixels (a row across a whole photo)
constexpr int kThresholdStep = 20;    // grey levels

std::vector<CharacterRow> rowsIn(const GreyImage& image, bool darkInk, int minHeight, int maxHeight)
{
    const std::vector<std::uint8_t> ink = markInk(image, {darkInk, 12, 12});
    return findCharacterRows(characterBlobs(ink, image.width, image.height, minHeight, maxHeight), darkInk);
}

std::vector<CharacterRow> candidateRows(const GreyImage& image)
{
    std::vector<CharacterRow> rows;
    for (const bool darkInk : {true, false}) {
        std::vector<CharacterRow> found = rowsIn(image, darkInk, kMinCharHeight, std::max(kMinCharHeight, image.height / 6));
        rows.insert(rows.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    if (rows.size() > kCandidates)
        rows.resize(kCandidates);
    return rows;
}

// The surroundings of a row found in the searched picture, at full size (decoded again where the
// search ran at a DCT scale) and enlarged so that its characters stand about kCloseUpHeight high:
// characters that blur or the scale ran together come apart again.
GreyImage closeUp(std::span<const std::uint8_t> jpeg, const GreyPhoto& photo, const CharacterRow& row)
{
    const RowGeometry band = geometryOf(row);
    const double h = row.meanHeight();
    const int s = photo.scale;
    const double top = std::min(band.top.at(band.left), band.top.at(band.right)) - 1.5 * h;
    const double bottom = std::max(band.bottom.at(band.left), band.bottom.at(band.right)) + 1.5 * h;
    const Box around{static_cast<int>((band.left - 2 * h) * s), static_cast<int>(top * s),
                     static_cast<int>((band.right + 2 * h) * s), static_cast<int>(bottom * s)};
    const double area = std::max(1.0, static_cast<double>(around.width()) * around.height());
    const double factor = std::clamp(std::min(kCloseUpHeight / (h * s), std::sqrt(kMaxCloseUp / area)), 1.0, kMaxEnlarge);
    if (s == 1)
        return enlargedPart(photo.image, around, factor);
    const std::optional<GreyImage> sharp = decodeGreyRegion(jpeg, around);
    return sharp ? enlargedPart(*sharp, {0, 0, sharp->width, sharp->height}, factor) : GreyImage{};
}

// The row's characters straightened into line images, found again in the close-up: at the
// threshold Otsu picks and a step to either side of it, since blur and night move the threshold
// that best parts small characters from each other and from the plate.
std::vector<GreyImage> linesOf(std::span<const std::uint8_t> jpeg, const GreyPhoto& photo, const CharacterRow& row)
{
    const GreyImage near = closeUp(jpeg, photo, row);
    if (near.empty())
        return {};
    const auto minHeight = static_cast<int>(kCloseUpHeight / 2);
    const std::vector<CharacterRow> rows = rowsIn(near, row.darkInk, minHeight, near.height);
    if (rows.empty())
        return {};
    std::vector<GreyImage> lines;
    for (const int shift : {0, -kThresholdStep, kThresholdStep})
        lines.push_back(lineImage(near, geometryOf(rows.front()), row.darkInk, shift));
    return lines;
}

} // namespace

PlateReader::PlateReader() : PlateReader(std::make_unique<ShapeRecogniser>()) {}

PlateReader::PlateReader(std::unique_ptr<LineRecogniser> recogniser) : recogniser_(std::move(recogniser)) {}

std::string PlateReader::read(std::span<const std::uint8_t> jpeg)
{
    const std::optional<GreyPhoto> photo = decodeGrey(jpeg, kWorkingWidth);
    if (!photo)
        return {};
    std::string plate = readIn(jpeg, *photo);
    // A far plate's characters may be too small to be found at the DCT scale: search the photo
    // again at full size, where that costs no more than a few times the first search.
    if (plate.empty() && photo->scale > 1 && photo->fullWidth <= kFullSearchWidth)
        if (const std::optional<GreyPhoto> full = decodeGrey(jpeg, photo->fullWidth))
            plate = readIn(jpeg, *full);
    return plate;
}

std::string PlateReader::readIn(std::span<const std::uint8_t> jpeg, const GreyPhoto& photo)
{
    for (const CharacterRow& row : candidateRows(photo.image))
        for (const GreyImage& line : linesOf(jpeg, photo, row))
            if (const std::optional<std::string> plate = recogniser_->plateIn(line))
                return *plate;
    return {};
}

} // namespace kavrin
