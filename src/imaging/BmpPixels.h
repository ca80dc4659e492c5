#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include <QSize>

namespace zerlok {

// The size a BMP file's header claims; nothing when the data does not start like a BMP file.
std::optional<QSize> bmpPictureSize(std::span<const std::uint8_t> data);

// Direct access to the rows of an uncompressed 8-bit (palette), 24-bit or 32-bit BMP whose pixels
// are all in the data: the kinds the cameras send. Other BMP files are left to a full decoder.
class BmpPixels {
public:
    static std::optional<BmpPixels> read(std::span<const std::uint8_t> data);

    QSize size() const { return size_; }
    // Writes `count` pixels of row `y` (0 = top), from column `x`, as B, G, R, 0xFF words.
    void row(int y, int x, int count, std::uint32_t* out) const;

private:
    std::span<const std::uint8_t> pixels_;
    QSize size_;
    bool topDown_ = false;
    int bitsPerPixel_ = 0;
    std::size_t stride_ = 0;
    std::array<std::uint32_t, 256> palette_{};
};

} // namespace zerlok
