#pragma once

#include <cstdint>
#include <string>

#include "Homography.h"
#include "PlateCanvas.h"
#include "protocol/Frame.h"

namespace zerlok::plates {

// Everything that makes one road photo: the picture, the car and its plate, and the conditions
// of the road and the camera. A photo is the same for the same recipe.
struct PhotoRecipe {
    int width = 752;
    int height = 480;
    std::uint64_t seed = 1;

    bool plate = true;  // false: the car shows no plate
    std::string text;   // ABC1234 or ABC1D23
    PlateForm form = PlateForm::Grey;
    Lettering lettering; // of the plate, and of the car's other text and stickers
    double plateHeight = 40; // pixels, at the plate's middle
    double angle = 0;        // degrees
    double perspective = 0;  // the right end this share taller than the middle (negative: shorter)

    double blur = 0;        // Gaussian sigma, pixels
    double motion = 0;      // horizontal motion blur, pixels
    double noise = 3;       // sensor noise sigma, grey levels
    int quality = 90;       // JPEG
    bool night = false;     // dark scene, the plate lit by the camera's flash, no glare
    bool dirt = false;      // mud spots on the plate, none over a whole character
    bool sticker = false;   // a sticker with text on the car
    int coveredCharacter = -1; // a foreign blob over this character (0-6)
    bool carText = true;    // the car's make and model lettering
    bool otherWords = false; // its lettering and stickers in words the benchmark never shows (for training)
    bool building = false;  // a facade with rows of windows behind (or filling the picture)
    bool noCar = false;     // the facade alone
};

// Where a photo's plate characters lie: the middle of their row, the middles of its left and right
// ends, and the characters' height at the middle, in the photo's pixels.
struct PlateText {
    Point centre;
    Point left;
    Point right;
    double charHeight = 0;
};

// The photo as the camera's JPEG; `where`, when given, is set to where the plate's characters lie
// (left as it is where the photo shows no plate).
Bytes roadPhoto(const PhotoRecipe& recipe, PlateText* where = nullptr);

} // namespace zerlok::plates
