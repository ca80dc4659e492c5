/*
 * Renders a line of text into a coverage map with FreeType. It goes over the text twice, first
 * adding up the glyphs' advances to size the map, then rendering each glyph and merging it at the
 * pen position. The font is opened and closed within each call, and a FreeType error at any step
 * gives no result.
 */
#include "sim/FontText.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace zerlok::sim {
namespace {

// A FreeType library and face for one rendering.
class Face {
public:
    explicit Face(const char* file)
    {
        if (FT_Init_FreeType(&library_) != 0) {
            library_ = nullptr;
            return;
        }
        if (FT_New_Face(library_, file, 0, &face_) != 0)
            face_ = nullptr;
    }
    ~Face()
    {
        // The face belongs to the library, so it must be released first.
        if (face_)
            FT_Done_Face(face_);
        if (library_)
            FT_Done_FreeType(library_);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Face get() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

void blit(TextCoverage& out, const FT_Bitmap& bitmap, int left, int top)
{
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const int x = left + static_cast<int>(col);
            const int y = top + static_cast<int>(row);
            if (x < 0 || y < 0 || x >= out.width || y >= out.height)
                continue;
            std::uint8_t& p = out.coverage[static_cast<std::size_t>(y) * out.width + x];
            // Keeping the larger value lets neighbouring glyph boxes overlap without the blank
            // pixels of one erasing the ink of the other.
            p = std::max(p, bitmap.buffer[static_cast<int>(row) * bitmap.pitch + static_cast<int>(col)]);
        }
}

} // namespace

std::optional<TextCoverage> renderText(std::string_view text, int pixelSize, int spacing, const char* fontFile)
{
    Face face(fontFile);
    if (!face.get() || FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return std::nullopt;
    const FT_Size_Metrics& metrics = face.get()->size->metrics;
    TextCoverage out;
    // These metrics are in 1/64 pixel, hence the shift by 6. The descender is negative below the
    // baseline, so subtracting it adds its rows.
    out.baseline = static_cast<int>(metrics.ascender >> 6);
    out.height = out.baseline - static_cast<int>(metrics.descender >> 6);
    int width = 0;
    for (char ch : text) {
        if (FT_Load_Char(face.get(), static_cast<unsigned char>(ch), FT_LOAD_DEFAULT) != 0)
            return std::nullopt;
        width += static_cast<int>(face.get()->glyph->advance.x >> 6) + spacing;
    }
    // No spacing follows the last character: three advances of 10 with spacing 2 give 36 - 2 = 34.
    // Empty text still gets one column.
    out.width = std::max(width - spacing, 1);
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    int pen = 0;
    for (char ch : text) {
        if (FT_Load_Char(face.get(), static_cast<unsigned char>(ch), FT_LOAD_RENDER) != 0)
            return std::nullopt;
        const FT_GlyphSlot glyph = face.get()->glyph;
        // bitmap_top counts upwards from the baseline: with baseline 30 and bitmap_top 22 the
        // glyph starts at row 8.
        blit(out, glyph->bitmap, pen + glyph->bitmap_left, out.baseline - glyph->bitmap_top);
        pen += static_cast<int>(glyph->advance.x >> 6) + spacing;
    }
    return out;
}

} // namespace zerlok::sim
