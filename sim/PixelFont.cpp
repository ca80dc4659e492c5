/*
 * Draws text straight into an RGB image from a built-in table of glyph patterns. drawText walks
 * the characters and looks up each glyph, drawGlyph turns each '#' of the pattern into a square of
 * scale by scale pixels, and fillSquare paints that square, cut to the image. textWidth gives the
 * width of a text without drawing it, so a caller can work out its place first. The table holds
 * digits, capital letters and four signs; other characters, lower-case letters included, leave a
 * gap.
 */
#include "sim/PixelFont.h"

#include <algorithm>
#include <array>

namespace zerlok::sim {
namespace {

// A character and its pattern, top row first, with '#' for ink. drawGlyph reads kGlyphWidth
// characters of each row without checking, so each string must be at least that long.
struct Glyph {
    char ch;
    std::array<const char*, kGlyphHeight> rows;
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"###  ", "#  # ", "#   #", "#   #", "#   #", "#  # ", "###  "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {'/', {"     ", "    #", "   # ", "  #  ", " #   ", "#    ", "     "}},
};
// clang-format on

const Glyph* findGlyph(char ch)
{
    for (const Glyph& g : kGlyphs)
        if (g.ch == ch)
            return &g;
    // The caller must expect null, which is also what a space gives.
    return nullptr;
}

void fillSquare(RgbImage& image, int x, int y, int size, Colour c)
{
    // The loop bounds do the clipping: a square of size 4 at x = -2 paints columns 0 and 1, and
    // one wholly outside paints nothing, so image.at is called just for pixels inside the image.
    for (int yy = std::max(y, 0); yy < std::min(y + size, image.height); ++yy)
        for (int xx = std::max(x, 0); xx < std::min(x + size, image.width); ++xx) {
            std::uint8_t* p = image.at(xx, yy);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
}

void drawGlyph(RgbImage& image, int x, int y, const Glyph& glyph, int scale, Colour colour)
{
    // Blank cells are not painted, so the background shows through. At scale 3, the cell in row 1,
    // column 2 fills the 3 by 3 square at offset (6, 3).
    for (int row = 0; row < kGlyphHeight; ++row)
        for (int col = 0; col < kGlyphWidth; ++col)
            if (glyph.rows[row][col] == '#')
                fillSquare(image, x + col * scale, y + row * scale, scale, colour);
}

} // namespace

void drawText(RgbImage& image, int x, int y, std::string_view text, int scale, Colour colour)
{
    for (char ch : text) {
        if (const Glyph* glyph = findGlyph(ch))
            drawGlyph(image, x, y, *glyph, scale, colour);
        // The position also moves on after an unknown character, in step with textWidth, which
        // counts every character. Text never wraps to a new line.
        x += kCellWidth * scale;
    }
}

int textWidth(std::string_view text, int scale)
{
    // The last cell's final column is left out: with cells 6 columns wide, three characters at
    // scale 2 measure (18 - 1) * 2 = 34 pixels. Empty text is treated apart because the formula
    // would give it a negative width.
    return text.empty() ? 0 : (static_cast<int>(text.size()) * kCellWidth - 1) * scale;
}

} // namespace zerlok::sim
