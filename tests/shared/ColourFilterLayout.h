#pragma once

namespace zerlok::reference {

// The colour filter over the camera's raw sensor frame, written down from its layout rather than
// taken from the tool's filter function (which the conversion and the simulator share): even
// rows alternate red, green starting with red; odd rows alternate green, blue starting with green.
inline constexpr char kColourFilter[2][3] = {"RG", "GB"};

// 'R', 'G' or 'B' over pixel (x, y).
constexpr char filterColourAt(int x, int y)
{
    return kColourFilter[y % 2][x % 2];
}

// The RGB channel (0 red, 1 green, 2 blue) that pixel (x, y) measures.
constexpr int filterChannelAt(int x, int y)
{
    const char colour = filterColourAt(x, y);
    return colour == 'R' ? 0 : colour == 'G' ? 1 : 2;
}

} // namespace zerlok::reference
