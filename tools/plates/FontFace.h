#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zerlok::plates {

// One character of a typeface drawn large: its ink alone (a tight box), where that box lies from
// the pen on the baseline, and how far the pen then moves. Coverage 0 blank to 255 ink.
struct Glyph {
    int width = 0;
    int height = 0;
    int left = 0;    // ink box's left edge from the pen
    int top = 0;     // ink box's top edge above the baseline
    int advance = 0;
    std::vector<std::uint8_t> coverage;

    std::uint8_t at(int x, int y) const
    {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : coverage[static_cast<std::size_t>(y * width + x)];
    }
};

// A TrueType or OpenType face with the characters that plates, stickers and car lettering use,
// drawn once with capitals kCapHeight pixels high; or, named kDotFont in place of a file, the
// camera's own 5 x 7 dot font (sim/PixelFont.h), each dot a square.
class FontFace {
public:
    static constexpr int kCapHeight = 96;
    static constexpr const char* kDotFont = "camera 5 x 7 dot font";

    // Nothing drawn when the file cannot be loaded: loaded() is then false.
    explicit FontFace(const std::string& file);

    bool loaded() const { return !glyphs_.empty(); }
    const std::string& file() const { return file_; }
    // The glyph of `c`, or an empty one for a character the face lacks.
    const Glyph& glyph(char c) const;

private:
    std::string file_;
    std::map<char, Glyph> glyphs_;
    Glyph none_;
};

} // namespace zerlok::plates
