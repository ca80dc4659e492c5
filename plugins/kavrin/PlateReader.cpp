#include "PlateReader.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>

#include "Blobs.h"
#include "CharacterRow.h"
#include "JpegGrey.h"
#include "LineImage.h"
#include "Resample.h"
#include "RowGeometry.h"
#include "ThinLines.h"
#include "Unblur.h"
#include "AcceptanceThreshold.h"
#include "CharacterRecogniser.h"
#include "PlateForm.h"
#include "PlateSurround.h"

namespace kavrin {
namespace {

// The photo is decoded once; it is searched at a reduced size first and, failing that and where it
// costs no more than a few times the first search, at its decoded size.
constexpr int kWorkingWidth = 800;
constexpr long long kMaxSearchPixels = 800LL * 600;
constexpr long long kMaxFullSearchPixels = 1600LL * 1200;
constexpr int kMinCharHeight = 6;     // in the searched picture
constexpr int kCandidates = 3;        // rows read per photo, best first
constexpr int kRunTogetherCandidates = 2; // and rows found among the pieces of run-together ones
constexpr double kCloseUpHeight = 28; // characters are looked at again about this high
constexpr double kMaxEnlarge = 4;     // but enlarged no more than this
constexpr double kMaxCloseUp = 6e5;   // nor beyond this many pixels (a row across a whole photo)
constexpr int kThresholdStep = 15;    // grey levels
constexpr int kThresholdSteps = 3;    // to either side of Otsu's
// Rows not read as they are and blurred are read again with the blur undone (Unblur.h), for each
// of these kinds and lengths of blur in the decoded photo's pixels, in turn.
struct BlurGuess {
    Blur blur = Blur::Sharp;
    int length = 1;
};
constexpr BlurGuess kBlurGuesses[] = {{Blur::AlongRows, 3}, {Blur::AlongRows, 5}, {Blur::AlongRows, 7},
                                      {Blur::Alike, 3}, {Blur::Alike, 5}};
constexpr int kUnblurRounds = 30;
// Blur is undone only around rows of characters up to about 40 pixels high in the decoded photo:
// a plate's row; wider and taller rows (a car's body, a facade) would cost most and read least.
constexpr long long kMaxUnblurPixels = 60'000;

// A line of ink this many times longer than it is thick is a frame's or a band's edge, not a
// character's stroke (a bar of an E or a T is at most about five times longer than thick).
constexpr int kThinLine = 8;

// How far around a pixel, and by how much, it must differ from its surroundings to be ink.
constexpr int kInkRadius = 12;
constexpr int kInkOffset = 12;

// The character blobs of a picture's `ink` (markInk), with the pieces of rows that blur ran
// together. Characters touching a plate's frame are parted from it.
std::vector<Blob> blobsOfInk(std::vector<std::uint8_t> ink, int width, int height, int minHeight, int maxHeight)
{
    eraseThinLines(ink, width, height, kThinLine);
    return characterBlobs(ink, width, height, minHeight, maxHeight);
}

// The character blobs of `image`, ink darker (`darkInk`) or brighter than its surroundings.
std::vector<Blob> blobsIn(const GreyImage& image, bool darkInk, int minHeight, int maxHeight)
{
    return blobsOfInk(markInk(image, {darkInk, kInkRadius, kInkOffset}), image.width, image.height, minHeight, maxHeight);
}

// The rows of characters among `blobs` that stand alone (PlateSurround.h), best first: those found
// among the blobs as they are, or (`runTogether`) those found only once groups of characters run
// together are taken as their pieces, searched apart so that the pieces change nothing of the first.
std::vector<CharacterRow> rowsAmong(const std::vector<Blob>& blobs, bool darkInk, bool runTogether)
{
    std::vector<Blob> taken;
    std::copy_if(blobs.begin(), blobs.end(), std::back_inserter(taken), [&](const Blob& b) { return runTogether ? !b.cut : !b.piece; });
    if (runTogether && std::none_of(taken.begin(), taken.end(), [](const Blob& b) { return b.piece; }))
        return {};
    const BlobIndex index(std::move(taken));
    std::vector<CharacterRow> rows = findCharacterRows(index, darkInk);
    std::erase_if(rows, [&](const CharacterRow& row) { return row.runTogether() != runTogether || !standsAlone(row, index); });
    return rows;
}

// Every row that stands alone in `image`, in either ink, as found or among run-together pieces,
// best first.
std::vector<CharacterRow> standingRows(const GreyImage& image)
{
    std::vector<CharacterRow> rows;
    InkBothWays ink = markInkBothWays(image, kInkRadius, kInkOffset);
    for (const bool darkInk : {true, false}) {
        const std::vector<Blob> blobs = blobsOfInk(std::move(darkInk ? ink.dark : ink.light), image.width, image.height,
                                                   kMinCharHeight, std::max(kMinCharHeight, image.height / 6));
        for (const bool runTogether : {false, true})
            for (CharacterRow& row : rowsAmong(blobs, darkInk, runTogether))
                rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    return rows;
}

// The rows of `image` that are read, chosen among its standingRows, in the order they are read;
// with `unread`, the others go there.
std::vector<CharacterRow> candidateRows(const GreyImage& image, std::vector<CharacterRow>* unread = nullptr)
{
    std::vector<CharacterRow> rows = standingRows(image);
    // The best rows found as they are, and apart from them the best two found among the pieces of
    // rows that blur ran together: such pieces stand at an even pitch that would outscore a
    // plate's own row, and two, since other blurred ink cut up alike (a strip of the car's body)
    // may outscore the plate's pieces. Places the rows as found leave free go to further
    // run-together rows: where blur ran the photo's characters together, few rows are found as
    // they are, and its plate's pieces may stand below several strips of the car.
    const auto runTogether = std::stable_partition(rows.begin(), rows.end(), [](const CharacterRow& r) { return !r.runTogether(); });
    std::vector<CharacterRow> candidates;
    const auto takeBest = [&](auto from, auto to, std::ptrdiff_t most) {
        const auto taken = from + std::min(most, to - from);
        candidates.insert(candidates.end(), std::make_move_iterator(from), std::make_move_iterator(taken));
        if (unread)
            unread->insert(unread->end(), std::make_move_iterator(taken), std::make_move_iterator(to));
    };
    const std::ptrdiff_t asFound = std::min<std::ptrdiff_t>(kCandidates, runTogether - rows.begin());
    takeBest(rows.begin(), runTogether, kCandidates);
    takeBest(runTogether, rows.end(), kRunTogetherCandidates + kCandidates - asFound);
    return candidates;
}

// The surroundings of a row found in the searched picture, taken from the decoded photo (`reduction`
// times as large) and enlarged so that its characters stand about kCloseUpHeight high: characters
// that blur or the reduction ran together come apart again.
struct CloseUp {
    GreyImage image;
    Box origin;        // the part of the decoded photo it shows
    double factor = 1; // its enlargement
};

// The part of the decoded photo (`reduction` times as large as the searched picture) around a row.
Box surroundings(const GreyImage& decoded, int reduction, const CharacterRow& row)
{
    const RowGeometry band = geometryOf(row);
    const double h = row.meanHeight();
    const int s = reduction;
    const double top = std::min(band.top.at(band.left), band.top.at(band.right)) - 1.5 * h;
    const double bottom = std::max(band.bottom.at(band.left), band.bottom.at(band.right)) + 1.5 * h;
    const Box around{static_cast<int>((band.left - 2 * h) * s), static_cast<int>(top * s),
                     static_cast<int>((band.right + 2 * h) * s), static_cast<int>(bottom * s)};
    return {std::max(around.left, 0), std::max(around.top, 0), std::min(around.right, decoded.width),
            std::min(around.bottom, decoded.height)};
}

// How the part `around` of the decoded photo is blurred; sharp where it is larger than a plate's
// surroundings, whose blur is not undone.
Blur blurAround(const GreyImage& decoded, Box around)
{
    if (static_cast<long long>(around.width()) * around.height() > kMaxUnblurPixels)
        return Blur::Sharp;
    return blurOf(enlargedPart(decoded, around, 1));
}

// The close-up of a row, with the `guess` of blur undone first unless it is Sharp.
CloseUp closeUp(const GreyImage& decoded, int reduction, const CharacterRow& row, BlurGuess guess)
{
    const Box around = surroundings(decoded, reduction, row);
    const double area = std::max(1.0, static_cast<double>(around.width()) * around.height());
    const double factor =
        std::clamp(std::min(kCloseUpHeight / (row.meanHeight() * reduction), std::sqrt(kMaxCloseUp / area)), 1.0, kMaxEnlarge);
    if (guess.blur == Blur::Sharp)
        return {enlargedPart(decoded, around, factor), around, factor};
    const GreyImage sharper = unblurred(enlargedPart(decoded, around, 1), guess.blur, guess.length, kUnblurRounds);
    return {enlargedPart(sharper, {0, 0, sharper.width, sharper.height}, factor), around, factor};
}

// A line of the row whose band in the close-up `near` is `band`, placed in the photo (`scale`: its
// DCT scale).
CandidateLine placedLine(const CloseUp& near, const RowGeometry& band, int scale, GreyImage line,
                         const std::shared_ptr<const GreyImage>& view, PlateForm form)
{
    const double middle = (band.left + band.right) / 2;
    const double toPhoto = scale / near.factor;
    CandidateLine placed{std::move(line), view};
    placed.centreX = (near.origin.left + middle / near.factor) * scale;
    placed.centreY = (near.origin.top + (band.top.at(middle) + band.bottom.at(middle)) / 2 / near.factor) * scale;
    placed.length = (band.right - band.left) * toPhoto;
    placed.charHeight = band.heightAt(middle) * toPhoto;
    placed.form = form;
    return placed;
}

// The row's characters straightened into line images, found again in the close-up: at the
// threshold Otsu picks and a few steps to either side of it, since blur and night move the threshold
// that best parts small characters from each other and from the plate. `scale` is the photo's
// DCT scale, for where the lines lie in it. With a `guess` of blur, read with that blur undone.
// Where the close-up of a photo as it is does not show the row again (blur ran its characters
// into their surround), the row network is still shown the band the search found (`carried`).
std::vector<CandidateLine> linesOf(const GreyImage& decoded, int reduction, int scale, const CharacterRow& row, BlurGuess guess)
{
    const CloseUp near = closeUp(decoded, reduction, row, guess);
    if (near.image.empty())
        return {};
    const auto minHeight = static_cast<int>(kCloseUpHeight / 2);
    const std::vector<CharacterRow> rows =
        rowsAmong(blobsIn(near.image, row.darkInk, minHeight, near.image.height), row.darkInk, row.runTogether());
    if (rows.empty() && guess.blur != Blur::Sharp)
        return {};
    const double toCloseUp = reduction * near.factor;
    const RowGeometry band = rows.empty() ? geometryOf(row).scaled(toCloseUp, near.origin.left * near.factor, near.origin.top * near.factor)
                                          : geometryOf(rows.front());
    const PlateForm form = plateFormAround(near.image, band, row.darkInk);
    const auto view = std::make_shared<const GreyImage>(rowImage(near.image, band, row.darkInk));
    std::vector<CandidateLine> lines;
    if (rows.empty()) {
        lines.push_back(placedLine(near, band, scale, GreyImage(), view, form));
        lines.back().carried = true;
        return lines;
    }
    const StraightBand straight = straightBand(near.image, band);
    for (int step = 0; step <= 2 * kThresholdSteps; ++step) {
        const int shift = (step + 1) / 2 * kThresholdStep * (step % 2 == 1 ? -1 : 1); // 0, -15, 15, -30, ...
        lines.push_back(placedLine(near, band, scale, lineImage(straight, row.darkInk, shift), view, form));
    }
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

// The rows found in the photo reduced for the first search, or (`fullSearch`) as decoded.
struct Search {
    int reduction = 1;
    std::vector<CharacterRow> rows;   // those read, in the order they are read
    std::vector<CharacterRow> unread; // with `keepUnread`, the others that stand alone
};

Search searched(const GreyPhoto& photo, bool fullSearch, bool keepUnread = false)
{
    const GreyImage& decoded = photo.image;
    Search search{fullSearch ? 1 : searchReduction(decoded), {}, {}};
    std::vector<CharacterRow>* unread = keepUnread ? &search.unread : nullptr;
    // The decoded photo itself is searched where it is not reduced, not a copy of it.
    search.rows = search.reduction == 1 ? candidateRows(decoded, unread) : candidateRows(reduced(decoded, search.reduction), unread);
    return search;
}

// Each of the search's rows' blur (blurAround), worked out once for every guess read.
std::vector<Blur> rowBlurs(const GreyImage& decoded, const Search& search)
{
    std::vector<Blur> blurs;
    for (const CharacterRow& row : search.rows)
        blurs.push_back(blurAround(decoded, surroundings(decoded, search.reduction, row)));
    return blurs;
}

// The numbers of the search's rows that were (or were not) found in a run-together row, best first.
// With a `guess` of blur, only the rows blurred that way (`blurs`, by row).
std::vector<int> rowsRead(const Search& search, bool runTogether, BlurGuess guess, const std::vector<Blur>& blurs)
{
    std::vector<int> numbers;
    for (std::size_t number = 0; number < search.rows.size(); ++number)
        if (search.rows[number].runTogether() == runTogether && (guess.blur == Blur::Sharp || blurs[number] == guess.blur))
            numbers.push_back(static_cast<int>(number));
    return numbers;
}

// The lines of the search's row `number`, read with the `guess` of blur undone.
std::vector<CandidateLine> linesOfRow(const GreyPhoto& photo, const Search& search, int number, BlurGuess guess)
{
    const CharacterRow& row = search.rows[number];
    std::vector<CandidateLine> lines = linesOf(photo.image, search.reduction, photo.scale, row, guess);
    for (CandidateLine& line : lines) {
        line.row = number;
        line.runTogether = row.runTogether();
    }
    return lines;
}

// The lines of the rows of rowsRead, best row first.
std::vector<CandidateLine> linesIn(const GreyPhoto& photo, const Search& search, bool runTogether, BlurGuess guess = {},
                                   const std::vector<Blur>& blurs = {})
{
    std::vector<CandidateLine> lines;
    for (const int number : rowsRead(search, runTogether, guess, blurs))
        for (CandidateLine& line : linesOfRow(photo, search, number, guess))
            lines.push_back(std::move(line));
    return lines;
}

// A far plate's characters may be too small to be found in the reduced picture: the decoded one
// is searched too where that costs no more than a few times the first search.
bool searchesAgain(const GreyPhoto& photo)
{
    const GreyImage& decoded = photo.image;
    return searchReduction(decoded) > 1 && static_cast<long long>(decoded.width) * decoded.height <= kMaxFullSearchPixels;
}

// The reading of one row's `lines` (of a row found as it is, or run together), read together.
std::optional<LineReading> readingOfRow(const std::vector<CandidateLine>& lines, bool runTogether, LineRecogniser& recogniser)
{
    if (lines.empty())
        return std::nullopt;
    const GreyImage* view = lines.front().rowImage.get();
    RowLines row{{}, view && !view->empty() ? view : nullptr, lines.front().form};
    for (const CandidateLine& line : lines)
        row.lines.push_back(&line.line);
    return runTogether ? recogniser.plateInRunTogetherRow(row) : recogniser.plateInRow(row);
}

} // namespace

PlateReader::PlateReader() : PlateReader(std::make_unique<CharacterRecogniser>(), kAcceptance) {}

PlateReader::PlateReader(std::unique_ptr<LineRecogniser> recogniser, double acceptance)
    : recogniser_(std::move(recogniser)), acceptance_(acceptance)
{
}

std::vector<CandidateLine> PlateReader::candidateLines(std::span<const std::uint8_t> jpeg)
{
    const std::optional<GreyPhoto> photo = decodeGrey(jpeg);
    if (!photo)
        return {};
    const Search search = searched(*photo, false);
    std::vector<CandidateLine> lines = linesIn(*photo, search, false);
    for (CandidateLine& line : linesIn(*photo, search, true))
        lines.push_back(std::move(line));
    return lines;
}

std::vector<RowPlace> PlateReader::searchedRows(std::span<const std::uint8_t> jpeg)
{
    const std::optional<GreyPhoto> photo = decodeGrey(jpeg);
    if (!photo)
        return {};
    const Search search = searched(*photo, false, true);
    const double toPhoto = search.reduction * photo->scale;
    std::vector<RowPlace> places;
    for (const bool read : {true, false})
        for (const CharacterRow& row : read ? search.rows : search.unread) {
            const RowGeometry band = geometryOf(row);
            const double middle = (band.left + band.right) / 2;
            places.push_back({middle * toPhoto, (band.top.at(middle) + band.bottom.at(middle)) / 2 * toPhoto, read});
        }
    return places;
}

std::vector<LineReading> PlateReader::readingsByStage(std::span<const std::uint8_t> jpeg, double stopAt)
{
    const std::optional<GreyPhoto> photo = decodeGrey(jpeg);
    if (!photo)
        return {LineReading{}};
    std::vector<LineReading> stages;
    LineReading best;
    // Each row read adds a stage; reading stops at the first row whose reading is sure enough.
    const auto reads = [&](const Search& search, bool runTogether, BlurGuess guess = {}, const std::vector<Blur>& blurs = {}) {
        for (const int number : rowsRead(search, runTogether, guess, blurs)) {
            const std::optional<LineReading> reading =
                readingOfRow(linesOfRow(*photo, search, number, guess), runTogether, *recogniser_);
            if (reading && reading->score > best.score)
                best = *reading;
            stages.push_back(best);
            if (best.score >= stopAt)
                return true;
        }
        return false;
    };
    const auto readsUnblurred = [&](const Search& search) {
        const std::vector<Blur> blurs = rowBlurs(photo->image, search);
        return std::any_of(std::begin(kBlurGuesses), std::end(kBlurGuesses), [&](BlurGuess guess) {
            return reads(search, false, guess, blurs) || reads(search, true, guess, blurs);
        });
    };
    // The full-size search reads only rows as found: its run-together rows would add most to the
    // photos that already cost most (a busy 1600 x 1200 photo without a sure plate).
    const Search first = searched(*photo, false);
    if (!(reads(first, false) || reads(first, true) || readsUnblurred(first)) && searchesAgain(*photo))
        reads(searched(*photo, true), false);
    if (stages.empty()) // no row found
        stages.push_back(best);
    return stages;
}

std::vector<LineReading> PlateReader::readingsByStage(std::span<const std::uint8_t> jpeg)
{
    return readingsByStage(jpeg, std::numeric_limits<double>::infinity());
}

LineReading PlateReader::bestReading(std::span<const std::uint8_t> jpeg)
{
    return readingsByStage(jpeg, acceptance_).back();
}

std::string PlateReader::read(std::span<const std::uint8_t> jpeg)
{
    const LineReading best = bestReading(jpeg);
    return best.score >= acceptance_ ? best.plate : std::string();
}

} // namespace kavrin
