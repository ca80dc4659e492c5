#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "kavrin_plugin.h"
#include "protocol/Frame.h"
#include "sim/JpegEncoder.h"
#include "sim/RealisticPlate.h"

// The real plate reader, libkavrinCore.so, loaded as the tool loads it: by absolute path from
// the folder it was built into.

namespace {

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

    static inline void* handle = nullptr;
    static inline kavrin_build_info_fn buildInfo = nullptr;
    static inline kavrin_read_plate_fn readPlate = nullptr;
};

struct PhotoCase {
    const char* plate;
    std::uint8_t colour;
    int width;
    int height;
    double plateHeight;
    double angle;
};

// A road-grey picture with one plate in the middle, as a camera's JPEG.
zerlok::Bytes photoOf(const PhotoCase& c)
{
    zerlok::sim::RgbImage picture(c.width, c.height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = static_cast<std::uint8_t>(80 + (i / 3 / static_cast<std::size_t>(c.width)) % 40);
    zerlok::sim::PlateLook look;
    look.angle = c.angle;
    look.noise = 3;
    const zerlok::sim::PlateReading plate{c.plate, c.colour, 1};
    EXPECT_TRUE(zerlok::sim::drawRealisticPlate(picture, c.width / 2.0, c.height * 0.6, c.plateHeight, plate, look));
    zerlok::sim::applySensor(picture, look, 1);
    return zerlok::sim::encodeJpeg(picture, 85).value_or(zerlok::Bytes{});
}

TEST_F(KavrinCore, ExportsTheInterfaceAndNamesItsRecogniser)
{
    ASSERT_NE(buildInfo, nullptr);
    ASSERT_NE(readPlate, nullptr);
    const std::string info = buildInfo();
    EXPECT_NE(info.find("kavrinCore plate reader 1."), std::string::npos) << info;
    EXPECT_NE(info.find("OCR"), std::string::npos) << info;
    EXPECT_EQ(buildInfo(), buildInfo()) << "the text must stay put while loaded";
}

// Dark on white and white on red, straight and turned, both picture sizes; both plate forms.
TEST_F(KavrinCore, ReadsPlatesFromThePixels)
{
    const PhotoCase cases[] = {
        {"ABC1234", 0, 752, 480, 40, 0},
        {"RTX7E05", 1, 752, 480, 40, -4},
        {"HMK3091", 0, 1600, 1200, 56, 5},
    };
    for (const PhotoCase& c : cases)
        EXPECT_EQ(read(photoOf(c)), c.plate) << c.plate;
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
    const zerlok::Bytes photo = photoOf({"ABC1234", 0, 752, 480, 40, 0});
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
