#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FontFace.h"
#include "sim/RgbImage.h"

namespace zerlok::plates {

// The plate forms on the road: the older grey plate (dark characters, city line, hyphen,
// screws), the older red one (light characters) and the white Mercosul plate with its blue band.
enum class PlateForm { Grey, Red, Mercosul };

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// How a plate's lettering is set: its face, squeezed to `condense` of its width (road plates are
// narrow), strokes grown by `embolden` (share of the capital height), `spacing` between
// characters (share of the capital height), `capShare` the capitals' height over the plate's.
struct Lettering {
    const FontFace* face = nullptr;
    double condense = 1;
    double embolden = 0;
    double spacing = 0.12;
    double capShare = 0.48;
};

// Canvas size: 2 pixels per millimetre of a 400 x 130 mm plate.
inline constexpr int kCanvasWidth = 800;
inline constexpr int kCanvasHeight = 260;

// Where a character was drawn: its ink box, in pixels.
struct InkBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// A plate drawn flat at canvas size: its text (7 characters, ABC1234 or ABC1D23), form and
// lettering. Returns the ink boxes of its seven characters.
std::vector<InkBox> drawPlate(sim::RgbImage& canvas, const std::string& text, PlateForm form,
                              const Lettering& lettering);

// `text` set in `lettering` with the top of its capitals at `top`, centred on `centreX`, `fit`
// pixels wide at most (squeezed further to fit), in `ink` over what is there. Returns the ink box
// of each character (a space's is empty).
std::vector<InkBox> drawText(sim::RgbImage& image, const std::string& text, const Lettering& lettering,
                             double capHeight, double centreX, double top, double fit, Rgb ink);

} // namespace zerlok::plates
