/*
 * Paints one licence plate into a picture and gives the picture the marks of a camera. The plate
 * is first laid out on a canvas of fixed size, and each picture sample is then mapped back onto
 * that canvas to fetch its colour. The steps share only the picture and a PlateLook, which is
 * derived from a seed. The order is darkenForNight, drawRealisticPlate, applySensor: dimming later
 * would darken the flash-lit plate too, and blur or noise applied earlier would miss the plate.
 */
#include "sim/RealisticPlate.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sim/FontText.h"
#include "sim/GaussianKernel.h"

namespace zerlok::sim {
namespace {

constexpr int kCanvasHeight = 200;       // the plate as drawn before it is fitted into the picture
constexpr double kCapHeight = 0.52;      // capital letters over plate height
constexpr double kDejaVuCapHeight = 0.729; // DejaVu's capital height over its em
constexpr double kFrame = 0.05;          // frame width over plate height
constexpr double kNightLevel = 0.22;     // scene brightness at night
constexpr double kFlashLevel = 0.85;     // plate brightness under the flash at night

struct Rgb {
    double r, g, b;
};

// The plate face: where the text lies on it and its colours.
struct PlateFace {
    TextCoverage text;
    double textLeft = 0, textTop = 0, squeeze = 1; // text x = (u - textLeft) / squeeze
    Rgb background, ink, frame;
    double canvasWidth = kCanvasHeight * kPlateAspect;

    // Colour at canvas point (u, v). The frame test comes first, so the outer 10 units (0.05 *
    // 200) are frame even where text would reach. Inside it, text coverage mixes ink over
    // background: 0 leaves the background, 255 gives full ink, and points beyond the text count as
    // 0.
    Rgb colourAt(double u, double v) const
    {
        const double edge = kFrame * kCanvasHeight;
        if (u < edge || v < edge || u >= canvasWidth - edge || v >= kCanvasHeight - edge)
            return frame;
        const int tx = static_cast<int>((u - textLeft) / squeeze);
        const int ty = static_cast<int>(v - textTop);
        const double c = tx >= 0 && ty >= 0 && tx < text.width && ty < text.height ? text.at(tx, ty) / 255.0 : 0;
        return {background.r + (ink.r - background.r) * c, background.g + (ink.g - background.g) * c,
                background.b + (ink.b - background.b) * c};
    }
};

// The older plates show a hyphen between the letters and the digits.
std::string printedText(const std::string& plate)
{
    // The fifth character decides: ABC1234 has a digit there and becomes ABC-1234, while ABC1D23
    // stays as it is. The length test must come first, as it guards plate[4].
    const bool older = plate.size() == 7 && plate[4] >= '0' && plate[4] <= '9';
    return older ? plate.substr(0, 3) + "-" + plate.substr(3) : plate;
}

std::optional<PlateFace> plateFace(const PlateReading& plate, bool night)
{
    // Turns the wanted capital height into an em size: 0.52 * 200 / 0.729 gives 142.
    const int pixelSize = static_cast<int>(kCapHeight * kCanvasHeight / kDejaVuCapHeight);
    std::optional<TextCoverage> text = renderText(printedText(plate.text), pixelSize, pixelSize / 14);
    if (!text)
        return std::nullopt;
    PlateFace face;
    const double level = night ? kFlashLevel : 1.0;
    const bool red = plate.colour == 1;
    // The ground and white ink scale with the flash (white ground drops from 240 to 204), while
    // dark ink and the frame stay the same by day and night.
    face.background = red ? Rgb{200 * level, 25 * level, 25 * level} : Rgb{240 * level, 240 * level, 235 * level};
    face.ink = red ? Rgb{250 * level, 250 * level, 250 * level} : Rgb{20, 20, 25};
    face.frame = {30, 30, 30};
    // Text wider than 86 % of the canvas (about 529 units) is narrowed to fit, and narrower text
    // is never stretched. A text 600 wide gets a squeeze of about 0.88.
    face.squeeze = std::min(1.0, 0.86 * face.canvasWidth / text->width);
    face.textLeft = (face.canvasWidth - text->width * face.squeeze) / 2;
    // Centres the capitals rather than the text bitmap: their top edge lands on canvas row (200 -
    // 104) / 2 = 48, whatever room the bitmap has above them.
    const double capTop = text->baseline - kDejaVuCapHeight * pixelSize;
    face.textTop = (kCanvasHeight - kCapHeight * kCanvasHeight) / 2 - capTop;
    // Moved last, because the lines above still read the text's width and baseline.
    face.text = std::move(*text);
    return face;
}

// Where a picture point falls on the plate canvas, if it does.
struct Placement {
    double cx, cy, height, cosA, sinA, perspective, canvasWidth;

    std::optional<std::pair<double, double>> canvasAt(double x, double y) const
    {
        // Undoes the plate's turn: the offset from the centre is split into parts along and across
        // the plate. As y grows downwards, a positive angle lowers the right end.
        const double dx = x - cx, dy = y - cy;
        const double along = dx * cosA + dy * sinA;
        const double across = -dx * sinA + dy * cosA;
        const double u = along / (height * kPlateAspect) + 0.5;
        // The height varies linearly along the plate: a perspective of 0.1 makes the left end 0.9
        // and the right end 1.1 times `height`, with the centre unchanged.
        const double localHeight = height * (1 + perspective * (u - 0.5) * 2);
        const double v = across / localHeight + 0.5;
        if (u < 0 || u >= 1 || v < 0 || v >= 1)
            return std::nullopt;
        return std::pair{u * canvasWidth, v * kCanvasHeight};
    }
};

// One pass of a separable blur along the rows (`horizontal`) or the columns of a plane.
void blurLines(std::vector<double>& plane, int width, int height, const std::vector<double>& kernel, bool horizontal)
{
    // The loop reads 2 * radius + 1 weights, so the kernel must have an odd length.
    const int radius = static_cast<int>(kernel.size() / 2);
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    // Results wait in a separate line, since writing them straight back would feed blurred values
    // into the next sums.
    std::vector<double> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        const auto index = [&](int i) { return static_cast<std::size_t>(horizontal ? l * width + i : i * width + l); };
        for (int i = 0; i < length; ++i) {
            double sum = 0;
            // Beyond either end the edge pixel is repeated, so the borders do not darken.
            for (int k = -radius; k <= radius; ++k)
                sum += kernel[static_cast<std::size_t>(k + radius)] * plane[index(std::clamp(i + k, 0, length - 1))];
            line[static_cast<std::size_t>(i)] = sum;
        }
        for (int i = 0; i < length; ++i)
            plane[index(i)] = line[static_cast<std::size_t>(i)];
    }
}

void blur(RgbImage& image, double sigma)
{
    const std::vector<double> kernel = gaussianKernel(sigma);
    // One channel at a time is held in doubles, so the row and column passes round only once, at
    // the end.
    std::vector<double> plane(static_cast<std::size_t>(image.width) * image.height);
    for (int channel = 0; channel < 3; ++channel) {
        for (std::size_t i = 0; i < plane.size(); ++i)
            plane[i] = image.pixels[i * 3 + channel];
        blurLines(plane, image.width, image.height, kernel, true);
        blurLines(plane, image.width, image.height, kernel, false);
        for (std::size_t i = 0; i < plane.size(); ++i)
            image.pixels[i * 3 + channel] = static_cast<std::uint8_t>(std::clamp(std::lround(plane[i]), 0L, 255L));
    }
}

} // namespace

PlateLook plateLook(std::uint64_t seed)
{
    // Each draw advances the generator, so reordering or inserting draws changes the look that
    // every seed gives.
    std::mt19937_64 random(seed);
    const auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    PlateLook look;
    look.angle = uniform(-8, 8);
    look.perspective = uniform(-0.15, 0.15);
    look.blur = uniform(0, 1.2);
    look.noise = uniform(2, 8);
    look.night = uniform(0, 1) < 0.35;
    return look;
}

bool drawRealisticPlate(RgbImage& image, double cx, double cy, double height, const PlateReading& plate,
                        const PlateLook& look)
{
    const std::optional<PlateFace> face = plateFace(plate, look.night);
    if (!face)
        return false;
    const double a = look.angle * std::numbers::pi / 180;
    const Placement place{cx, cy, height, std::cos(a), std::sin(a), look.perspective, face->canvasWidth};
    // Half the side of the square that is scanned. At height 100 it is about 285, while a plate's
    // corner lies under 170 from the centre, so no turn or perspective from plateLook cuts it off.
    const double reach = height * kPlateAspect * 0.6 + height;
    constexpr int kSub = 3; // samples per pixel side
    for (int y = std::max(0, static_cast<int>(cy - reach)); y < std::min(image.height, static_cast<int>(cy + reach)); ++y)
        for (int x = std::max(0, static_cast<int>(cx - reach)); x < std::min(image.width, static_cast<int>(cx + reach));
             ++x) {
            Rgb sum{0, 0, 0};
            int inside = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx)
                    if (const auto at = place.canvasAt(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub)) {
                        const Rgb c = face->colourAt(at->first, at->second);
                        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                        ++inside;
                    }
            // Pixels without a sample on the plate keep their exact value, and the divisions below
            // need at least one.
            if (inside == 0)
                continue;
            std::uint8_t* p = image.at(x, y);
            // The colour is averaged over the inside samples alone, and their share sets the
            // blend: 3 of 9 inside gives one third plate and two thirds scene. Both weights add up
            // to 1, so the result stays within 0 to 255.
            const double cover = static_cast<double>(inside) / (kSub * kSub);
            const double r = sum.r / inside, g = sum.g / inside, b = sum.b / inside;
            p[0] = static_cast<std::uint8_t>(std::lround(p[0] * (1 - cover) + r * cover));
            p[1] = static_cast<std::uint8_t>(std::lround(p[1] * (1 - cover) + g * cover));
            p[2] = static_cast<std::uint8_t>(std::lround(p[2] * (1 - cover) + b * cover));
        }
    return true;
}

void darkenForNight(RgbImage& image)
{
    for (std::uint8_t& p : image.pixels)
        p = static_cast<std::uint8_t>(p * kNightLevel);
}

void applySensor(RgbImage& image, const PlateLook& look, std::uint64_t seed)
{
    // A sigma this small would hardly change the picture, so the costly passes are skipped.
    if (look.blur > 0.3)
        blur(image, look.blur);
    std::mt19937_64 random(seed);
    // The sigma must be above zero, as std::normal_distribution requires; plateLook gives 2 to 8.
    std::normal_distribution<double> noise(0, look.noise);
    for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
        // One value serves all three channels, so the noise changes brightness and, short of
        // clamping, not hue. It comes after the blur, which would otherwise smooth it away.
        const double n = noise(random);
        for (std::size_t c = 0; c < 3; ++c)
            image.pixels[i + c] = static_cast<std::uint8_t>(std::clamp(std::lround(image.pixels[i + c] + n), 0L, 255L));
    }
}

} // namespace zerlok::sim
