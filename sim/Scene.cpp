/*
 * Renders the simulated camera's picture for a given scene state, and tells which plate that
 * picture shows and how high it is. The step number fixes both the vehicle and its place on the
 * road, and hashes of the vehicle and seed choose plate, colour and look, so the reported plate
 * and the drawn one agree without shared state. Painting goes from back to front: background,
 * vehicle with plate, caption, then the half turn. Test patterns 1 to 3 replace the road scene,
 * and then there is no plate.
 */
#include "sim/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "sim/Mix.h"
#include "sim/PixelFont.h"
#include "sim/RealisticPlate.h"

namespace zerlok::sim {
namespace {

constexpr double kHorizon = 0.22; // share of the height above the road

std::int64_t vehicleIndex(const SceneState& s)
{
    return s.step / kStepsPerVehicle;
}

// What makes a vehicle what it is (plate, colour, look): its place in the sequence and the
// camera's seed, which gives each camera of a site a sequence of its own.
std::uint64_t vehicleKey(const SceneState& s)
{
    // The shift keeps index and seed in separate bits while the index is below 2^40, so vehicle 5
    // of seed 1 cannot share a key with a vehicle of seed 2.
    return static_cast<std::uint64_t>(vehicleIndex(s)) + (std::uint64_t{s.seed} << 40);
}

bool showsRoad(const SceneState& s)
{
    // Pattern 0 and values above 3 all show the road.
    return s.testPattern < 1 || s.testPattern > 3;
}

// Fills columns x0 to x1 - 1 and rows y0 to y1 - 1. Clipping lets callers pass shapes that hang
// over the edge, and a rectangle left empty or reversed draws nothing.
void fillRect(RgbImage& img, int x0, int y0, int x1, int y1, Colour c)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img.width);
    y1 = std::min(y1, img.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* p = img.at(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
}

// Road geometry: at depth t (0 at the horizon, 1 at the bottom row) the road's half width.
double roadHalfWidth(double t, int width)
{
    // From 4 % of the width at the horizon to 60 % at the bottom, where the road is wider than the
    // picture and fillRect clips it.
    return width * (0.04 + 0.56 * t);
}

int rowAt(double t, int height)
{
    // At height 1000 the horizon is row 220, and t = 1 gives the row just past the last.
    return static_cast<int>(height * (kHorizon + (1 - kHorizon) * t));
}

void drawBackground(RgbImage& img, const SceneState& s)
{
    const int horizon = rowAt(0, img.height);
    for (int y = 0; y < horizon; ++y) {
        // The sky brightens downwards from 150 to just under 210; max avoids dividing by zero in a
        // very low picture.
        const auto shade = static_cast<std::uint8_t>(150 + 60 * y / std::max(horizon, 1));
        fillRect(img, 0, y, img.width, y + 1, {static_cast<std::uint8_t>(shade - 40), static_cast<std::uint8_t>(shade - 15), shade});
    }
    const double offset = static_cast<double>(s.step) * 0.35; // dashes move towards the camera
    for (int y = horizon; y < img.height; ++y) {
        const double t = static_cast<double>(y - horizon) / (img.height - horizon);
        const int cx = img.width / 2;
        const int hw = static_cast<int>(roadHalfWidth(t, img.width));
        fillRect(img, 0, y, img.width, y + 1, {70, 110, 55});
        fillRect(img, cx - hw, y, cx + hw, y + 1, {92, 92, 98});
        // Lines thicken towards the camera: at width 1000 from 1 pixel at the horizon to 9 at the
        // bottom.
        const int line = std::max(1, static_cast<int>(img.width * 0.008 * (0.2 + t)));
        fillRect(img, cx - hw, y, cx - hw + line, y + 1, {235, 235, 235});
        fillRect(img, cx + hw - line, y, cx + hw, y + 1, {235, 235, 235});
        // Depth falls from 12.5 at the horizon to about 0.93 at the bottom, so equal dashes look
        // shorter far away. A growing offset moves each dash to a smaller depth, hence downwards.
        // The 0.35 per step is well below half the period of 2, so the motion does not seem to run
        // backwards.
        const double depth = 1.0 / (t + 0.08);
        if (std::fmod(depth + offset, 2.0) < 1.0)
            fillRect(img, cx - line / 2, y, cx - line / 2 + line, y + 1, {240, 220, 90});
    }
}

Colour bodyColour(std::uint64_t vehicle)
{
    static constexpr std::array<Colour, 6> palette{{
        {180, 30, 30}, {220, 220, 225}, {30, 60, 150}, {40, 40, 45}, {150, 150, 160}, {200, 160, 40},
    }};
    // Hashes a different number than plateAt does, so the colour is not tied to the plate's
    // letters.
    return palette[mix(vehicle * 3 + 1) % palette.size()];
}

// Where the vehicle stands at a step: its centre, the row its wheels stand on and its width.
struct VehiclePlace {
    int cx;
    int bottom;
    int width;
};

VehiclePlace vehiclePlace(const SceneState& s, int width, int height)
{
    const double p = static_cast<double>(s.step % kStepsPerVehicle) / kStepsPerVehicle;
    // Halfway through its steps p is 0.5 and t is 0.27. At width 1000 the road's half width is
    // then 191, so the car is 152 wide and centred at column 595. It fills 0.1 to 0.9 of the right
    // half of the road at every depth.
    const double t = 0.05 + 0.88 * p * p; // approaches faster as it comes closer
    const double hw = roadHalfWidth(t, width);
    return {width / 2 + static_cast<int>(hw * 0.5), rowAt(t, height), static_cast<int>(hw * 0.8)};
}

int pixelFontScale(int carWidth)
{
    // Shares 42 % of the car's width among 44 font pixels: a car 400 wide gives 168 / 44 = 3.
    // Below 210 the scale stays at 1, so the plate of a distant car takes up more than its share.
    return std::max(1, carWidth * 42 / 100 / (7 * kCellWidth + 2));
}

int simplePlateHeight(int carWidth)
{
    // Must match the height drawSimplePlate uses: 7 glyph rows plus 2 of padding above and below,
    // without the frame.
    return (kGlyphHeight + 4) * pixelFontScale(carWidth);
}

// The realistic plate is as wide as the built-in one, with a real plate's proportions.
double realisticPlateHeight(int carWidth)
{
    return carWidth * 0.42 / kPlateAspect;
}

void drawSimplePlate(RgbImage& img, int cx, int bottom, int carWidth, const PlateReading& plate)
{
    const int scale = pixelFontScale(carWidth);
    const int pad = 2 * scale;
    const int w = textWidth(plate.text, scale) + 2 * pad;
    const int h = kGlyphHeight * scale + 2 * pad;
    const int x0 = cx - w / 2;
    // The gap of a twelfth of the car's width is also used for the realistic plate, so both kinds
    // sit at the same height above the wheels' row.
    const int y0 = bottom - h - carWidth / 12;
    const Colour background = plate.colour == 1 ? Colour{200, 25, 25} : Colour{245, 245, 245};
    const Colour ink = plate.colour == 1 ? Colour{255, 255, 255} : Colour{10, 10, 10};
    fillRect(img, x0 - scale, y0 - scale, x0 + w + scale, y0 + h + scale, {20, 20, 20});
    fillRect(img, x0, y0, x0 + w, y0 + h, background);
    drawText(img, x0 + pad, y0 + pad, plate.text, scale, ink);
}

// The realistic plate with the vehicle's look; night falls on the scene before the flash lights
// the plate, and the lens and the sensor act on the whole picture after.
void drawRealisticPlate(RgbImage& img, const SceneState& s, const VehiclePlace& place)
{
    // Depends on the vehicle and not on the step, so the look stays the same while the car
    // approaches.
    const std::uint64_t seed = mix(vehicleKey(s) * 7 + 3);
    const PlateLook look = plateLook(seed);
    if (look.night)
        darkenForNight(img);
    const double h = realisticPlateHeight(place.width);
    const PlateReading plate = plateAt(s);
    // Without the font the scene still gets a plate, in the built-in font and with its daylight
    // colours even at night.
    if (!drawRealisticPlate(img, place.cx, place.bottom - place.width / 12 - h / 2, h, plate, look))
        drawSimplePlate(img, place.cx, place.bottom, place.width, plate);
    // This seed includes the step, so the noise differs from one step to the next.
    applySensor(img, look, mix(static_cast<std::uint64_t>(s.step) + (std::uint64_t{s.seed} << 40)));
}

void drawVehicle(RgbImage& img, const SceneState& s)
{
    const VehiclePlace place = vehiclePlace(s, img.width, img.height);
    const int bottom = place.bottom;
    const int cx = place.cx;
    const int w = place.width;
    const int h = w * 3 / 4;
    const int x0 = cx - w / 2;
    const int top = bottom - h;
    // Parts are painted over one another and measured as fractions of the car's width and height,
    // so their order matters: the windscreen must follow the roof, and the plate comes last.
    const Colour body = bodyColour(vehicleKey(s));
    fillRect(img, x0 + w / 12, bottom - h / 10, x0 + w / 4, bottom + h / 14, {15, 15, 15});        // wheels
    fillRect(img, x0 + w * 3 / 4, bottom - h / 10, x0 + w * 11 / 12, bottom + h / 14, {15, 15, 15});
    fillRect(img, x0, top + h / 5, x0 + w, bottom, body);                                          // body
    // The extra row overlaps the body, so no gap shows between the two.
    fillRect(img, x0 + w / 8, top, x0 + w * 7 / 8, top + h / 5 + 1, body);                         // roof
    fillRect(img, x0 + w / 6, top + h / 12, x0 + w * 5 / 6, top + h * 2 / 5, {60, 75, 95});        // windscreen
    fillRect(img, x0 + w / 20, top + h / 2, x0 + w / 5, top + h * 3 / 5, {255, 250, 210});         // headlights
    fillRect(img, x0 + w * 4 / 5, top + h / 2, x0 + w * 19 / 20, top + h * 3 / 5, {255, 250, 210});
    if (s.realisticPlates)
        drawRealisticPlate(img, s, place);
    else
        drawSimplePlate(img, cx, bottom, w, plateAt(s));
}

void drawCaption(RgbImage& img, const SceneState& s)
{
    const int scale = std::max(1, img.width / 376);
    // The time comes from the step, not from a clock, so a state gives the same caption again.
    // 3,723,450 ms reads 01:02:03.45, and the hours wrap after 24.
    const long long ms = s.step * kStepMs;
    char text[48];
    std::snprintf(text, sizeof text, "ZERLOK SIM %02lld:%02lld:%02lld.%02lld", ms / 3'600'000 % 24, ms / 60'000 % 60,
                  ms / 1000 % 60, ms / 10 % 100);
    drawText(img, 4 * scale, 4 * scale, text, scale, {255, 255, 255});
}

void drawTestPattern(RgbImage& img, std::uint8_t pattern)
{
    static constexpr std::array<Colour, 8> bars{{
        {255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0}, {255, 0, 255}, {255, 0, 0}, {0, 0, 255}, {0, 0, 0},
    }};
    // At least 2, because pattern 3 divides by half of it.
    const int period = std::max(img.width / 16, 2);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            Colour c;
            if (pattern == 1) {
                c = bars[static_cast<std::size_t>(x * 8 / img.width)];
            } else if (pattern == 2) {
                // Eight grey bands from top to bottom: band 0 is 255, band 1 is 255 - 36 = 219,
                // band 7 is 0.
                const auto v = static_cast<std::uint8_t>(255 - 255 * (y * 8 / img.height) / 7);
                c = {v, v, v};
            } else {
                // Diagonal stripes, since x + y is constant along a diagonal; at width 752 each is
                // 23 pixels wide.
                const auto v = static_cast<std::uint8_t>(((x + y) / (period / 2)) % 2 ? 255 : 0);
                c = {v, v, v};
            }
            std::uint8_t* px = img.at(x, y);
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
        }
}

void rotateHalfTurn(RgbImage& img)
{
    const std::size_t n = img.pixels.size() / 3;
    // Swapping pixel i with pixel n - 1 - i reverses rows and columns at once. Whole triplets are
    // swapped to keep the order of the channels, and with an odd count the middle pixel stays put.
    for (std::size_t i = 0; i < n / 2; ++i)
        std::swap_ranges(img.pixels.begin() + static_cast<std::ptrdiff_t>(i * 3),
                         img.pixels.begin() + static_cast<std::ptrdiff_t>(i * 3 + 3),
                         img.pixels.begin() + static_cast<std::ptrdiff_t>((n - 1 - i) * 3));
}

} // namespace

PlateReading plateAt(const SceneState& state)
{
    if (!showsRoad(state))
        return {};
    const std::uint64_t vehicle = vehicleKey(state);
    std::uint64_t h = mix(vehicle);
    PlateReading plate;
    // The hash is used up like a number in mixed bases, each character dividing away what it took.
    // With h = 731 the letters are D, C, B and h ends at 0.
    for (int i = 0; i < 3; ++i, h /= 26)
        plate.text += static_cast<char>('A' + h % 26);
    // A hash of its own picks the newer form for about half the vehicles. Only realistic plates
    // use it, so one vehicle may read differently in the two styles.
    const bool newer = state.realisticPlates && mix(vehicle ^ 0x5A5A) % 2 == 0;
    for (int i = 0; i < 4; ++i) {
        const bool letter = newer && i == 1; // ABC1D23
        plate.text += static_cast<char>(letter ? 'A' + h % 26 : '0' + h % 10);
        h /= letter ? 26 : 10;
    }
    // What is left of the hash makes about one plate in five red.
    plate.colour = h % 5 == 0 ? 1 : 0;
    // Runs from 1 to 100000 and then starts again; the seed plays no part.
    plate.count = static_cast<int>(vehicleIndex(state) % 100000) + 1;
    return plate;
}

int plateHeight(const SceneState& state, int width, int height)
{
    if (!showsRoad(state))
        return 0;
    // Pass the same width and height as to renderScene, or the result will not fit the picture. It
    // is the plate's height before any turn or perspective.
    const int carWidth = vehiclePlace(state, width, height).width;
    return state.realisticPlates ? static_cast<int>(std::lround(realisticPlateHeight(carWidth)))
                                 : simplePlateHeight(carWidth);
}

RgbImage renderScene(const SceneState& state, int width, int height)
{
    RgbImage img(width, height);
    if (showsRoad(state)) {
        drawBackground(img, state);
        drawVehicle(img, state);
        // The caption follows the vehicle so that night, blur and noise leave it readable.
        drawCaption(img, state);
    } else {
        drawTestPattern(img, state.testPattern);
    }
    // Turned last, so the caption and the test patterns are turned as well.
    if (state.rotated)
        rotateHalfTurn(img);
    return img;
}

} // namespace zerlok::sim
