#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/Frame.h"
#include "sim/RgbImage.h"

namespace zerlok::sim {

// The JPEG and BMP files (.jpg, .jpeg, .bmp, any case) directly inside `dir`, sorted by name.
std::vector<std::string> listImageFiles(const std::string& dir);

// One picture file served as the camera's image.
struct PictureFile {
    Bytes bytes;
    bool jpeg = false; // starts FF D8
    bool bmp = false;  // starts "BM"
    std::string plate; // the file's base name when it looks like a plate (seven letters or digits)
};

std::optional<PictureFile> readPictureFile(const std::string& path);

// The file's pixels, or nothing when it cannot be decoded.
std::optional<RgbImage> decodePicture(const PictureFile& file);

} // namespace zerlok::sim
