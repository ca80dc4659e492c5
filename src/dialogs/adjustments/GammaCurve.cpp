/*
 * Turns the texts of two gamma edits into one image. Each text that parses as an integer becomes a
 * list of pixels, built from short line segments, one per column step, and painted into the image.
 * Pixel lists are computed without regard to the image's bounds; clipping happens only when
 * painting.
 */
#include "dialogs/adjustments/GammaCurve.h"

#include <cmath>
#include <cstdlib>

namespace zerlok::gamma_curve {
namespace {

constexpr int kStandardCoefficient = 110;
constexpr int kLastInput = 1020;
constexpr int kInputStep = 4;

bool isCoefficient(int g)
{
    return g >= 70 && g <= 255;
}

void appendLine(std::vector<QPoint>& out, QPoint from, QPoint to)
{
    const std::vector<QPoint> line = linePixels(from, to);
    out.insert(out.end(), line.begin(), line.end());
}

void paint(QImage& image, const QString& text, QRgb colour)
{
    bool ok = false;
    const int g = text.toInt(&ok);
    if (!ok)
        return;
    // Gamma 0 starts at (1, 128), one row below the image, so the bounds check drops that pixel.
    for (const QPoint& p : pixels(g))
        if (image.rect().contains(p))
            image.setPixel(p, colour);
}

} // namespace

int rowAt(int g, int t)
{
    const double level = std::log10(1.0 + 9.0 * t / 1023.0);
    return static_cast<int>(128.0 - 128.0 * std::sin(1.5708 * std::pow(level, g * 0.01)));
}

// Each step moves to the point of t and draws back towards the row of t - 1 one column to the left.
std::vector<QPoint> pixels(int g)
{
    // Must precede the range check, which would reject 1.
    if (g == 1)
        g = kStandardCoefficient;
    std::vector<QPoint> out;
    if (g != 0 && !isCoefficient(g))
        return out;
    // Starting at 4 keeps x - 1 at 0 or more; x ends at 255, the last column.
    for (int t = kInputStep; t <= kLastInput; t += kInputStep) {
        const int x = t / kInputStep;
        if (g == 0)
            appendLine(out, {x, 128 - t / 8}, {x - 1, 127 - t / 8});
        else
            appendLine(out, {x, rowAt(g, t)}, {x - 1, rowAt(g, t - 1)});
    }
    return out;
}

// Bresenham's line, stopping before the end point.
std::vector<QPoint> linePixels(QPoint from, QPoint to)
{
    std::vector<QPoint> out;
    const int dx = std::abs(to.x() - from.x());
    const int dy = std::abs(to.y() - from.y());
    const int sx = from.x() < to.x() ? 1 : -1;
    const int sy = from.y() < to.y() ? 1 : -1;
    int error = dx - dy;
    QPoint p = from;
    while (p != to) {
        out.push_back(p);
        const int twice = 2 * error;
        // Both tests use the same doubled error, so one pass can move diagonally: (1, 128) to (0,
        // 127) paints one pixel.
        if (twice > -dy) {
            error -= dy;
            p.rx() += sx;
        }
        if (twice < dx) {
            error += dx;
            p.ry() += sy;
        }
    }
    return out;
}

QImage draw(const QString& gammaText, const QString& alternativeText)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    paint(image, gammaText, qRgb(0, 0, 0));
    // Painted last, so blue covers black where the curves coincide.
    paint(image, alternativeText, qRgb(0, 0, 255));
    return image;
}

} // namespace zerlok::gamma_curve
