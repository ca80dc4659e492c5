#include "TesseractRecogniser.h"

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "PlateGrammar.h"

namespace kavrin {
namespace {

constexpr const char* kWhitelist = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Where Debian's tesseract-ocr-eng puts the model, for when the library's default does not hold it.
constexpr const char* kDebianModels = "/usr/share/tesseract-ocr/5/tessdata";
// The engine is often sure of itself where it is wrong; a character counts only when it is also
// well ahead of the runner-up.
constexpr float kMinConfidence = 60; // least confidence of any character
constexpr float kMinMargin = 30;     // least lead of any character over its runner-up

bool initialise(tesseract::TessBaseAPI& api)
{
    std::vector<std::string> names{"load_system_dawg", "load_freq_dawg", "debug_file"};
    std::vector<std::string> values{"0", "0", "/dev/null"};
    for (const char* models : {static_cast<const char*>(nullptr), kDebianModels})
        if (api.Init(models, "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false) == 0)
            return true;
    return false;
}

// How far the character read is ahead of the best other character the engine considered.
float marginOf(const tesseract::ResultIterator& it, const char* symbol)
{
    float best = -1, other = 0;
    tesseract::ChoiceIterator choice(it);
    do {
        const char* text = choice.GetUTF8Text();
        if (!text)
            continue;
        if (std::string_view(text) == symbol)
            best = std::max(best, choice.Confidence());
        else
            other = std::max(other, choice.Confidence());
    } while (choice.Next());
    return best < 0 ? 100 : best - other;
}

// The text read, or nothing when any character is unsure.
std::optional<std::string> confidentText(tesseract::ResultIterator& it)
{
    std::string text;
    do {
        const std::unique_ptr<const char[]> symbol(it.GetUTF8Text(tesseract::RIL_SYMBOL));
        if (!symbol)
            continue;
        if (it.Confidence(tesseract::RIL_SYMBOL) < kMinConfidence || marginOf(it, symbol.get()) < kMinMargin)
            return std::nullopt;
        text += symbol.get();
    } while (it.Next(tesseract::RIL_SYMBOL));
    return text;
}

} // namespace

TesseractRecogniser::TesseractRecogniser() = default;
TesseractRecogniser::~TesseractRecogniser() = default;

const char* TesseractRecogniser::engineVersion()
{
    return tesseract::TessBaseAPI::Version();
}

bool TesseractRecogniser::ready()
{
    if (tried_)
        return api_ != nullptr;
    tried_ = true;
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    if (!initialise(*api))
        return false;
    api->SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    api->SetVariable("tessedit_char_whitelist", kWhitelist);
    api->SetVariable("lstm_choice_mode", "2"); // the alternatives of every character, for margins
    api_ = std::move(api);
    return true;
}

std::optional<LineReading> TesseractRecogniser::plateIn(const GreyImage& lineWithHyphen)
{
    if (lineWithHyphen.empty() || !ready())
        return std::nullopt;
    // Its whitelist has no hyphen, and a hyphen read as a character would break the plate's form.
    const GreyImage line = withoutHyphens(lineWithHyphen);
    api_->SetImage(line.pixels.data(), line.width, line.height, 1, line.width);
    api_->SetSourceResolution(300);
    std::optional<std::string> text;
    if (api_->Recognize(nullptr) == 0) {
        const std::unique_ptr<tesseract::ResultIterator> it(api_->GetIterator());
        if (it)
            text = confidentText(*it);
    }
    api_->Clear();
    const std::optional<std::string> plate = text ? fitPlate(*text) : std::nullopt;
    return plate ? std::optional<LineReading>({*plate, 1.0}) : std::nullopt;
}

} // namespace kavrin
