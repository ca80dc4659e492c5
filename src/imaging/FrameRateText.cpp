/*
 * Turns a frame count and an elapsed time into a short rate caption. frameRateCaption computes the
 * rate and hands it to formatGeneral3, which rounds once through roundedDigits and lets the
 * resulting exponent choose between fixedNotation and scientificNotation. Both only rearrange
 * those digits, so nothing is rounded twice.
 */
#include "imaging/FrameRateText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zerlok {

namespace {

constexpr int kSignificant = 3;

// The three significant digits of |value| and the decimal exponent of the first one, after
// rounding (999.6 gives "100" and exponent 3).
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits roundedDigits(double magnitude)
{
    char text[32];
    // The positions hold because formatGeneral3 passes only finite magnitudes: 6.6667 prints as
    // 6.67e+00, with digits at 0, 2 and 3 and the signed exponent from 5.
    std::snprintf(text, sizeof text, "%.*e", kSignificant - 1, magnitude); // d.dde+XX
    return {std::string{text[0], text[2], text[3]}, std::atoi(text + 5)};
}

void dropTrailingZeros(std::string& digits, std::size_t keep)
{
    while (digits.size() > keep && digits.back() == '0')
        digits.pop_back();
}

QString fixedNotation(Digits d, const QString& point)
{
    std::string integerPart;
    std::string fraction;
    if (d.exponent < 0) {
        integerPart = "0";
        // 0.0333 has digits 333 and exponent -2, so one zero goes in front of them.
        fraction = std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    } else {
        const auto split = static_cast<std::size_t>(d.exponent + 1);
        d.digits.resize(std::max(d.digits.size(), split), '0');
        integerPart = d.digits.substr(0, split);
        fraction = d.digits.substr(split);
    }
    dropTrailingZeros(fraction, 0);
    QString out = QString::fromLatin1(integerPart);
    if (!fraction.empty())
        out += point + QString::fromLatin1(fraction);
    return out;
}

QString scientificNotation(Digits d, const QString& point)
{
    dropTrailingZeros(d.digits, 1);
    QString out = QString(QLatin1Char(d.digits[0]));
    if (d.digits.size() > 1)
        out += point + QString::fromLatin1(d.digits.substr(1));
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%03d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return out + QString::fromLatin1(exponent);
}

} // namespace

QString formatGeneral3(double value, const QLocale& locale)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");
    const Digits d = roundedDigits(std::fabs(value));
    const QString point = locale.decimalPoint();
    // The exponent is the one after rounding: 999.4 stays 999, but 999.6 has exponent 3 and
    // becomes 1E+003.
    const QString body = d.exponent < kSignificant ? fixedNotation(d, point) : scientificNotation(d, point);
    return value < 0 ? locale.negativeSign() + body : body;
}

QString frameRateCaption(unsigned frames, unsigned elapsedMs, const QLocale& locale)
{
    // The double factor keeps the division from truncating: 20 frames in 3000 ms give 6.67. Zero
    // elapsed time gives INF, or NAN without frames.
    const double rate = frames / (elapsedMs * 0.001);
    return formatGeneral3(rate, locale) + QStringLiteral(" fps");
}

} // namespace zerlok
