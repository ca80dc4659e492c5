#pragma once

#include <memory>
#include <optional>
#include <string>

#include "LineRecogniser.h"

namespace tesseract {
class TessBaseAPI;
}

namespace kavrin {

// Tesseract's LSTM engine set up for one line of upper-case letters and digits, without the
// dictionaries (a plate is no word), its text fitted to the plate grammars. The model is loaded
// on the first read and kept. The benchmark measures the reader's own recogniser against it.
class TesseractRecogniser : public LineRecogniser {
public:
    TesseractRecogniser();
    ~TesseractRecogniser() override;
    TesseractRecogniser(const TesseractRecogniser&) = delete;
    TesseractRecogniser& operator=(const TesseractRecogniser&) = delete;

    // Nothing also when the engine or its English model cannot be loaded.
    // Its score is 1 for a plate read (the engine's own confidence rule decides).
    std::optional<LineReading> plateIn(const GreyImage& line) override;

    static const char* engineVersion();

private:
    bool ready();

    std::unique_ptr<tesseract::TessBaseAPI> api_;
    bool tried_ = false;
};

} // namespace kavrin
