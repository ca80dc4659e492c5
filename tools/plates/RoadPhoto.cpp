/*
 * Paints a synthetic road photo from a recipe and returns it as JPEG bytes. The steps run in a
 * fixed order: background, car, dimming at night, then the plate, which is drawn flat on its own
 * canvas, dirtied or covered there and warped into the picture, and last the camera's blur and
 * noise. One random engine, seeded from the recipe, passes through these steps, so adding,
 * dropping or reordering a draw changes what the later ones paint for the same seed. Measures on
 * the car are multiples of the plate's size, so the two scale together.
 */
#include "RoadPhoto.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "sim/GaussianKernel.h"
#include "sim/JpegEncoder.h"

namespace zerlok::plates {
namespace {

// Width over height, about 3.08, the same ratio as the 800 x 260 canvas, so a plate without
// perspective is not stretched.
constexpr double kPlateAspect = 400.0 / 130.0;

using Random = std::mt19937_64;

double uniform(Random& random, double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random);
}

// Fractions are dropped, so bounds of 90 and 200 give levels from 90 to 199. Both bounds must fit
// a byte.
Rgb randomColour(Random& random, int low, int high)
{
    const auto c = [&] { return static_cast<std::uint8_t>(uniform(random, low, high)); };
    // Braces evaluate from left to right, which fixes the order of the three draws as red, green,
    // blue; the arguments of an ordinary call have no such order.
    return {c(), c(), c()};
}

// Paints the box with its right and bottom edges left out, clipped to the image. Coordinates are
// cut to whole pixels: x from -5 to 10.7 paints columns 0 to 9, and a box wholly outside paints
// nothing.
void fill(sim::RgbImage& image, double x0, double y0, double x1, double y1, Rgb colour)
{
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(image.height, static_cast<int>(y1)); ++y)
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min(image.width, static_cast<int>(x1)); ++x) {
            std::uint8_t* p = image.at(x, y);
            p[0] = colour.r, p[1] = colour.g, p[2] = colour.b;
        }
}

// The ground, a wall or sky above it, and now and then a building's rows of windows.
void drawBackground(sim::RgbImage& image, const PhotoRecipe& recipe, Random& random)
{
    // Without a car the wall fills the whole picture, and no number is drawn for the horizon.
    const double horizon = recipe.noCar ? image.height : image.height * uniform(random, 0.3, 0.5);
    const Rgb above = randomColour(random, 90, 200);
    fill(image, 0, 0, image.width, horizon, above);
    const Rgb road = randomColour(random, 70, 110);
    // The road is a neutral grey taken from the red level; the other two levels are drawn but not
    // used.
    fill(image, 0, horizon, image.width, image.height, Rgb{road.r, road.r, road.r});
    if (!recipe.building)
        return;
    // Windows: dark panes in light frames, in rows and columns of even pitch.
    const double size = uniform(random, 0.35, 1.3) * (recipe.plate ? recipe.plateHeight : uniform(random, 14, 60));
    // The pitches are over 1.3 times a window's width and 1.4 times its height, so neighbouring
    // panes stay apart. They also drive the loops below, which need them above zero, and so a
    // plate height above zero when the recipe has a plate.
    const double aspect = uniform(random, 0.5, 1.6), pitchX = size * aspect * uniform(random, 1.3, 2.4);
    const double pitchY = size * uniform(random, 1.4, 2.5);
    const Rgb pane = randomColour(random, 10, 70), frame = randomColour(random, 150, 240);
    // Drawn once, before the rows, so that the windows stand in straight columns.
    const double firstX = uniform(random, 0, pitchX);
    for (double y = uniform(random, 0, pitchY); y + size < horizon; y += pitchY)
        for (double x = firstX; x + size * aspect < image.width; x += pitchX) {
            // The frame is painted 2 pixels larger on each side and the pane then covers its
            // middle, so the order of these two matters.
            fill(image, x - 2, y - 2, x + size * aspect + 2, y + size + 2, frame);
            fill(image, x, y, x + size * aspect, y + size, pane);
            if (size > 25) // a window bar
                fill(image, x + size * aspect / 2 - 1, y, x + size * aspect / 2 + 1, y + size, frame);
        }
}

// `count` must be the length of `words`, as a bare array does not carry it.
std::string randomWords(Random& random, const char* const* words, int count)
{
    return words[std::uniform_int_distribution<int>(0, count - 1)(random)];
}

// A car's lettering or sticker that the benchmark never shows: one of `words`, or as often a string
// of letters and digits with a space, never one set as a plate is (three letters, four characters).
std::string otherWords(Random& random, const std::vector<std::string>& words)
{
    // The range is twice the list's length and the upper half means a made-up string: with 17
    // words, 0 to 16 pick a word and 17 to 33 do not. The list must not be empty.
    const auto pick = std::uniform_int_distribution<std::size_t>(0, 2 * words.size() - 1)(random);
    if (pick < words.size())
        return words[pick];
    const auto length = std::uniform_int_distribution<std::size_t>(2, 9)(random);
    // The space goes after this many characters; a value equal to the length stands for no space.
    const auto space = std::uniform_int_distribution<std::size_t>(1, length)(random);
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        const bool digit = uniform(random, 0, 1) < 0.45;
        text += digit ? static_cast<char>('0' + random() % 10) : static_cast<char>('A' + random() % 26);
    }
    // Seven characters in a row would have a plate's length, so they are not returned unbroken:
    // with length and `space` both 7, `at` becomes 6 and the space goes before the last character.
    if (space == length && length != 7)
        return text;
    const std::size_t at = std::min(space, length - 1);
    return text.substr(0, at) + ' ' + text.substr(at);
}

// These two lists share no entry with the ones inside drawCar. Their lengths set the range of the
// draw in otherWords, so a new entry changes the photos of recipes that use them.
const std::vector<std::string> kOtherModels{"PALIO", "FOX 1.6", "KA SE", "ARGO", "MOBI", "POLO TSI", "TORO", "S10 LTZ", "ETIOS XS",
                                            "CRONOS", "TRACKER", "SPIN LT", "FIESTA", "PRISMA", "VOYAGE", "SAVEIRO", "KICKS"};
const std::vector<std::string> kOtherStickers{"TAXI 24H", "AUTO ESCOLA", "DISK 0800", "LOCADORA", "FRETE", "SOS 24H", "MOTO TAXI",
                                              "CEP 70040", "BEBE A BORDO", "VENDE-SE", "TEL 3344 5566", "GUINCHO 24H", "LAVA JATO"};

// The car's back: body, rear window, lights, bumper, its lettering and a sticker.
void drawCar(sim::RgbImage& image, const PhotoRecipe& recipe, double cx, double cy, Random& random)
{
    // The plate's width and height before any turn or foreshortening; the car itself is drawn
    // square to the picture.
    const double pw = recipe.plateHeight * kPlateAspect, ph = recipe.plateHeight;
    const double left = cx - pw * uniform(random, 2.0, 2.6), right = cx + pw * uniform(random, 2.0, 2.6);
    const double top = cy - ph * uniform(random, 5.5, 7.5), bottom = cy + ph * uniform(random, 1.6, 2.4);
    const Rgb body = randomColour(random, 20, 235);
    fill(image, left, top, right, bottom, body);
    fill(image, left + pw * 0.4, top + ph * 0.4, right - pw * 0.4, top + ph * 2.6, randomColour(random, 15, 60));
    const Rgb light{static_cast<std::uint8_t>(uniform(random, 150, 230)), 30, 30};
    fill(image, left + pw * 0.1, cy - ph * 2.4, left + pw * 0.9, cy - ph * 1.3, light);
    fill(image, right - pw * 0.9, cy - ph * 2.4, right - pw * 0.1, cy - ph * 1.3, light);
    // The bumper begins 0.8 plate heights below the plate's centre, while an unturned plate
    // without perspective ends at 0.5, so it hangs on the body above it.
    fill(image, left, cy + ph * 0.8, right, bottom, randomColour(random, 20, 60)); // bumper
    // The car's words keep the plate's typeface but not its squeezing or thickened strokes.
    Lettering chrome = recipe.lettering;
    chrome.condense = 1;
    chrome.embolden = 0;
    chrome.spacing = 0.15;
    if (recipe.carText) {
        static const char* const models[] = {"COROLLA", "ONIX 1.0", "HB20", "FLEX", "GOL", "SANDERO", "KWID", "CIVIC EXL", "UNO WAY"};
        // The capitals start at least 1.2 plate heights above the plate's centre and are at most
        // 0.55 high, so they end 0.65 above it, clear of a level plate's top edge at 0.5.
        const double cap = ph * uniform(random, 0.25, 0.55);
        // (The words are drawn within the call, as its other random figures are, in the order the
        // compiler takes a call's arguments: the photos stay the same as they have been.)
        drawText(image, recipe.otherWords ? otherWords(random, kOtherModels) : randomWords(random, models, 9), chrome, cap,
                 cx + pw * uniform(random, -1.2, 1.2), cy - ph * uniform(random, 1.2, 1.8), pw * 1.6, Rgb{225, 225, 230});
    }
    if (recipe.sticker) {
        static const char* const stickers[] = {"UBER 24H", "99 TAXI", "ALARME", "PCD", "0800 7701", "DISK 24H",
                                               "ESCOLA", "CUIDADO", "APP 99POP", "PLACA 24H"};
        // The paper is 6.4 capital heights wide and the text is held to 6, which leaves a margin
        // at both ends. At the lowest the paper ends 2.9 plate heights below the roof, and the
        // roof is at least 5.5 above the plate's centre, so the sticker does not reach the plate.
        const double cap = ph * uniform(random, 0.3, 0.6);
        const double sx = cx + pw * uniform(random, -1.5, 1.5), sy = top + ph * uniform(random, 0.8, 2.0);
        const Rgb paper = randomColour(random, 180, 255);
        fill(image, sx - cap * 3.2, sy - cap * 0.5, sx + cap * 3.2, sy + cap * 1.5, paper);
        drawText(image, recipe.otherWords ? otherWords(random, kOtherStickers) : randomWords(random, stickers, 10), chrome, cap, sx,
                 sy, cap * 6, randomColour(random, 0, 60));
    }
}

// Mud on the plate face: brown spots, none as large as a character's stroke is long.
void addDirt(sim::RgbImage& canvas, Random& random)
{
    for (int i = 0; i < 14; ++i) {
        const double x = uniform(random, 0, kCanvasWidth), y = uniform(random, 0, kCanvasHeight);
        // In canvas pixels, where 2 make a millimetre: spots of 1.5 to 6 mm radius.
        const double r = uniform(random, 3, 12);
        const double a = uniform(random, 0.3, 0.6);
        // Walks the square around the spot, and the distance test keeps the disc. The mud is
        // blended in, so the characters show through, and overlapping spots grow darker or browner
        // together.
        for (int py = static_cast<int>(y - r); py <= static_cast<int>(y + r); ++py)
            for (int px = static_cast<int>(x - r); px <= static_cast<int>(x + r); ++px)
                if (px >= 0 && py >= 0 && px < canvas.width && py < canvas.height && std::hypot(px - x, py - y) <= r) {
                    std::uint8_t* p = canvas.at(px, py);
                    const double mud[3] = {95, 75, 50};
                    for (int c = 0; c < 3; ++c)
                        p[c] = static_cast<std::uint8_t>(p[c] * (1 - a) + mud[c] * a);
                }
    }
}

// A blob over half a character or more: a dark smear that joins its ink or a light patch that cuts it.
void coverCharacter(sim::RgbImage& canvas, const InkBox& box, Random& random)
{
    // The blob is sized from the character's ink box: 0.9 to 1.6 times its width and 0.6 to 1
    // times its height. On a box 80 pixels wide that is 72 to 128 pixels, so it can spill onto a
    // neighbour.
    const double w = box.right - box.left, h = box.bottom - box.top;
    const double cx = box.left + w * uniform(random, 0.2, 0.8), cy = box.top + h * uniform(random, 0.25, 0.75);
    const double rx = w * uniform(random, 0.45, 0.8), ry = h * uniform(random, 0.3, 0.5);
    const bool dark = uniform(random, 0, 1) < 0.5;
    const Rgb c = dark ? Rgb{40, 32, 25} : Rgb{225, 225, 215};
    for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y)
        for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
            // Inside the ellipse this sum is at most 1. The paint is opaque, unlike the mud.
            const double d = std::pow((x - cx) / rx, 2) + std::pow((y - cy) / ry, 2);
            if (x >= 0 && y >= 0 && x < canvas.width && y < canvas.height && d <= 1) {
                std::uint8_t* p = canvas.at(x, y);
                p[0] = c.r, p[1] = c.g, p[2] = c.b;
            }
        }
}

// Shrinks by averaging blocks of `factor` x `factor` pixels. Columns and rows that do not fill a
// block are dropped: a factor of 3 turns 800 x 260 into 266 x 86 and leaves out the last two of
// both.
sim::RgbImage reducedCanvas(const sim::RgbImage& canvas, int factor)
{
    sim::RgbImage out(canvas.width / factor, canvas.height / factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += canvas.at(x * factor + dx, y * factor + dy)[c];
                out.at(x, y)[c] = static_cast<std::uint8_t>(sum / (factor * factor));
            }
    return out;
}

// The plate's corners in the photo: turned by the angle, its ends as tall as the perspective says.
std::array<Point, 4> plateCorners(const PhotoRecipe& recipe, double cx, double cy)
{
    // A positive perspective makes the right end the taller: at 0.25 the left is 0.75 of the
    // height and the right 1.25, a ratio of about 1.7, and the width shrinks to 0.85. The value
    // must stay between -1 and 1, or an end collapses or turns over.
    const double h = recipe.plateHeight, p = recipe.perspective;
    const double w = h * kPlateAspect * (1 - 0.6 * std::abs(p));
    // Top left, top right, bottom right, bottom left. Both callers of homographyBetween list their
    // rectangle in this order, and the corners are paired by index.
    const std::array<Point, 4> flat{Point{-w / 2, -h * (1 - p) / 2}, Point{w / 2, -h * (1 + p) / 2},
                                    Point{w / 2, h * (1 + p) / 2}, Point{-w / 2, h * (1 - p) / 2}};
    // As y grows downwards, a positive angle turns the plate clockwise in the photo.
    const double a = recipe.angle * std::numbers::pi / 180;
    std::array<Point, 4> corners;
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = {cx + flat[i].x * std::cos(a) - flat[i].y * std::sin(a), cy + flat[i].x * std::sin(a) + flat[i].y * std::cos(a)};
    return corners;
}

// The plate canvas mapped onto the photo, 3 x 3 samples a pixel from a canvas reduced close to
// twice the plate's size.
void placePlate(sim::RgbImage& image, const sim::RgbImage& canvas, const std::array<Point, 4>& corners)
{
    // Measured on the plate's left end: 30 pixels tall gives 260 / 60, cut to 4, and a canvas of
    // 200 x 65. Without the reduction nine samples a pixel would skip over thin strokes of a small
    // plate.
    const int factor = std::max(1, static_cast<int>(kCanvasHeight / (2 * std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y))));
    const sim::RgbImage small = factor > 1 ? reducedCanvas(canvas, factor) : canvas;
    const std::array<Point, 4> rect{Point{0, 0}, Point{static_cast<double>(small.width), 0},
                                    Point{static_cast<double>(small.width), static_cast<double>(small.height)},
                                    Point{0, static_cast<double>(small.height)}};
    // The map runs from photo to canvas, so that each photo pixel looks up its own colour and the
    // enlarged or turned plate has no holes. Degenerate corners leave the photo without a plate.
    const std::optional<Homography> toCanvas = homographyBetween(corners, rect);
    if (!toCanvas)
        return;
    double x0 = image.width, y0 = image.height, x1 = 0, y1 = 0;
    for (const Point& c : corners)
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    for (int y = std::max(0, static_cast<int>(y0)); y <= std::min(image.height - 1, static_cast<int>(y1)); ++y)
        for (int x = std::max(0, static_cast<int>(x0)); x <= std::min(image.width - 1, static_cast<int>(x1)); ++x) {
            double sum[3] = {0, 0, 0};
            int inside = 0;
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx) {
                    const Point at = (*toCanvas)({x + (sx + 0.5) / 3, y + (sy + 0.5) / 3});
                    const int u = static_cast<int>(at.x), v = static_cast<int>(at.y);
                    // The sign is tested before the cut to whole numbers, since -0.4 would become
                    // 0 and pass as the first column.
                    if (at.x < 0 || at.y < 0 || u >= small.width || v >= small.height)
                        continue;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += small.at(u, v)[c];
                    ++inside;
                }
            if (inside == 0)
                continue;
            std::uint8_t* p = image.at(x, y);
            // The share of samples on the plate softens its edge: with 6 of 9 inside, the pixel is
            // one third of what was there and two thirds of the mean of those 6.
            const double cover = inside / 9.0;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::lround(p[c] * (1 - cover) + sum[c] / inside * cover));
        }
}

// A blur along rows (`horizontal`) or columns by `kernel`, over the box [x0, x1) x [y0, y1).
void blurPass(sim::RgbImage& image, const std::vector<double>& kernel, bool horizontal, int x0, int y0, int x1, int y1)
{
    // The kernel needs an odd length, 2r + 1, as the sum below reads r weights on either side of
    // the middle one.
    const int r = static_cast<int>(kernel.size() / 2);
    // A line's results wait here until the whole line is computed; written straight back, they
    // would feed into the pixels after them.
    std::vector<double> line(static_cast<std::size_t>(std::max(x1 - x0, y1 - y0)) * 3);
    const int lines = horizontal ? y1 - y0 : x1 - x0, length = horizontal ? x1 - x0 : y1 - y0;
    for (int l = 0; l < lines; ++l) {
        const auto pixel = [&](int i) {
            // Past the ends of the box the edge pixel is repeated, so the blur neither darkens the
            // border nor reads outside it.
            i = std::clamp(i, 0, length - 1);
            return horizontal ? image.at(x0 + i, y0 + l) : image.at(x0 + l, y0 + i);
        };
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < 3; ++c) {
                double s = 0;
                for (int k = -r; k <= r; ++k)
                    s += kernel[static_cast<std::size_t>(k + r)] * pixel(i + k)[c];
                line[static_cast<std::size_t>(i * 3 + c)] = s;
            }
        for (int i = 0; i < length; ++i)
            for (int c = 0; c < 3; ++c)
                pixel(i)[c] = static_cast<std::uint8_t>(std::clamp(std::lround(line[static_cast<std::size_t>(i * 3 + c)]), 0L, 255L));
    }
}

void applyCamera(sim::RgbImage& image, const PhotoRecipe& recipe, Random& random)
{
    // The blur covers 24 plate heights on either side of the picture's middle and its full height:
    // for a 20 pixel plate in a 1600 wide photo, columns 320 to 1279. This saves work on the large
    // photos; the noise still covers the whole picture.
    const int margin = static_cast<int>(recipe.plateHeight * 4);
    const int x0 = std::max(0, image.width / 2 - 6 * margin), x1 = std::min(image.width, image.width / 2 + 6 * margin);
    if (recipe.blur > 0.3) {
        const std::vector<double> k = sim::gaussianKernel(recipe.blur);
        // A Gaussian separates into a pass along the rows and one along the columns, far cheaper
        // than the full square kernel.
        blurPass(image, k, true, x0, 0, x1, image.height);
        blurPass(image, k, false, x0, 0, x1, image.height);
    }
    if (recipe.motion >= 2) {
        // The lowest bit is set to make the length odd, as blurPass needs: 4 becomes 5 and 5 stays
        // 5. Equal weights smear a point evenly along its row.
        const int n = static_cast<int>(recipe.motion) | 1;
        blurPass(image, std::vector<double>(static_cast<std::size_t>(n), 1.0 / n), true, x0, 0, x1, image.height);
    }
    // Noise comes after both blurs, which would otherwise smooth it away. One value is added to
    // the three channels of a pixel, so it changes the brightness and not the hue.
    std::normal_distribution<double> noise(0, recipe.noise);
    for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
        const double n = noise(random);
        for (std::size_t c = 0; c < 3; ++c)
            image.pixels[i + c] = static_cast<std::uint8_t>(std::clamp(std::lround(image.pixels[i + c] + n), 0L, 255L));
    }
}

// Where the characters lie in the photo, whose plate `toPhoto` maps: their capitals stand
// `capShare` of the plate high on its lower line, from the first box's left to the last's right.
PlateText placed(const std::vector<InkBox>& boxes, double capShare, const Homography& toPhoto)
{
    // In canvas pixels: with a `capShare` of 0.48 the capitals run from 109.2 to 234, with their
    // middle at 171.6.
    const double bottom = 0.9 * kCanvasHeight, top = bottom - capShare * kCanvasHeight, middle = (top + bottom) / 2;
    // Both points are mapped before the distance is taken, so the height includes the turn and the
    // perspective at the plate's centre.
    const Point high = toPhoto({kCanvasWidth / 2.0, top}), low = toPhoto({kCanvasWidth / 2.0, bottom});
    return {toPhoto({kCanvasWidth / 2.0, middle}), toPhoto({boxes.front().left, middle}), toPhoto({boxes.back().right, middle}),
            std::hypot(low.x - high.x, low.y - high.y)};
}

} // namespace

// `where` is written when a plate was placed and is otherwise left as the caller had it, so it
// needs a known value beforehand. An image that cannot be encoded gives empty bytes.
Bytes roadPhoto(const PhotoRecipe& recipe, PlateText* where)
{
    Random random(recipe.seed);
    sim::RgbImage image(recipe.width, recipe.height);
    drawBackground(image, recipe, random);
    // Drawn even without a car, and handed to both drawCar and plateCorners, so that the plate
    // sits where the car expects it.
    const double cx = recipe.width * uniform(random, 0.35, 0.65), cy = recipe.height * uniform(random, 0.6, 0.8);
    if (!recipe.noCar)
        drawCar(image, recipe, cx, cy, random);
    // Dimmed before the plate is placed, so that the plate keeps 0.7 of its brightness against a
    // quarter for the scene.
    if (recipe.night) // the scene dim, the plate lit by the camera's flash
        for (std::uint8_t& p : image.pixels)
            p = static_cast<std::uint8_t>(p / 4);
    sim::RgbImage canvas;
    if (recipe.plate && !recipe.noCar) {
        const std::vector<InkBox> boxes = drawPlate(canvas, recipe.text, recipe.form, recipe.lettering);
        if (recipe.dirt)
            addDirt(canvas, random);
        // An index outside the text, such as -1, covers nothing.
        if (recipe.coveredCharacter >= 0 && recipe.coveredCharacter < static_cast<int>(boxes.size()))
            coverCharacter(canvas, boxes[static_cast<std::size_t>(recipe.coveredCharacter)], random);
        if (recipe.night)
            for (std::uint8_t& p : canvas.pixels)
                p = static_cast<std::uint8_t>(p * 0.7);
        const std::array<Point, 4> corners = plateCorners(recipe, cx, cy);
        placePlate(image, canvas, corners);
        // The ink boxes are in full canvas pixels, so this rectangle has the full size and not
        // that of the reduced copy in placePlate.
        const std::array<Point, 4> rect{Point{0, 0}, Point{kCanvasWidth, 0}, Point{kCanvasWidth, kCanvasHeight}, Point{0, kCanvasHeight}};
        if (const auto toPhoto = homographyBetween(rect, corners); toPhoto && where && !boxes.empty())
            *where = placed(boxes, recipe.lettering.capShare, *toPhoto);
    }
    applyCamera(image, recipe, random);
    return sim::encodeJpeg(image, recipe.quality).value_or(Bytes{});
}

} // namespace zerlok::plates
