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

// The photo is decoded once; it is searched at a reduced size first and, failing that and where it
// costs no more than a few times the first search, at its decoded size.
constexpr int kWorkingWidth = 800;
constexpr long long kMaxSearchPixels = 800LL * 600;
constexpr long long kMaxFullSearchPixels = 1600LL * 1200;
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

// The surroundings of a row found in the searched picture, taken from the decoded photo (`reduction`
// times as large) and enlarged so that its characters stand about kCloseUpHeight high: characters
// that blur or the reduction ran together come apart again.
GreyImage closeUp(const GreyImage& decoded, int reduction, const CharacterRow& row)
{
    const RowGeometry band = geometryOf(row);
    const double h = row.meanHeight();
    const int s = reduction;
    const double top = std::min(band.top.at(band.left), band.top.at(band.right)) - 1.5 * h;
    const double bottom = std::max(band.bottom.at(band.left), band.bottom.at(band.right)) + 1.5 * h;
    const Box around{static_cast<int>((band.left - 2 * h) * s), static_cast<int>(top * s),
                     static_cast<int>((band.right + 2 * h) * s), static_cast<int>(bottom * s)};
    const double area = std::max(1.0, static_cast<double>(around.width()) * around.height());
    const double factor = std::clamp(std::min(kCloseUpHeight / (h * s), std::sqrt(kMaxCloseUp / area)), 1.0, kMaxEnlarge);
    return enlargedPart(decoded, around, factor);
}

// The row's characters straightened into line images, found again in the close-up: at the
// threshold Otsu picks and a step to either side of it, since blur and night move the threshold
// that best parts small characters from each other and from the plate.
std::vector<GreyImage> linesOf(const GreyImage& decoded, int reduction, const CharacterRow& row)
{
    const GreyImage near = closeUp(decoded, reduction, row);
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

// The reduction by which the decoded photo is searched first.
int searchReduction(const GreyImage& decoded)
{
    int reduction = 1;
    while (decoded.width / reduction > kWorkingWidth ||
           static_cast<long long>(decoded.width / reduction) * (decoded.height / reduction) > kMaxSearchPixels)
        ++reduction;
    return reduction;
}

} // namespace

PlateReader::PlateReader() : PlateReader(std::make_unique<ShapeRecogniser>()) {}

PlateReader::PlateReader(std::unique_ptr<LineRecogniser> recogniser) : recogniser_(std::move(recogniser)) {}

std::string PlateReader::read(std::span<const std::uint8_t> jpeg)
{
    const std::optional<GreyPhoto> photo = decodeGrey(jpeg);
    if (!photo)
        return {};
    const GreyImage& decoded = photo->image;
    const int reduction = searchReduction(decoded);
    std::string plate = readIn(reduction == 1 ? decoded : reduced(decoded, reduction), decoded, reduction);
    // A far plate's characters may be too small to be found in the reduced picture: search the
    // decoded one, where that costs no more than a few times the first search.
    if (plate.empty() && reduction > 1 &&
        static_cast<long long>(decoded.width) * decoded.height <= kMaxFullSearchPixels)
        plate = readIn(decoded, decoded, 1);
    return plate;
}

std::string PlateReader::readIn(const GreyImage& searched, const GreyImage& decoded, int reduction)
{
    for (const CharacterRow& row : candidateRows(searched))
        for (const GreyImage& line : linesOf(decoded, reduction, row))
            if (const std::optional<std::string> plate = recogniser_->plateIn(line))
                return *plate;
    return {};
}

} // namespace kavrin
