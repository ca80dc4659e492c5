// kavrin-time [PHOTOS_PER_FAMILY]: times the plate reader, as the plug-in runs it, on road photos
// of the tuning families under every condition, and prints each condition's CPU ms per photo by
// size with a digest of everything read, so that a change meant only to save time shows that it
// reads the same. The held-out families' times are the benchmark's.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "FontFamilies.h"
#include "PhotoSets.h"
#include "PlateReader.h"

namespace {

using namespace zerlok::plates;

// The mean of `sum` over `n`, 0 where there is nothing (a size without photos).
double meanOf(double sum, double n)
{
    return n > 0 ? sum / n : 0;
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// FNV-1a over every reading in order.
void digest(std::uint64_t& hash, const std::string& text)
{
    for (const char c : text + '\n')
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
}

struct Photo {
    zerlok::Bytes jpeg;
    bool large = false;
};

} // namespace

int main(int argc, char** argv)
{
    const int perFamily = argc > 1 ? std::atoi(argv[1]) : 10;
    std::vector<LoadedFaces> families;
    for (const FontFamily& family : familiesFor(FamilyUse::Tuning))
        families.push_back(loadFaces(family));
    kavrin::PlateReader reader;
    std::uint64_t hash = 14695981039346656037ULL;
    double total[2] = {0, 0}, count[2] = {0, 0}, worst = 0;
    // Every photo is made before any is read, so that a profile of the run past the making shows
    // the reader alone.
    std::vector<std::vector<Photo>> photos;
    for (Condition c : allConditions()) {
        photos.emplace_back();
        for (const LoadedFaces& loaded : families)
            for (int i = 0; !loaded.faces.empty() && i < perFamily; ++i)
                photos.back().push_back({roadPhoto(photoRecipe(c, loaded.faces, kTuningPhotoIndex + i, i % 2 == 1)), i % 2 == 1});
    }
    std::fprintf(stderr, "photos made in %.0f ms\n", cpuMs());
    std::printf("%-26s ms_752  ms_1600  worst\n", "condition");
    for (std::size_t set = 0; set < photos.size(); ++set) {
        double ms[2] = {0, 0}, n[2] = {0, 0}, slowest = 0;
        for (const Photo& photo : photos[set]) {
            const double start = cpuMs();
            digest(hash, reader.read(photo.jpeg));
            const double spent = cpuMs() - start;
            ms[photo.large] += spent, n[photo.large] += 1, slowest = std::max(slowest, spent);
        }
        for (int size = 0; size < 2; ++size)
            total[size] += ms[size], count[size] += n[size];
        worst = std::max(worst, slowest);
        std::printf("%-26s %6.1f  %7.1f  %5.0f\n", conditionName(allConditions()[set]), meanOf(ms[0], n[0]), meanOf(ms[1], n[1]),
                    slowest);
        std::fflush(stdout);
    }
    std::printf("%-26s %6.1f  %7.1f  %5.0f\nreadings digest %016llx\n", "all", meanOf(total[0], count[0]), meanOf(total[1], count[1]), worst,
                static_cast<unsigned long long>(hash));
    return 0;
}
