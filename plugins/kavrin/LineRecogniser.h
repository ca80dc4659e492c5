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

// Reads the plate in a line image (lineImage): the plate without separators and its score, or
// nothing when the line cannot be a plate.
class LineRecogniser {
public:
    virtual ~LineRecogniser() = default;
    virtual std::optional<LineReading> plateIn(const GreyImage& line) = 0;

    // Reads one row of a plate from several line images of it (at different thresholds): the
    // best-scored of their readings, unless a recogniser can weigh them together. `form` is the
    // plate the row's surround shows (PlateForm.h), for a recogniser that heeds it.
    virtual std::optional<LineReading> plateInRow(const std::vector<const GreyImage*>& lines, PlateForm /*form*/)
    {
        std::optional<LineReading> best;
        for (const GreyImage* line : lines)
            if (const std::optional<LineReading> reading = plateIn(*line); reading && (!best || reading->score > best->score))
                best = reading;
        return best;
    }

    // The same for a row that blur ran together (found among the pieces of a run-together group),
    // which a recogniser may part by other means.
    virtual std::optional<LineReading> plateInRunTogetherRow(const std::vector<const GreyImage*>& lines, PlateForm form)
    {
        return plateInRow(lines, form);
    }
};

} // namespace kavrin
