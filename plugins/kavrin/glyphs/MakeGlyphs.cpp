// Writes the plate reader's reference shapes (GlyphTemplates.h) as a C++ source file: every plate
// character of the faces the cameras show, the simulator's 5 x 7 dot font and the TrueType plate
// face, each in a thin, a normal and a bold stroke and, for the TrueType face, also narrowed as
// plates squeeze it.
//   MakeGlyphs OUTPUT.cpp
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "GlyphCell.h"
#include "sim/FontText.h"
#include "sim/PixelFont.h"

namespace {

// The order here is the order of the entries in the generated table. Letters and digits need no
// escaping inside the quotes that write() puts round them.
constexpr const char* kCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Pixels lie row by row from the top. at() answers 0 outside the bitmap, which lets weighted() and
// narrowed() look past an edge without checks of their own.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> ink; // 0 or 255
    std::uint8_t at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height ? ink[static_cast<std::size_t>(y * width + x)] : 0;
    }
};

// Grows (radius > 0) or thins (radius < 0) the strokes by |radius| pixels.
Bitmap weighted(const Bitmap& b, int radius)
{
    // Neighbours are read from b while results go to out, so a pixel already grown or thinned does
    // not affect the next one.
    Bitmap out = b;
    const int r = radius < 0 ? -radius : radius;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            bool any = false, all = true;
            // The window is a square of 2r + 1 pixels a side: at radius 3 a bar 20 pixels wide
            // grows to 26 or thins to 14, and at radius 0 the pixel is kept. Outside counts as
            // empty, so thinning also eats ink at the border.
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    any = any || b.at(x + dx, y + dy);
                    all = all && b.at(x + dx, y + dy);
                }
            out.ink[static_cast<std::size_t>(y * b.width + x)] = (radius > 0 ? any : all) ? 255 : 0;
        }
    return out;
}

Bitmap narrowed(const Bitmap& b, double factor)
{
    // The product is cut to an integer, hence the extra column. A width of 100 at 0.8 gives 81
    // columns, the last of which maps to source column 100, outside, and reads as empty.
    Bitmap out{static_cast<int>(b.width * factor) + 1, b.height, {}};
    out.ink.assign(static_cast<std::size_t>(out.width * out.height), 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.ink[static_cast<std::size_t>(y * out.width + x)] = b.at(static_cast<int>(x / factor), y);
    return out;
}

kavrin::Box inkBox(const Bitmap& b)
{
    // Starts inside out, so the first ink pixel sets all four edges; right and bottom lie one past
    // the ink.
    kavrin::Box box{b.width, b.height, 0, 0};
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.at(x, y))
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    return box;
}

Bitmap dotFont(char ch)
{
    constexpr int kScale = 8;
    zerlok::sim::RgbImage image(zerlok::sim::kCellWidth * kScale * 2, zerlok::sim::kCellHeight * kScale * 2);
    zerlok::sim::drawText(image, kScale * 2, kScale * 2, std::string(1, ch), kScale, {255, 255, 255});
    Bitmap b{image.width, image.height, {}};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            b.ink.push_back(image.at(x, y)[0] > 128 ? 255 : 0);
    return b;
}

bool plateFace(char ch, Bitmap& b)
{
    const auto text = zerlok::sim::renderText(std::string(1, ch), 120, 0);
    if (!text)
        return false;
    // The margin of 4 pixels on each side leaves room for main() to grow the strokes by 3 at full
    // width.
    b = {text->width + 8, text->height + 8, {}};
    b.ink.assign(static_cast<std::size_t>(b.width * b.height), 0);
    for (int y = 0; y < text->height; ++y)
        for (int x = 0; x < text->width; ++x)
            b.ink[static_cast<std::size_t>((y + 4) * b.width + x + 4)] = text->at(x, y) >= 128 ? 255 : 0;
    return true;
}

void write(std::ofstream& out, char ch, const Bitmap& b)
{
    const kavrin::GlyphCell cell = kavrin::glyphCell(b.ink.data(), b.width, b.height, inkBox(b));
    out << "    {'" << ch << "', {";
    for (std::size_t i = 0; i < cell.size(); ++i)
        out << (i ? "," : "") << static_cast<int>(cell[i]);
    out << "}},\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeGlyphs OUTPUT.cpp\n");
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "// Made by plugins/kavrin/glyphs/MakeGlyphs.cpp at build time.\n"
           "#include \"GlyphTemplates.h\"\n\nnamespace kavrin {\nnamespace {\n\nconst GlyphTemplate kTemplates[] = {\n";
    for (const char* c = kCharacters; *c; ++c) {
        const Bitmap dots = dotFont(*c);
        for (int weight : {-2, 0, 2})
            write(out, *c, weighted(dots, weight));
        Bitmap face;
        if (!plateFace(*c, face)) {
            std::fprintf(stderr, "MakeGlyphs: cannot load %s\n", zerlok::sim::kPlateFontFile);
            return 1;
        }
        // Narrowing comes before weighting, so strokes change by 3 output pixels a side at each
        // width. These 9 shapes and the 3 dot-font ones make 12 entries per character.
        for (double width : {1.0, 0.8, 0.65})
            for (int weight : {-3, 0, 3})
                write(out, *c, weighted(narrowed(face, width), weight));
    }
    out << "};\n\n} // namespace\n\nstd::span<const GlyphTemplate> glyphTemplates()\n{\n    return kTemplates;\n}\n\n"
           "} // namespace kavrin\n";
    // A failed open also ends up here: the stream stays failed and the writes before this did
    // nothing.
    return out ? 0 : 1;
}
