#pragma once

#include "GreyImage.h"
#include "RowGeometry.h"

namespace kavrin {

// Which of the two plates a row of characters stands on, which tells what its fifth character is:
// the older plate (ABC1234, a digit there) or the newer (ABC1D23, a letter).
enum class PlateForm { Unknown, Older, Newer };

// The plate form as the row's surround in `image` shows it. The newer plate's band runs along its
// top, its lower part about half a character above the characters: dark across nearly all the
// row's width, with the country's name in light lettering at its middle. On the older plate the
// ground goes on there, broken only by its city line's small lettering, or its characters are light
// on a dark ground (the red plate). Unknown where the strip leaves the picture, where its ink lies
// between the two, or where it is dark without lettering (a dark car above a plate that leaves no
// room above its characters).
PlateForm plateFormAround(const GreyImage& image, const RowGeometry& band, bool darkInk);

} // namespace kavrin
