#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LineImage.h"
#include "PlateForm.h"

namespace kavrin {

// A plate read in a line, and how sure the recogniser is of it, from 0 to 1.
struct LineReading {
    std::string plate;
    double score = 0;
};

// One row of characters as the reader hands it to a recogniser: its line images at several
// thresholds (lineImage), its view for the row network (rowImage; none where a recogniser is
// handed lines alone), and the plate its surround shows (PlateForm.h).
struct RowLines {
    std::vector<const GreyImage*> lines;
    const GreyImage* view = nullptr;
    PlateForm form = PlateForm::Unknown;
};

// Reads the plate in a line image (lineImage): the plate without separators and its score, or
// nothing when the line cannot be a plate.
class LineRecogniser {
public:
    virtual ~LineRecogniser() = default;
    virtual std::optional<LineReading> plateIn(const GreyImage& line) = 0;

    // Reads one row of a plate: the best-scored of its lines' readings, unless a recogniser can
    // weigh them together, or read the row's view, or heed the plate's form.
    virtual std::optional<LineReading> plateInRow(const RowLines& row)
    {
        std::optional<LineReading> best;
        for (const GreyImage* line : row.lines)
            if (const std::optional<LineReading> reading = plateIn(*line); reading && (!best || reading->score > best->score))
                best = reading;
        return best;
    }

    // The same for a row that blur ran together (found among the pieces of a run-together group),
    // which a recogniser may part by other means.
    virtual std::optional<LineReading> plateInRunTogetherRow(const RowLines& row) { return plateInRow(row); }
};

} // namespace kavrin
