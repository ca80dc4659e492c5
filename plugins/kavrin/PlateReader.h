#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "JpegGrey.h"
#include "LineRecogniser.h"

namespace kavrin {

// A row of characters found in a photo, straightened into a line image, and where it lies in the
// photo (full-size pixels): its middle, its length from its first character's left to its last's
// right, and its characters' height. `rowImage` is the row as the row network sees it (LineImage.h),
// one view shared by every line of the row.
struct CandidateLine {
    GreyImage line;
    std::shared_ptr<const GreyImage> rowImage;
    int row = 0; // lines of one row (at different thresholds) share this number
    double centreX = 0;
    double centreY = 0;
    double length = 0;
    double charHeight = 0;
    bool runTogether = false; // the row was found among the pieces of a run-together group
    bool carried = false;     // its close-up did not show the row again: `line` is empty, the view the search's band
    PlateForm form = PlateForm::Unknown; // as the row's surround shows it
};

// Where a row of characters was found in a photo's search: its middle, in full-size pixels, and
// whether it is among the rows read.
struct RowPlace {
    double centreX = 0;
    double centreY = 0;
    bool read = true;
};

// Reads the licence plate in a JPEG photo from its pixels: decodes it in grey once, finds rows of
// character-like blobs that stand on a plate (PlateSurround.h), straightens them into line images
// and reads each (rows found only among the pieces of a run-together row where the others give
// no reading sure enough); the best-scored reading is returned when its score reaches the acceptance
// threshold, chosen on photos of the tuning font families so that wrong plates stay rare: no
// plate is better than a wrong one.
class PlateReader {
public:
    // With the reader's own recogniser (CharacterRecogniser) and its calibrated threshold, or
    // another recogniser and threshold.
    PlateReader();
    PlateReader(std::unique_ptr<LineRecogniser> recogniser, double acceptance);

    // The plate without separators ("ABC1234"), or an empty text.
    std::string read(std::span<const std::uint8_t> jpeg);
    // The best-scored reading, whatever its score (an empty plate when no line reads as one).
    LineReading bestReading(std::span<const std::uint8_t> jpeg);
    // The best reading after each row read, whatever its score: the rows of the reduced photo as
    // found, then its run-together rows, then each guess of blur undone, then the rows of the
    // decoded photo as found where it is searched again (one empty reading where no row is found).
    // With a threshold t, the reader returns the first of these that reaches t.
    std::vector<LineReading> readingsByStage(std::span<const std::uint8_t> jpeg);
    // The lines read in the photo's first search, in the order they are read.
    std::vector<CandidateLine> candidateLines(std::span<const std::uint8_t> jpeg);
    // The rows of the photo's first search, in the order they are read, whether or not their
    // close-ups find them again (where a row is lost before it is read), then those found and
    // standing alone that are not among the rows read.
    std::vector<RowPlace> searchedRows(std::span<const std::uint8_t> jpeg);

private:
    std::vector<LineReading> readingsByStage(std::span<const std::uint8_t> jpeg, double stopAt);

    std::unique_ptr<LineRecogniser> recogniser_;
    double acceptance_;
};

} // namespace kavrin
