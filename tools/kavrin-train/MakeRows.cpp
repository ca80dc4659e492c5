// kavrin-make-rows OUTPUT.bin [PHOTOS_PER_FAMILY [THREADS [tuning]]]: the rows the row network
// learns from (with `tuning`, the rows of the tuning families' photos that kavrin-calibrate reads,
// to compare networks on, never to learn from).
// Road photos are made in the faces of every training family (both networks' and the row network's
// own) under every condition, those without a plate among them; the plate reader finds its rows in
// them as it reads, and each row is written as the row network sees it (rowImage) with what it
// shows: the plate's seven characters where the view holds the whole row of them (a covered
// character as "no character"), seven times "no character" where it holds none of them (the car's
// lettering and stickers in words the benchmark never shows) or cuts some off (viewOf). The
// simulator's own photos follow, its dot-font and realistic plates at moments the benchmark never
// shows. Units of work are made THREADS (2 by default) at once and written in turn: the file is the
// same on any number of threads.
// Records: one byte family, one byte condition (PhotoSets.h's order; 255 the simulator's), seven
// bytes of classes (0-25 A-Z, 26-35 0-9, 36 none), one byte form as the row's surround shows it (0
// unknown, 1 older, 2 newer), one byte of flags (1: the row was run together, 2: its close-up did
// not show it again, its band the search's); then the row's view, kRowHeight x kRowWidth bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "CharacterCells.h"
#include "CharacterNet.h"
#include "FontFamilies.h"
#include "InOrder.h"
#include "LineImage.h"
#include "PhotoSets.h"
#include "PlateReader.h"
#include "SimulatorPhoto.h"

namespace {

using namespace zerlok::plates;

constexpr int kTrainingIndex = 3000000;             // photo indices far from the benchmark's, tuning's and cells'
constexpr std::int64_t kTrainingVehicle = 5000000; // the simulator's vehicles, far from the benchmark's and cells'
constexpr unsigned char kSimulatorCondition = 255;

struct Writer : Records {
    void row(int family, int condition, const std::string& classes, const kavrin::CandidateLine& line)
    {
        bytes += static_cast<char>(family);
        bytes += static_cast<char>(condition);
        bytes += classes;
        bytes += static_cast<char>(line.form);
        bytes += static_cast<char>((line.runTogether ? 1 : 0) | (line.carried ? 2 : 0));
        bytes.append(reinterpret_cast<const char*>(line.rowImage->pixels.data()), line.rowImage->pixels.size());
        ++count;
    }
};

std::string classesOf(const std::string& text, int covered)
{
    std::string classes;
    for (std::size_t k = 0; k < text.size(); ++k)
        classes += static_cast<char>(static_cast<int>(k) == covered ? kavrin::kNoCharacter : kavrin::characterClass(text[k]));
    return classes;
}

const std::string kNoPlate(7, static_cast<char>(kavrin::kNoCharacter));

// What a row's view shows of the plate's characters.
enum class View { Whole, None, Part };

// A view shows the whole plate where its row stands level on the characters' row and reaches a
// little beyond both its ends; none of it where it shows another row or cuts a character off (so
// that the network learns to refuse a view of part of a plate); and part of it, written with
// neither, where it reaches only just to one end.
View viewOf(const kavrin::CandidateLine& line, const PlateText& text)
{
    const double h = text.charHeight;
    const double reach = line.length / 2 + kavrin::kRowEndSlack * line.charHeight;
    const double left = line.centreX - reach, right = line.centreX + reach;
    const double dy = std::abs(line.centreY - text.centre.y);
    const bool level = dy < 0.25 * h && line.charHeight > 0.75 * h && line.charHeight < 1.3 * h;
    if (!level || text.left.x < left - 0.3 * h || text.right.x > right + 0.3 * h)
        return View::None;
    return text.left.x > left + 0.15 * h && text.right.x < right - 0.15 * h ? View::Whole : View::Part;
}

// One line of each row the reader finds in the first search of `jpeg`.
std::vector<kavrin::CandidateLine> rowsOf(const zerlok::Bytes& jpeg, kavrin::PlateReader& reader)
{
    std::vector<kavrin::CandidateLine> rows;
    std::set<int> seen;
    for (kavrin::CandidateLine& line : reader.candidateLines(jpeg))
        if (seen.insert(line.row).second)
            rows.push_back(std::move(line));
    return rows;
}

void writePhoto(Writer& writer, int family, Condition condition, const PhotoRecipe& recipe, kavrin::PlateReader& reader)
{
    PlateText text;
    const zerlok::Bytes jpeg = roadPhoto(recipe, &text);
    const bool plate = recipe.plate && !recipe.noCar;
    for (const kavrin::CandidateLine& row : rowsOf(jpeg, reader)) {
        const View view = plate ? viewOf(row, text) : View::None;
        if (view != View::Part)
            writer.row(family, static_cast<int>(condition), view == View::Whole ? classesOf(recipe.text, recipe.coveredCharacter) : kNoPlate,
                       row);
    }
}

// The rows below a simulator photo's caption that part into seven characters: its plate's, the
// only text there.
void writeSimulatorPlate(Writer& writer, int family, const zerlok::sim::SceneState& state, bool large, kavrin::PlateReader& reader)
{
    const SimulatorPhoto photo = simulatorPhoto(state, large);
    if (!photo.jpeg)
        return;
    for (const kavrin::CandidateLine& row : rowsOf(*photo.jpeg, reader))
        if (belowCaption(photo, row.centreY) && kavrin::plateCells(row.line))
            writer.row(family, kSimulatorCondition, classesOf(photo.plate, -1), row);
}

// The photos of a family whose rows are written: the training's, each in the next condition in turn,
// or (`tuning`) those kavrin-calibrate reads, `perFamily` in each condition.
struct Photo {
    Condition condition;
    int index;
};

std::vector<Photo> photosOf(int perFamily, bool tuning)
{
    const std::vector<Condition>& conditions = allConditions();
    std::vector<Photo> photos;
    if (tuning)
        for (const Condition c : conditions)
            for (int i = 0; i < perFamily; ++i)
                photos.push_back({c, kTuningPhotoIndex + i});
    else
        for (int i = 0; i < perFamily; ++i)
            photos.push_back({conditions[static_cast<std::size_t>(i) % conditions.size()], kTrainingIndex + i});
    return photos;
}

Writer familyRows(const FontFamily& family, int f, const std::vector<Photo>& photos)
{
    const LoadedFaces loaded = loadFaces(family);
    if (loaded.faces.empty())
        throw std::runtime_error(family.name + ": no face could be loaded");
    kavrin::PlateReader reader;
    Writer writer;
    for (const Photo& p : photos) {
        PhotoRecipe recipe = photoRecipe(p.condition, loaded.faces, p.index, p.index % 2 == 1);
        recipe.otherWords = p.index >= kTrainingIndex;
        writePhoto(writer, f, p.condition, recipe, reader);
    }
    return writer;
}

Writer simulatorRows(int family, bool realistic, int count)
{
    kavrin::PlateReader reader;
    Writer writer;
    for (int i = 0; i < count; ++i)
        writeSimulatorPlate(writer, family, trainingMoment(kTrainingVehicle, i, count, realistic), i % 2 == 1, reader);
    return writer;
}

// The families of both networks, then those of the row network only.
std::vector<FontFamily> rowTrainingFamilies()
{
    std::vector<FontFamily> families = familiesFor(FamilyUse::Training);
    for (FontFamily& f : familiesFor(FamilyUse::RowTraining))
        families.push_back(std::move(f));
    return families;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: kavrin-make-rows OUTPUT.bin [PHOTOS_PER_FAMILY [THREADS [tuning]]]\n");
        return 2;
    }
    const bool tuning = argc > 4 && std::string(argv[4]) == "tuning";
    const std::vector<FontFamily> families = tuning ? familiesFor(FamilyUse::Tuning) : rowTrainingFamilies();
    const int perFamily = argc > 2 ? std::atoi(argv[2]) : 4000;
    const int threads = std::max(1, argc > 3 ? std::atoi(argv[3]) : 2);
    const int count = static_cast<int>(families.size());
    const std::vector<Photo> photos = photosOf(perFamily, tuning);
    const auto make = [&](int u) -> Records {
        return u < count ? familyRows(families[static_cast<std::size_t>(u)], u, photos)
                         : simulatorRows(u, u > count, perFamily / 4);
    };
    const auto name = [&](int u) {
        return u < count ? families[static_cast<std::size_t>(u)].name : std::string("simulator, ") + (u > count ? "realistic" : "dot-font");
    };
    std::ofstream out(argv[1], std::ios::binary);
    return writeInOrder(count + (tuning ? 0 : 2), threads, make, name, out) ? 0 : 1;
}
