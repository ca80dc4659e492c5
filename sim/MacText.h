/*
 * Writes each byte as two upper-case hex digits, zero-padded so that 0x0A gives "0A", and joins
 * them with colons.
 */
#pragma once

#include <QString>
#include <QStringList>

#include "sim/CameraSettings.h"

namespace zerlok::sim {

// "02:5A:4C:00:00:01"
inline QString macText(const Mac& mac)
{
    QStringList bytes;
    for (std::uint8_t b : mac)
        bytes << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return bytes.join(':');
}

} // namespace zerlok::sim
