#pragma once

#include <QLocale>
#include <QString>

namespace zerlok {

// `value` rounded to 3 significant digits in general format: fixed notation while the integer
// part has at most three digits, with trailing zeros and a needless decimal separator dropped
// (25, 6.67, 0.333, 7); otherwise scientific with at least three exponent digits (1.23E+003).
// The decimal separator is `locale`'s.
QString formatGeneral3(double value, const QLocale& locale);

// Caption of the frame-rate label: `frames` images in `elapsedMs` milliseconds, as
// formatGeneral3 of the rate per second followed by " fps".
QString frameRateCaption(unsigned frames, unsigned elapsedMs, const QLocale& locale);

} // namespace zerlok
