#include "PlateReader.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "Blobs.h"
#include "CharacterRow.h"
#include "JpegGrey.h"
#include "LineImage.h"
#include "PlateGrammar.h"
#include "RowGeometry.h"

namespace kavrin {
namespace {

constexpr int kWorkingWidth = 800;    // photos wider than this are searched at a DCT scale
constexpr int kMinCharHeight = 6;     // in the searched picture
constexpr int kCandidates = 4;        // rows read per photo, best first
constexpr double kSharpHeight = 20;   // rows lower than this in a scaled picture are read at full size
constexpr float kMinConfidence = 60;  // least confidence of any character of an accepted plate

std::vector<CharacterRow> candidateRows(const GreyImage& image)
{
    std::vector<CharacterRow> rows;
    for (const bool darkInk : {true, false}) {
        const std::vector<std::uint8_t> ink = markInk(image, {darkInk, 12, 12});
        const int maxHeight = std::max(kMinCharHeight, image.height / 6);
        std::vector<CharacterRow> found =
            findCharacterRows(characterBlobs(ink, image.width, image.height, kMinCharHeight, maxHeight), darkInk);
        rows.insert(rows.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    if (rows.size() > kCandidates)
        rows.resize(kCandidates);
    return rows;
}

// The row's band straightened, from the full-size photo where the searched picture was scaled
// down so far that its characters are small.
GreyImage lineOf(std::span<const std::uint8_t> jpeg, const GreyPhoto& photo, const CharacterRow& row)
{
    const RowGeometry band = geometryOf(row);
    const double h = row.meanHeight();
    if (photo.scale == 1 || h >= kSharpHeight)
        return lineImage(photo.image, band, row.darkInk);
    const int s = photo.scale;
    const auto top = std::min(band.top.at(band.left), band.top.at(band.right)) - h;
    const auto bottom = std::max(band.bottom.at(band.left), band.bottom.at(band.right)) + h;
    const Box region{static_cast<int>((band.left - h) * s), static_cast<int>(top * s), static_cast<int>((band.right + h) * s),
                     static_cast<int>(bottom * s)};
    const std::optional<GreyImage> sharp = decodeGreyRegion(jpeg, region);
    if (!sharp)
        return lineImage(photo.image, band, row.darkInk);
    const Box clipped{std::max(region.left, 0), std::max(region.top, 0), 0, 0};
    return lineImage(*sharp, band.scaled(s, clipped.left, clipped.top), row.darkInk);
}

bool confident(const LineReading& reading)
{
    return !reading.confidences.empty() &&
           *std::min_element(reading.confidences.begin(), reading.confidences.end()) >= kMinConfidence;
}

} // namespace

std::string PlateReader::read(std::span<const std::uint8_t> jpeg)
{
    const std::optional<GreyPhoto> photo = decodeGrey(jpeg, kWorkingWidth);
    if (!photo)
        return {};
    for (const CharacterRow& row : candidateRows(photo->image)) {
        const std::optional<LineReading> reading = recogniser_.read(lineOf(jpeg, *photo, row));
        if (!reading || !confident(*reading))
            continue;
        if (std::optional<std::string> plate = fitPlate(reading->text))
            return *plate;
    }
    return {};
}

} // namespace kavrin
