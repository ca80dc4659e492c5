#pragma once

#include <chrono>
#include <initializer_list>

#include <QByteArray>

#include "protocol/Frame.h"
#include "sim/CameraModel.h"

namespace zerlok::sim::test {

inline Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline Bytes toBytes(const QByteArray& a)
{
    return Bytes(a.begin(), a.end());
}

inline QByteArray toQByteArray(const Bytes& b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// A clock the test moves by hand; it starts at 0, so everything time-dependent is fixed until moved.
struct ManualClock {
    std::chrono::milliseconds now{0};
    CameraModel::Clock function()
    {
        return [this] { return now; };
    }
};

// The image data of an image reply (after the 7 header bytes).
inline Bytes imageData(const Bytes& reply)
{
    return Bytes(reply.begin() + 7, reply.end());
}

inline std::uint32_t le32(const Bytes& b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

} // namespace zerlok::sim::test
