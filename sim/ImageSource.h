#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/Frame.h"
#include "sim/FolderImages.h"
#include "sim/RgbImage.h"
#include "sim/Scene.h"
#include "sim/SmallCache.h"

namespace zerlok::sim {

// Image formats as the requests name them.
namespace format {
inline constexpr std::uint8_t Bmp = 0;   // 8-bit grey BMP file
inline constexpr std::uint8_t Jpeg = 1;  // baseline JPEG file with the plate comment
inline constexpr std::uint8_t Bayer = 2; // raw sensor frame
inline constexpr std::uint8_t BayerNoWb = 3;
inline constexpr std::uint8_t Bmp24 = 6; // 24-bit BMP file
} // namespace format

// An image as the camera sends it, and the plate it read in it.
struct CameraImage {
    std::shared_ptr<const Bytes> data;
    PlateReading plate;
};

// The camera's JPEG comment for a plate: ";Placa=ABC1234;CorPlaca=0;Contagem=12;".
std::string plateComment(const PlateReading& plate);

// Delivers the camera's images: the synthetic scene at one size, or the given picture files in
// turn. Encoded images are cached by format, quality and scene state (or file), so that the same
// moment asked for again costs a lookup; a format outside 0, 1, 2, 3 and 6 gets the grey BMP.
class ImageSource {
public:
    ImageSource(int width, int height, std::vector<std::string> files = {});

    CameraImage image(std::uint8_t format, int quality, const SceneState& state);

    // Forgets every cached image and rendered scene; the next request renders again.
    void releaseCaches()
    {
        encoded_.clear();
        rendered_.clear();
    }
    bool holdsImages() const { return encoded_.size() + rendered_.size() > 0; }

    int width() const { return width_; }
    int height() const { return height_; }

private:
    enum class Encoding { Grey, Jpeg, Raw, Rgb24 };
    struct Key {
        Encoding encoding;
        int quality;
        SceneState state;
        int file;
        bool operator==(const Key&) const = default;
    };

    static Encoding encodingOf(std::uint8_t format);
    CameraImage encodeScene(Encoding encoding, int quality, const SceneState& state);
    CameraImage encodeFile(Encoding encoding, int quality, int index, const SceneState& state);
    static Bytes encode(Encoding encoding, int quality, const RgbImage& picture, const PlateReading& plate);
    const RgbImage& scene(const SceneState& state, int width, int height);

    int width_;
    int height_;
    std::vector<std::string> files_;
    std::size_t nextFile_ = 0;
    // The last images sent; every file of a folder up to kMostFilesKept, so that serving a folder
    // in turn reads each file once, as a camera holds its frames in memory.
    static constexpr std::size_t kImagesKept = 16;
    static constexpr std::size_t kMostFilesKept = 64;
    SmallCache<Key, CameraImage> encoded_;
    struct RenderKey {
        SceneState state;
        int width;
        int height;
        bool operator==(const RenderKey&) const = default;
    };
    SmallCache<RenderKey, RgbImage> rendered_{2};
};

} // namespace zerlok::sim
