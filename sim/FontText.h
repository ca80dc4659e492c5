#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zerlok::sim {

// Text rendered with a TrueType font: one coverage byte per pixel (0 blank, 255 ink), the
// baseline at `baseline` rows from the top.
struct TextCoverage {
    int width = 0;
    int height = 0;
    int baseline = 0;
    std::vector<std::uint8_t> coverage;

    std::uint8_t at(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
};

// The bold sans-serif of Debian's fonts-dejavu-core, a face like those plates are stamped in.
inline constexpr const char* kPlateFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// `text` at `pixelSize` in the font of `fontFile`, anti-aliased, `spacing` extra pixels between
// characters. Nothing when the font cannot be loaded.
std::optional<TextCoverage> renderText(std::string_view text, int pixelSize, int spacing,
                                       const char* fontFile = kPlateFontFile);

} // namespace zerlok::sim
