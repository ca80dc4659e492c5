/*
 * Draws a flat plate: frame and background first, then the form's decorations, then the
 * characters. Text drawing thickens each glyph, finds one horizontal squeeze for the whole line,
 * and lays the glyphs out from left to right by their ink boxes. Shapes and text reach the image
 * through one blending routine that clips at the edges, and later shapes cover earlier ones, so
 * the order of calls is the layering. The boxes returned for the characters also serve to place
 * the hyphen.
 */
#include "PlateCanvas.h"

#include <algorithm>
#include <cmath>

namespace zerlok::plates {
namespace {

// `g` with its ink grown by `radius` pixels (a square's maximum, row pass then column pass).
Glyph emboldened(const Glyph& g, int radius)
{
    if (radius <= 0)
        return g;
    Glyph wide = g;
    wide.width = g.width + 2 * radius;
    wide.height = g.height + 2 * radius;
    // The box grows outward on all sides, so the original ink keeps its place relative to the pen
    // and baseline.
    wide.left -= radius;
    wide.top += radius;
    // Two passes give the same maximum as a full square with fewer reads: at radius 3, 7 + 7 per
    // pixel in place of 49. This buffer has the new width but still the old height.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(wide.width * g.height), 0);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < wide.width; ++x) {
            std::uint8_t m = 0;
            for (int k = -radius; k <= radius; ++k)
                m = std::max(m, g.at(x - radius + k, y));
            rows[static_cast<std::size_t>(y * wide.width + x)] = m;
        }
    wide.coverage.assign(static_cast<std::size_t>(wide.width * wide.height), 0);
    for (int y = 0; y < wide.height; ++y)
        for (int x = 0; x < wide.width; ++x) {
            std::uint8_t m = 0;
            for (int k = -radius; k <= radius; ++k) {
                // `rows` is a bare vector without the bounds check of Glyph::at(), so rows outside
                // the old height are skipped here.
                const int sy = y - radius + k;
                if (sy >= 0 && sy < g.height)
                    m = std::max(m, rows[static_cast<std::size_t>(sy * wide.width + x)]);
            }
            wide.coverage[static_cast<std::size_t>(y * wide.width + x)] = m;
        }
    return wide;
}

// Bilinear sampling with whole numbers at pixel centres, returning 0 to 1. Neighbours outside the
// glyph read as 0, which softens its border.
double sampleCoverage(const Glyph& g, double u, double v)
{
    // floor, not a plain cast, is needed below zero: u = -0.5 must give x0 = -1 and fx = 0.5,
    // where a cast would give 0 and a negative weight.
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    const double fx = u - x0, fy = v - y0;
    const double top = g.at(x0, y0) * (1 - fx) + g.at(x0 + 1, y0) * fx;
    const double bottom = g.at(x0, y0 + 1) * (1 - fx) + g.at(x0 + 1, y0 + 1) * fx;
    return (top * (1 - fy) + bottom * fy) / 255.0;
}

void blend(sim::RgbImage& image, int x, int y, Rgb ink, double alpha)
{
    // Callers may pass pixels outside the image. `alpha` must not exceed 1, or the mix could leave
    // the byte range.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || alpha <= 0)
        return;
    std::uint8_t* p = image.at(x, y);
    const std::uint8_t c[3] = {ink.r, ink.g, ink.b};
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<std::uint8_t>(std::lround(p[i] * (1 - alpha) + c[i] * alpha));
}

// The right and bottom edges are exclusive, and a rectangle with no extent draws nothing.
void fillRect(sim::RgbImage& image, int x0, int y0, int x1, int y1, Rgb colour)
{
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x)
            blend(image, x, y, colour, 1);
}

void fillDisc(sim::RgbImage& image, double cx, double cy, double r, Rgb colour)
{
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // The edge fades over one pixel: a pixel centre at distance r gets half the colour,
            // one at r - 0.5 all of it, and one at r + 0.5 none.
            blend(image, x, y, colour, std::clamp(r - d + 0.5, 0.0, 1.0));
        }
}

const char* cityLine(const std::string& text)
{
    static const char* cities[] = {"SAO PAULO - SP", "CURITIBA - PR", "RECIFE - PE", "BELEM - PA", "NATAL - RN",
                                   "CAMPINAS - SP", "PELOTAS - RS", "SALVADOR - BA"};
    // Picks by the text, so a plate keeps its city: ABC1234 gives 'B' + '3' = 66 + 51 = 117, and
    // 117 % 8 = 5, CAMPINAS - SP. The text needs at least six characters.
    return cities[static_cast<unsigned char>(text[1] + text[5]) % 8];
}

} // namespace

// `text` must hold at least one character, because size() - 1 is unsigned, and lettering.face must
// be set.
std::vector<InkBox> drawText(sim::RgbImage& image, const std::string& text, const Lettering& lettering,
                             double capHeight, double centreX, double top, double fit, Rgb ink)
{
    const double scale = capHeight / FontFace::kCapHeight;
    const int radius = static_cast<int>(std::lround(lettering.embolden * FontFace::kCapHeight));
    std::vector<Glyph> glyphs;
    double natural = 0;
    for (char c : text) {
        glyphs.push_back(emboldened(lettering.face->glyph(c), c == ' ' ? 0 : radius));
        natural += c == ' ' ? 0.4 * FontFace::kCapHeight * lettering.condense : glyphs.back().width * lettering.condense;
    }
    const double gaps = lettering.spacing * FontFace::kCapHeight * static_cast<double>(text.size() - 1);
    // Shrinks widths and gaps alike but never the height, and never stretches a short text.
    const double squeeze = std::min(1.0, fit / (scale * (natural + gaps)));
    const double sx = scale * lettering.condense * squeeze, gap = scale * lettering.spacing * FontFace::kCapHeight * squeeze;
    // `natural` and `sx` both include condense, so it is divided out once. With scale 0.5,
    // condense 0.8, natural 400, gaps 60 and fit 115, squeeze is 0.5, sx is 0.2, and the width is
    // 100 + 15 = 115.
    const double width = sx * natural / lettering.condense + gap * static_cast<double>(text.size() - 1);
    double pen = centreX - width / 2;
    // Growth raises a capital's top by `radius`, so the baseline drops by as much to keep the ink
    // starting at `top`.
    const double baseline = top + capHeight + radius * scale;
    std::vector<InkBox> boxes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (text[i] == ' ') {
            // The empty box keeps boxes[i] in step with text[i].
            boxes.push_back({pen, top, pen, top});
            pen += 0.4 * FontFace::kCapHeight * sx + gap;
            continue;
        }
        const double y0 = baseline - g.top * scale;
        boxes.push_back({pen, y0, pen + g.width * sx, y0 + g.height * scale});
        // Walks the image pixels and maps each centre back into the glyph, so no holes appear at
        // any scale. The extra pixel at the far edges catches partial coverage.
        for (int y = static_cast<int>(y0); y <= static_cast<int>(y0 + g.height * scale) + 1; ++y)
            for (int x = static_cast<int>(pen); x <= static_cast<int>(pen + g.width * sx) + 1; ++x)
                blend(image, x, y, ink, sampleCoverage(g, (x + 0.5 - pen) / sx - 0.5, (y + 0.5 - y0) / scale - 0.5));
        // Spacing runs from ink edge to ink edge; the glyph's own left offset and advance are not
        // used.
        pen += g.width * sx + gap;
    }
    return boxes;
}

std::vector<InkBox> drawPlate(sim::RgbImage& canvas, const std::string& text, PlateForm form,
                              const Lettering& lettering)
{
    const int w = kCanvasWidth, h = kCanvasHeight;
    canvas = sim::RgbImage(w, h);
    const Rgb background = form == PlateForm::Red ? Rgb{175, 32, 30} : form == PlateForm::Grey ? Rgb{196, 198, 196} : Rgb{246, 246, 244};
    const Rgb ink = form == PlateForm::Red ? Rgb{238, 238, 235} : Rgb{22, 22, 26};
    fillRect(canvas, 0, 0, w, h, Rgb{30, 30, 32}); // the frame
    fillRect(canvas, 7, 7, w - 7, h - 7, background);
    const double cap = lettering.capShare * h;
    // Leaves a tenth of the plate below the capitals: with capShare 0.48, cap is 124.8 and charTop
    // is 260 - 26 - 124.8 = 109.2.
    const double charTop = h - 0.1 * h - cap;
    // The small print shares the plate's face but not its squeeze or thickening.
    Lettering small = lettering;
    small.condense = 1;
    small.embolden = 0;
    small.spacing = 0.1;
    if (form == PlateForm::Mercosul) {
        fillRect(canvas, 7, 7, w - 7, static_cast<int>(0.24 * h), Rgb{24, 52, 150});
        drawText(canvas, "BRASIL", small, 0.09 * h, w / 2.0, 0.075 * h, w, Rgb{245, 245, 245});
        fillRect(canvas, w - 70, 16, w - 22, 46, Rgb{30, 140, 60}); // the flag
        fillDisc(canvas, 48, 31, 14, Rgb{240, 240, 240});            // the bloc's emblem
        return drawText(canvas, text, lettering, cap, w / 2.0, charTop, 0.9 * w, ink);
    }
    drawText(canvas, cityLine(text), small, 0.08 * h, w / 2.0, 0.08 * h, 0.6 * w, ink);
    for (const double x : {0.12 * w, 0.88 * w})
        fillDisc(canvas, x, 0.12 * h, 9, Rgb{110, 110, 105}); // the screws
    // The inserted space makes eight boxes, with the space at index 3.
    std::vector<InkBox> boxes = drawText(canvas, text.substr(0, 3) + " " + text.substr(3), lettering, cap, w / 2.0,
                                         charTop, 0.9 * w, ink);
    // The hyphen in the space between the letters and the digits.
    const InkBox space = boxes[3];
    // The hyphen is centred between the neighbouring characters, since the space's own box has no
    // width, and takes at most 80% of that gap so it touches neither.
    const double middle = (boxes[2].right + boxes[4].left) / 2, dash = std::min(0.3 * cap, 0.8 * (boxes[4].left - boxes[2].right));
    fillRect(canvas, static_cast<int>(middle - dash / 2), static_cast<int>(space.top + 0.45 * cap),
             static_cast<int>(middle + dash / 2), static_cast<int>(space.top + 0.55 * cap), ink);
    // Dropping the space's box leaves seven, matching the indices of the original text.
    boxes.erase(boxes.begin() + 3);
    return boxes;
}

} // namespace zerlok::plates
