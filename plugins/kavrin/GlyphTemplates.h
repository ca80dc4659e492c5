#pragma once

#include <span>

#include "GlyphCell.h"

namespace kavrin {

// A reference shape of a plate character, in a few stroke weights and widths per plate face.
struct GlyphTemplate {
    char character;
    GlyphCell cell;
};

// Made at build time by glyphs/MakeGlyphs.cpp from the plate faces the cameras see.
std::span<const GlyphTemplate> glyphTemplates();

} // namespace kavrin
