// kavrin-make-samples OUTPUT.bin [PHOTOS_PER_FAMILY [THREADS]]: the character cells the classifier
// learns from. Road photos are made in the faces of every training family under every condition,
// read by the plate reader up to its character cells (a run-together row shared out into seven as
// the reader does it), and each cell of the plate's row is written with its character; a covered
// character's cell, and the cells of window rows, as "no character". Lines near the plate that
// are not its row are left out (showsItsCharacters). The simulator's own photos follow, as the
// cameras' faces come out in them: its dot-font plates and its realistic ones, at both sizes, at
// moments of vehicles the benchmark never shows. Each family's photos, and each kind of the
// simulator's, are made apart, THREADS (2 by default) at once, and written in turn: the same
// arguments and the same network give the same file on any number of threads.
// Records: one byte family, one byte class (0-25 A-Z, 26-35 0-9, 36 none), 24 x 24 cell bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "CharacterCells.h"
#include "CharacterNet.h"
#include "FontFamilies.h"
#include "InOrder.h"
#include "PhotoSets.h"
#include "PlateReader.h"
#include "SimulatorPhoto.h"

namespace {

using namespace zerlok::plates;

constexpr int kTrainingIndex = 1000000; // photo indices far from the benchmark's
constexpr std::int64_t kTrainingVehicle = 3000000; // the simulator's vehicles, far from the benchmark's
constexpr int kPhotoWidth = 560;
constexpr int kPhotoHeight = 400;
constexpr int kLeastAgreeing = 2; // of a line's seven cells, read as the characters they are written with

int classOf(char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' : c - '0' + 26;
}

// The cells of one unit of work, as they are written.
struct Writer : Records {
    void cell(int family, int cls, const kavrin::GlyphCell& cell)
    {
        bytes += static_cast<char>(family);
        bytes += static_cast<char>(cls);
        bytes.append(reinterpret_cast<const char*>(cell.data()), cell.size());
        ++count;
    }
};

// Whether a line near the plate is its row at all. A line whose cells the current classifier
// reads as their characters in fewer than kLeastAgreeing places is something else parted into
// seven: mostly a row that blur seemed to run together, found in the other polarity among the
// plate's background between the characters, whose cells would teach wrong characters. (Rows of
// photos without a plate are all kept, as no characters.)
bool showsItsCharacters(const std::vector<kavrin::GlyphCell>& cells, const std::vector<int>& classes)
{
    int agreeing = 0;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const auto p = kavrin::classProbabilities(cells[k]);
        agreeing += std::max_element(p.begin(), p.end()) - p.begin() == classes[k] ? 1 : 0;
    }
    return agreeing >= kLeastAgreeing;
}

// The photo's lines that lie on its plate, parted into cells, written with their characters.
void writePlate(Writer& writer, int family, const PhotoRecipe& recipe, kavrin::PlateReader& reader)
{
    PlateText text;
    const zerlok::Bytes jpeg = roadPhoto(recipe, &text);
    const Point centre = text.centre;
    for (const kavrin::CandidateLine& line : reader.candidateLines(jpeg)) {
        const bool onPlate = recipe.plate && std::hypot(line.centreX - centre.x, line.centreY - centre.y) < 0.6 * recipe.plateHeight;
        if (recipe.plate && !onPlate)
            continue;
        const auto cells = kavrin::plateCells(line.line, line.runTogether);
        if (!cells)
            continue;
        std::vector<int> classes;
        for (std::size_t k = 0; k < cells->cells.size(); ++k) {
            const bool none = !recipe.plate || static_cast<int>(k) == recipe.coveredCharacter;
            classes.push_back(none ? kavrin::kNoCharacter : classOf(recipe.text[k]));
        }
        if (recipe.plate && !showsItsCharacters(cells->cells, classes))
            continue;
        for (std::size_t k = 0; k < cells->cells.size(); ++k)
            writer.cell(family, classes[k], cells->cells[k]);
    }
}

// The rows of seven characters in a simulator photo below its caption: its plate's, the only text
// there; each cell written with its character.
void writeSimulatorPlate(Writer& writer, int family, const zerlok::sim::SceneState& state, bool large,
                         kavrin::PlateReader& reader)
{
    const SimulatorPhoto photo = simulatorPhoto(state, large);
    if (!photo.jpeg)
        return;
    for (const kavrin::CandidateLine& line : reader.candidateLines(*photo.jpeg)) {
        const auto cells = belowCaption(photo, line.centreY) ? kavrin::plateCells(line.line) : std::nullopt;
        for (std::size_t k = 0; cells && k < cells->cells.size(); ++k)
            writer.cell(family, classOf(photo.plate[k]), cells->cells[k]);
    }
}

// `count` photos of the simulator's, dot-font or `realistic` plates, half at each size.
void writeSimulatorPhotos(Writer& writer, int family, bool realistic, int count, kavrin::PlateReader& reader)
{
    for (int i = 0; i < count; ++i)
        writeSimulatorPlate(writer, family, trainingMoment(kTrainingVehicle, i, count, realistic), i % 2 == 1, reader);
}

PhotoRecipe trainingRecipe(Condition condition, const std::vector<const FontFace*>& faces, int index)
{
    PhotoRecipe recipe = photoRecipe(condition, faces, kTrainingIndex + index, false);
    recipe.width = kPhotoWidth;
    recipe.height = kPhotoHeight;
    recipe.carText = false;
    recipe.sticker = false;
    recipe.building = condition == Condition::Windows;
    recipe.plateHeight = std::min(recipe.plateHeight, 60.0);
    return recipe;
}

// The cells of training family `f`'s photos: every plate condition in turn, the covered character
// twice as often, and window rows.
Writer familyCells(const FontFamily& family, int f, int perFamily)
{
    const LoadedFaces loaded = loadFaces(family);
    if (loaded.faces.empty())
        throw std::runtime_error(family.name + ": no face could be loaded");
    kavrin::PlateReader reader;
    Writer writer;
    const std::vector<Condition>& conditions = allConditions();
    for (int i = 0; i < perFamily; ++i) {
        const int pick = i % 14;
        const Condition condition = pick < 11 ? conditions[static_cast<std::size_t>(pick)]
                                    : pick < 13 ? Condition::Covered : Condition::Windows;
        writePlate(writer, f, trainingRecipe(condition, loaded.faces, i), reader);
    }
    return writer;
}

Writer simulatorCells(int family, bool realistic, int count)
{
    kavrin::PlateReader reader;
    Writer writer;
    writeSimulatorPhotos(writer, family, realistic, count, reader);
    return writer;
}

// The units of work in the order they are written: each training family's photos, then the
// simulator's dot-font and realistic plates.
struct Units {
    std::vector<FontFamily> families;
    int perFamily = 0;

    int count() const { return static_cast<int>(families.size()) + 2; }
    // Which of the simulator's kinds unit `u` is (0 dot-font, 1 realistic); negative for a family.
    int simulatorKind(int u) const { return u - static_cast<int>(families.size()); }

    Writer cells(int u) const
    {
        return simulatorKind(u) < 0 ? familyCells(families[static_cast<std::size_t>(u)], u, perFamily)
                                    : simulatorCells(u, simulatorKind(u) == 1, 2 * perFamily);
    }

    std::string name(int u) const
    {
        return simulatorKind(u) < 0 ? families[static_cast<std::size_t>(u)].name
                                    : std::string("simulator, ") + (simulatorKind(u) == 1 ? "realistic" : "dot-font") + " plates";
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kavrin-make-samples OUTPUT.bin [PHOTOS_PER_FAMILY [THREADS]]\n");
        return 2;
    }
    const Units units{familiesFor(FamilyUse::Training), argc > 2 ? std::atoi(argv[2]) : 400};
    const int threads = std::max(1, argc > 3 ? std::atoi(argv[3]) : 2);
    std::ofstream out(argv[1], std::ios::binary);
    const auto make = [&units](int u) -> Records { return units.cells(u); };
    const auto name = [&units](int u) { return units.name(u); };
    return writeInOrder(units.count(), threads, make, name, out) ? 0 : 1;
}
