#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "kavrin_plugin.h"
#include "protocol/Frame.h"
#include "PhotoSets.h"
#include "sim/JpegEncoder.h"
#include "sim/Scene.h"

// The real plate reader, libkavrinCore.so, loaded as the tool loads it: by absolute path from
// the folder it was built into.

namespace {

struct PhotoCase {
    const char* family;
    zerlok::plates::Condition condition;
    int index;
    bool large;
};

class KavrinCore : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        handle = dlopen(ZERLOK_PLUGIN_DIR "/libkavrinCore.so", RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        buildInfo = reinterpret_cast<kavrin_build_info_fn>(dlsym(handle, "kavrinBuildInfo"));
        readPlate = reinterpret_cast<kavrin_read_plate_fn>(dlsym(handle, "lePlacaFromMemory"));
    }

    // The reading of `data`, checking that nothing was written past the result area.
    static std::string read(const zerlok::Bytes& data)
    {
        constexpr char kGuard = '\x5A';
        std::vector<char> area(KAVRIN_RESULT_SIZE + 64, kGuard);
        std::fill_n(area.begin(), KAVRIN_RESULT_SIZE, '\0');
        const std::int32_t options[KAVRIN_OPTION_COUNT] = {KAVRIN_OPTION_0, KAVRIN_OPTION_1};
        readPlate(data.data(), static_cast<std::int32_t>(data.size()), options, area.data());
        for (std::size_t i = KAVRIN_RESULT_SIZE; i < area.size(); ++i)
            EXPECT_EQ(area[i], kGuard) << "written past the result area at " << i;
        EXPECT_NE(std::memchr(area.data(), '\0', KAVRIN_RESULT_SIZE), nullptr) << "no NUL in the result area";
        return std::string(area.data(), strnlen(area.data(), KAVRIN_RESULT_SIZE));
    }

    // Expects the road photo of each case read as its plate.
    static void expectPlatesRead(std::span<const PhotoCase> cases);

    static inline void* handle = nullptr;
    static inline kavrin_build_info_fn buildInfo = nullptr;
    static inline kavrin_read_plate_fn readPlate = nullptr;
};

// The faces of a font family, loaded once.
const std::vector<const zerlok::plates::FontFace*>& facesOf(const std::string& name)
{
    static std::map<std::string, zerlok::plates::LoadedFaces> loaded;
    if (loaded.find(name) == loaded.end())
        for (const zerlok::plates::FontFamily& family : zerlok::plates::fontFamilies())
            if (family.name == name)
                loaded[name] = zerlok::plates::loadFaces(family);
    const auto& faces = loaded[name].faces;
    EXPECT_FALSE(faces.empty()) << name << " is not installed";
    return faces;
}

zerlok::plates::PhotoRecipe recipeOf(const PhotoCase& c)
{
    return zerlok::plates::photoRecipe(c.condition, facesOf(c.family), c.index, c.large);
}

void KavrinCore::expectPlatesRead(std::span<const PhotoCase> cases)
{
    for (const PhotoCase& c : cases) {
        const zerlok::plates::PhotoRecipe recipe = recipeOf(c);
        EXPECT_EQ(read(zerlok::plates::roadPhoto(recipe)), recipe.text) << c.family << " " << c.index;
    }
}

TEST_F(KavrinCore, ExportsTheInterfaceAndNamesItsRecogniser)
{
    ASSERT_NE(buildInfo, nullptr);
    ASSERT_NE(readPlate, nullptr);
    const std::string info = buildInfo();
    EXPECT_NE(info.find("kavrinCore plate reader 3."), std::string::npos) << info;
    EXPECT_NE(info.find("OCR"), std::string::npos) << info;
    EXPECT_EQ(buildInfo(), buildInfo()) << "the text must stay put while loaded";
}

// Road photos of both sizes with plates in typefaces the reader never saw: narrow highway
// lettering, a signage face and a mono face, straight and turned.
TEST_F(KavrinCore, ReadsPlatesInTypefacesItNeverSaw)
{
    using enum zerlok::plates::Condition;
    const PhotoCase cases[] = {
        {"Roadgeek 2014", Base, 2, false}, {"Roadgeek 2014", Base, 7, true}, {"Tiresias", Base, 1, false},
        {"Tiresias", Rotation, 1, true},   {"mononoki", Base, 5, false},     {"Tiresias", Base, 3, false},
    };
    expectPlatesRead(cases);
}

// Plates whose characters touch the frame's line (a Q's tail, feet on the frame, a character at the
// plate's end whose light ink runs over the frame into the car's light body), in tuning families.
TEST_F(KavrinCore, ReadsCharactersThatTouchThePlatesFrame)
{
    using enum zerlok::plates::Condition;
    const PhotoCase cases[] = {
        {"B612", Base, 2000020, false}, {"Karla", Base, 2000022, false}, {"Play", Base, 2000032, false}, {"Beteckna", Base, 2000017, true},
    };
    expectPlatesRead(cases);
}

// A round fifth character on the newer plate is the letter O, on the older the digit 0, whichever
// the face draws alike: the band along the newer plate's top tells them apart.
TEST_F(KavrinCore, ReadsTheFifthCharacterAsThePlatesFormHasIt)
{
    using enum zerlok::plates::Condition;
    const PhotoCase cases[] = {{"Karla", Small, 2000021, true}, {"Play", Night, 2000018, false}, {"Karla", Sticker, 2000000, false}};
    expectPlatesRead(cases);
}

// Letters and digits that the face draws alike, read as the place has them: B as 8, Q as 0 and G as
// 6 where a digit stands, 5 as S where a letter does.
TEST_F(KavrinCore, ReadsLookAlikesAsThePlaceHasThem)
{
    using enum zerlok::plates::Condition;
    const PhotoCase cases[] = {
        {"Play", Base, 2000016, false}, {"Karla", Night, 2000016, false}, {"Karla", Dirt, 2000000, false}, {"Play", Sticker, 2000020, false},
    };
    expectPlatesRead(cases);
}

// Plates blurred by the vehicle's motion along their row, or out of focus, that are read only once
// the blur is undone.
TEST_F(KavrinCore, ReadsBlurredPlatesOnceTheBlurIsUndone)
{
    using enum zerlok::plates::Condition;
    const PhotoCase cases[] = {
        {"Roadgeek 2014", Motion, 22, false}, {"Tiresias", Motion, 12, false}, {"mononoki", Motion, 27, true},
        {"Manrope", Motion, 7, true},         {"Roadgeek 2014", Blur, 2, false}, {"B612", Blur, 2000018, false},
    };
    expectPlatesRead(cases);
}

// Plates blurred so far that the character cells alone read none of them (reader 2.12 returned
// nothing): the row network reads each row whole, in grey, with or without the blur undone.
TEST_F(KavrinCore, ReadsBlurredRowsWhole)
{
    using enum zerlok::plates::Condition;
    const PhotoCase cases[] = {
        {"Cabin", Motion, 2000009, true},   {"Karla", Motion, 2000010, false}, {"League Mono", Motion, 2000013, true},
        {"Beteckna", Motion, 2000000, false}, {"Cabin", Blur, 2000011, true},  {"Play", Blur, 2000012, false},
    };
    expectPlatesRead(cases);
}

// Plates whose row is found among the pieces of run-together groups, below the two best such rows,
// in photos with fewer than three rows found as they are: read in the places those rows leave free.
TEST_F(KavrinCore, ReadsRunTogetherRowsInThePlacesOfRowsNotFound)
{
    using enum zerlok::plates::Condition;
    const PhotoCase cases[] = {{"Play", Blur, 2000004, false}, {"Play", Blur, 2000034, false}, {"Cabin", Dirt, 2000008, false}};
    expectPlatesRead(cases);
}

// Rows of building windows, stickers and the car's lettering are no plate, and a plate with a
// character half covered is not guessed at.
TEST_F(KavrinCore, ReadsNothingButPlates)
{
    using enum zerlok::plates::Condition;
    const PhotoCase cases[] = {
        {"Roadgeek 2014", Windows, 0, false}, {"Roadgeek 2014", Windows, 1, true}, {"Tiresias", Stickers, 2, false},
        {"mononoki", Lettering, 3, true},     {"Roadgeek 2014", Covered, 4, false}, {"Tiresias", Covered, 5, true},
    };
    for (const PhotoCase& c : cases)
        EXPECT_EQ(read(zerlok::plates::roadPhoto(recipeOf(c))), "") << c.family << " " << c.index;
}

// The step of `vehicle`'s approach at which its plate in the simulator's photos of that size is
// `plateHeight` pixels high, or as near as it comes.
zerlok::sim::SceneState withPlateHeight(std::int64_t vehicle, int plateHeight, int width, int height)
{
    zerlok::sim::SceneState best{vehicle * zerlok::sim::kStepsPerVehicle};
    for (int k = 1; k < zerlok::sim::kStepsPerVehicle; ++k) {
        const zerlok::sim::SceneState state{vehicle * zerlok::sim::kStepsPerVehicle + k};
        if (std::abs(zerlok::sim::plateHeight(state, width, height) - plateHeight) <
            std::abs(zerlok::sim::plateHeight(best, width, height) - plateHeight))
            best = state;
    }
    return best;
}

// The simulator's own photos, plates in the camera's 5 x 7 dot font (where V and U, 8 and B differ
// by a dot or two): read exactly from twice the smallest size the simulator draws them at, and
// at the smallest (characters 7 dots high) read exactly or not at all, never as another plate.
TEST_F(KavrinCore, ReadsTheCamerasDotFont)
{
    struct SimulatorCase {
        std::int64_t vehicle;
        int plateHeight;
        bool large;
    };
    const SimulatorCase cases[] = {{139, 11, false},   {142, 11, false},   {145, 22, false}, {139, 22, false},
                                   {100155, 11, true}, {100146, 22, true}, {100148, 33, true}};
    for (const SimulatorCase& c : cases) {
        const int width = c.large ? 1600 : 752, height = c.large ? 1200 : 480;
        const zerlok::sim::SceneState state = withPlateHeight(c.vehicle, c.plateHeight, width, height);
        const auto jpeg = zerlok::sim::encodeJpeg(zerlok::sim::renderScene(state, width, height), 85);
        ASSERT_TRUE(jpeg);
        const std::string plate = read(*jpeg), truth = zerlok::sim::plateAt(state).text;
        if (c.plateHeight > 11)
            EXPECT_EQ(plate, truth) << "vehicle " << c.vehicle;
        else
            EXPECT_TRUE(plate.empty() || plate == truth) << "vehicle " << c.vehicle << ": " << truth << " read as " << plate;
    }
}

// The camera's own reading in the comment is not the plug-in's: a photo without a plate in its
// pixels reads as nothing, whatever its comment says.
TEST_F(KavrinCore, IgnoresTheCommentAndReadsNothingWithoutAPlate)
{
    zerlok::sim::RgbImage picture(752, 480);
    std::fill(picture.pixels.begin(), picture.pixels.end(), std::uint8_t{120});
    const auto jpeg = zerlok::sim::encodeJpeg(picture, 85, ";Placa=ABC1234;CorPlaca=0;Contagem=1;");
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(read(*jpeg), "");
}

zerlok::Bytes seed(const char* name)
{
    std::ifstream in(std::string(ZERLOK_KAVRIN_SEEDS) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Anything that is not a readable photo gives an empty text, without a crash or a long wait
// (how long each takes is measured in the benchmark).
TEST_F(KavrinCore, HostileDataReadsAsNothing)
{
    const zerlok::Bytes photo = zerlok::plates::roadPhoto(recipeOf({"Tiresias", zerlok::plates::Condition::Base, 0, false}));
    std::mt19937 random(7);
    zerlok::Bytes noise(100000);
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(random());
    // A baseline header claiming 16000 x 16000 pixels, and no data after it.
    zerlok::Bytes huge(photo.begin(), photo.begin() + 200);
    for (std::size_t i = 0; i + 8 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = 16000 >> 8, huge[i + 6] = 16000 & 0xFF, huge[i + 7] = 16000 >> 8, huge[i + 8] = 16000 & 0xFF;
            break;
        }
    const std::vector<zerlok::Bytes> inputs = {
        {},
        {0xFF, 0xD8},
        zerlok::Bytes(photo.begin(), photo.begin() + static_cast<std::ptrdiff_t>(photo.size() / 3)),
        noise,
        huge,
        // 646 bytes whose header claims 2048 x 6144 pixels: a few blocks of data, the rest missing.
        seed("claims-2048x6144.jpg"),
        // 3.6 KB, progressive in 100 scans, claiming 2048 x 6144: scans with almost no data.
        seed("progressive-100-scans.jpg"),
    };
    for (std::size_t i = 0; i < inputs.size(); ++i)
        EXPECT_EQ(read(inputs[i]), "") << "input " << i;

    char area[KAVRIN_RESULT_SIZE] = {'x'};
    const std::int32_t options[KAVRIN_OPTION_COUNT] = {KAVRIN_OPTION_0, KAVRIN_OPTION_1};
    readPlate(nullptr, 10, options, area); // no data
    EXPECT_EQ(area[0], '\0');
    readPlate(photo.data(), -1, options, area); // a negative length
    EXPECT_EQ(area[0], '\0');
}

} // namespace
