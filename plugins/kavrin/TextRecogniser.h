#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GreyImage.h"

namespace tesseract {
class TessBaseAPI;
}

namespace kavrin {

// What the recogniser read on a line: its characters (A-Z, 0-9), the confidence of each (0 to
// 100) and how far ahead of the runner-up each was (the confidence of the best other character
// subtracted; 100 when there was none).
struct LineReading {
    std::string text;
    std::vector<float> confidences;
    std::vector<float> margins;
};

// Tesseract's LSTM engine set up for one line of upper-case letters and digits, without the
// dictionaries (a plate is no word). The model is loaded on the first read and kept.
class TextRecogniser {
public:
    TextRecogniser();
    ~TextRecogniser();
    TextRecogniser(const TextRecogniser&) = delete;
    TextRecogniser& operator=(const TextRecogniser&) = delete;

    // Nothing when the engine or its English model cannot be loaded.
    std::optional<LineReading> read(const GreyImage& line);

    static const char* engineVersion();

private:
    bool ready();

    std::unique_ptr<tesseract::TessBaseAPI> api_;
    bool tried_ = false;
};

} // namespace kavrin
