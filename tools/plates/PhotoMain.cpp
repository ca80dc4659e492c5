// zerlok-plate-photo FAMILY CONDITION INDEX [large] OUT.jpg: writes one of the benchmark's road
// photos, to look at. FAMILY as named in FontFamilies.cpp, CONDITION its number (PhotoSets.h).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FontFamilies.h"
#include "PhotoSets.h"

int main(int argc, char** argv)
{
    using namespace zerlok::plates;
    if (argc < 5) {
        std::fprintf(stderr, "usage: zerlok-plate-photo FAMILY CONDITION INDEX [large] OUT.jpg\n");
        return 2;
    }
    const bool large = argc > 5 && std::string(argv[4]) == "large";
    for (const FontFamily& family : fontFamilies()) {
        if (family.name != argv[1])
            continue;
        const LoadedFaces loaded = loadFaces(family);
        if (loaded.faces.empty())
            return 1;
        const PhotoRecipe recipe = photoRecipe(static_cast<Condition>(std::atoi(argv[2])), loaded.faces, std::atoi(argv[3]), large);
        const zerlok::Bytes jpeg = roadPhoto(recipe);
        FILE* out = std::fopen(argv[argc - 1], "wb");
        if (!out)
            return 1;
        std::fwrite(jpeg.data(), 1, jpeg.size(), out);
        std::fclose(out);
        std::printf("%s\n", recipe.plate ? recipe.text.c_str() : "(no plate)");
        return 0;
    }
    return 1;
}
