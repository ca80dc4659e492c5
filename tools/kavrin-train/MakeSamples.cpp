// kavrin-make-samples OUTPUT.bin [PHOTOS_PER_FAMILY]: the character cells the classifier learns
// from. Road photos are made in the faces of every training family under every condition, read by
// the plate reader up to its character cells, and each cell of the plate's row is written with
// its character; a covered character's cell, and the cells of window rows, as "no character".
// Records: one byte family, one byte class (0-25 A-Z, 26-35 0-9, 36 none), 24 x 24 cell bytes.
// The same arguments give the same file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "CharacterCells.h"
#include "CharacterNet.h"
#include "FontFamilies.h"
#include "PhotoSets.h"
#include "PlateReader.h"

namespace {

using namespace zerlok::plates;

constexpr int kTrainingIndex = 1000000; // photo indices far from the benchmark's
constexpr int kPhotoWidth = 560;
constexpr int kPhotoHeight = 400;

int classOf(char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' : c - '0' + 26;
}

struct Writer {
    std::ofstream out;
    long count = 0;

    void cell(int family, int cls, const kavrin::GlyphCell& cell)
    {
        const char head[2] = {static_cast<char>(family), static_cast<char>(cls)};
        out.write(head, 2);
        out.write(reinterpret_cast<const char*>(cell.data()), static_cast<std::streamsize>(cell.size()));
        ++count;
    }
};

// The photo's lines that lie on its plate, parted into cells, written with their characters.
void writePlate(Writer& writer, int family, const PhotoSpec& spec, kavrin::PlateReader& reader)
{
    Point centre;
    const zerlok::Bytes jpeg = roadPhoto(spec, &centre);
    for (const kavrin::CandidateLine& line : reader.candidateLines(jpeg)) {
        const bool onPlate = spec.plate && std::hypot(line.centreX - centre.x, line.centreY - centre.y) < 0.6 * spec.plateHeight;
        if (spec.plate && !onPlate)
            continue;
        const auto cells = kavrin::plateCells(line.line);
        if (!cells)
            continue;
        for (std::size_t k = 0; k < cells->size(); ++k) {
            const bool none = !spec.plate || static_cast<int>(k) == spec.coveredCharacter;
            writer.cell(family, none ? kavrin::kNoCharacter : classOf(spec.text[k]), (*cells)[k]);
        }
    }
}

PhotoSpec trainingSpec(Condition condition, const std::vector<const FontFace*>& faces, int index)
{
    PhotoSpec spec = photoSpec(condition, faces, kTrainingIndex + index, false);
    spec.width = kPhotoWidth;
    spec.height = kPhotoHeight;
    spec.carText = false;
    spec.sticker = false;
    spec.building = condition == Condition::Windows;
    spec.plateHeight = std::min(spec.plateHeight, 60.0);
    return spec;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kavrin-make-samples OUTPUT.bin [PHOTOS_PER_FAMILY]\n");
        return 2;
    }
    const int perFamily = argc > 2 ? std::atoi(argv[2]) : 400;
    Writer writer{std::ofstream(argv[1], std::ios::binary)};
    kavrin::PlateReader reader;
    const std::vector<FontFamily> families = familiesFor(FamilyUse::Training);
    for (std::size_t f = 0; f < families.size(); ++f) {
        const LoadedFaces loaded = loadFaces(families[f]);
        if (loaded.faces.empty()) {
            std::fprintf(stderr, "%s: no face could be loaded\n", families[f].name.c_str());
            return 1;
        }
        // Every plate condition in turn, the covered character twice as often, and window rows.
        const std::vector<Condition>& conditions = allConditions();
        for (int i = 0; i < perFamily; ++i) {
            const int pick = i % 14;
            const Condition condition = pick < 11 ? conditions[static_cast<std::size_t>(pick)]
                                        : pick < 13 ? Condition::Covered : Condition::Windows;
            writePlate(writer, static_cast<int>(f), trainingSpec(condition, loaded.faces, i), reader);
        }
        std::fprintf(stderr, "%s: %ld cells so far\n", families[f].name.c_str(), writer.count);
    }
    return writer.out ? 0 : 1;
}
