#include "PlateReader.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Blobs.h"
#include "CharacterRow.h"
#include "JpegGrey.h"
#include "LineImage.h"
#include "PlateGrammar.h"
#include "Resample.h"
#include "RowGeometry.h"

namespace kavrin {
namespace {

constexpr int kWorkingWidth = 800;    // photos wider than this are searched at a DCT scale
constexpr int kMinCharHeight = 6;     // in the searched picture
constexpr int kCandidates = 3;        // rows read per photo, best first
constexpr double kCloseUpHeight = 28; // characters are looked at again about this high
constexpr double kMaxEnlarge = 4;
// The engine is often sure of itself where it is wrong; a character counts only when it is also
// well ahead of the runner-up. Measured on the benchmark's photos: the least wrong plates for
// the fewest lost readings.
constexpr float kMinConfidence = 60; // least confidence of any character of an accepted plate
constexpr float kMinMargin = 30;     // least lead of any character over its runner-up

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
    const double factor = std::clamp(kCloseUpHeight / (h * s), 1.0, kMaxEnlarge);
    if (s == 1)
        return enlargedPart(photo.image, around, factor);
    const std::optional<GreyImage> sharp = decodeGreyRegion(jpeg, around);
    return sharp ? enlargedPart(*sharp, {0, 0, sharp->width, sharp->height}, factor) : GreyImage{};
}

// The row's characters straightened into a line image, found again in the close-up.
std::optional<GreyImage> lineOf(std::span<const std::uint8_t> jpeg, const GreyPhoto& photo, const CharacterRow& row)
{
    const GreyImage near = closeUp(jpeg, photo, row);
    if (near.empty())
        return std::nullopt;
    const auto minHeight = static_cast<int>(kCloseUpHeight / 2);
    const std::vector<CharacterRow> rows = rowsIn(near, row.darkInk, minHeight, near.height);
    if (rows.empty())
        return std::nullopt;
    return lineImage(near, geometryOf(rows.front()), row.darkInk);
}

// The plate in the reading of the line, if the reading fits a plate with confidence.
std::optional<std::string> plateIn(TextRecogniser& recogniser, const GreyImage& line)
{
    const std::optional<LineReading> reading = recogniser.read(line);
    if (!reading || reading->confidences.empty() ||
        *std::min_element(reading->confidences.begin(), reading->confidences.end()) < kMinConfidence)
        return std::nullopt;
    if (*std::min_element(reading->margins.begin(), reading->margins.end()) < kMinMargin)
        return std::nullopt;
    return fitPlate(reading->text);
}

} // namespace

std::string PlateReader::read(std::span<const std::uint8_t> jpeg)
{
    const std::optional<GreyPhoto> photo = decodeGrey(jpeg, kWorkingWidth);
    if (!photo)
        return {};
    for (const CharacterRow& row : candidateRows(photo->image)) {
        const std::optional<GreyImage> line = lineOf(jpeg, *photo, row);
        if (!line)
            continue;
        if (const std::optional<std::string> plate = plateIn(recogniser_, *line))
            return *plate;
    }
    return {};
}

} // namespace kavrin
