/*
 * Turns a font file, or the built-in dot font, into a table of greyscale glyphs keyed by
 * character. The constructor does all the drawing through one of two paths, FreeType outlines or
 * the simulator's own text drawing, and both fill the same map. Lookups afterwards only read that
 * map. Failure throws nothing here: a face that can't be opened or lacks a letter or digit ends up
 * with no glyphs.
 */
#include "FontFace.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "sim/PixelFont.h"

namespace zerlok::plates {
namespace {

// The first 36 must stay the capitals and digits, since the constructor's last check counts on
// that; the rest are optional.
constexpr const char* kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz-.:/&!+@#%";

// The glyph slot's bitmap cut to its ink.
Glyph tightGlyph(const FT_GlyphSlot slot)
{
    const FT_Bitmap& b = slot->bitmap;
    // The box starts inside out, so a bitmap without ink leaves x1 <= x0 and yields a glyph with
    // only an advance.
    int x0 = static_cast<int>(b.width), y0 = static_cast<int>(b.rows), x1 = 0, y1 = 0;
    for (int y = 0; y < static_cast<int>(b.rows); ++y)
        for (int x = 0; x < static_cast<int>(b.width); ++x)
            if (b.buffer[y * b.pitch + x] > 0) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
            }
    Glyph g;
    // FreeType gives the advance in 1/64 pixel.
    g.advance = static_cast<int>(slot->advance.x >> 6);
    if (x1 <= x0)
        return g;
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.left = slot->bitmap_left + x0;
    // bitmap_top counts upwards from the baseline, so cutting y0 blank rows lowers it: 50 with 2
    // blank rows becomes 48.
    g.top = slot->bitmap_top - y0;
    g.coverage.resize(static_cast<std::size_t>(g.width * g.height));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            g.coverage[static_cast<std::size_t>(y * g.width + x)] = b.buffer[(y + y0) * b.pitch + x + x0];
    return g;
}

// The camera's dot font drawn with each dot kDot pixels square, capitals about kCapHeight high.
constexpr int kDot = FontFace::kCapHeight / sim::kGlyphHeight;

Glyph dotGlyph(char c)
{
    sim::RgbImage image(sim::kCellWidth * kDot, sim::kCellHeight * kDot);
    sim::drawText(image, 0, 0, std::string(1, c), kDot, {255, 255, 255});
    // Serves only to tell whether anything was drawn; the glyph keeps the full dot-grid width.
    int right = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y)[0] > 0)
                right = std::max(right, x + 1);
    Glyph g;
    g.advance = sim::kCellWidth * kDot;
    if (right == 0)
        return g;
    g.width = sim::kGlyphWidth * kDot;
    g.height = sim::kGlyphHeight * kDot;
    g.top = g.height;
    g.coverage.resize(static_cast<std::size_t>(g.width * g.height));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            g.coverage[static_cast<std::size_t>(y * g.width + x)] = image.at(x, y)[0];
    return g;
}

} // namespace

FontFace::FontFace(const std::string& file) : file_(file)
{
    if (file == kDotFont) {
        for (const char* c = kCharacters; *c; ++c)
            if (Glyph g = dotGlyph(*c); g.width > 0)
                glyphs_[*c] = std::move(g);
        return;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        // Size the face so that its capital H is kCapHeight pixels high.
        FT_Set_Pixel_Sizes(face, 0, kCapHeight);
        // An H is usually shorter than the nominal size, so it is measured and the size scaled up:
        // for a target of 100 and an H of 70 rows, 100 * 100 / 70 gives 142.
        int capHeight = kCapHeight;
        if (FT_Load_Char(face, 'H', FT_LOAD_RENDER) == 0 && face->glyph->bitmap.rows > 0)
            capHeight = static_cast<int>(face->glyph->bitmap.rows);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(kCapHeight * kCapHeight / capHeight));
        // Index 0 means the font lacks the character; loading it anyway would draw the
        // missing-glyph box.
        for (const char* c = kCharacters; *c; ++c)
            if (FT_Get_Char_Index(face, static_cast<unsigned char>(*c)) != 0 &&
                FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_RENDER) == 0)
                glyphs_[*c] = tightGlyph(face->glyph);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    // A face without all the plate characters is of no use here.
    for (const char* c = kCharacters; c < kCharacters + 36; ++c)
        if (glyphs_.find(*c) == glyphs_.end() || glyphs_[*c].width == 0)
            glyphs_.clear();
}

const Glyph& FontFace::glyph(char c) const
{
    const auto it = glyphs_.find(c);
    return it == glyphs_.end() ? none_ : it->second;
}

} // namespace zerlok::plates
