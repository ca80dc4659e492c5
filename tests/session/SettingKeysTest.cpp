#include <gtest/gtest.h>

#include "session/SettingKeys.h"

using namespace zerlok;

namespace {

struct KeyCase {
    const char* key;
    const char* text;
    SettingValues values; // empty: refused with `error` in the reason
    const char* error = "";
};

} // namespace

// Keys are read as the panel and the dialog take their values: names for the selections, the
// edits' limits, the values the panel never sends (a level of 1 to 6) and those the dialog calls
// invalid (a gamma of 2 to 69) refused before anything is sent.
TEST(SettingKeys, ValuesAreReadWithinTheControlsRanges)
{
    const KeyCase cases[] = {
        {"shutter", "2047", {2047}},
        {"shutter", "2048", {}, "out of range (0-2047)"},
        {"gain", "-1", {}, "out of range (0-72)"},
        {"level", "0", {0}},
        {"level", "6", {}, "(0 or 7-62)"},
        {"gamma", "69", {}, "(0, 1 or 70-255)"},
        {"gamma", "70", {70}},
        {"flash", "Unico", {2}},
        {"flash", "9", {}, "desativado|unico|"},
        {"trigger", "af2", {7}},
        {"hdr", "on", {1}},
        {"auto-iris", "false", {0}},
        {"io_format", "bmp24", {6}},
        {"white_balance", "10,20,30", {10, 20, 30}},
        {"white_balance", "10,20", {}, "3 numbers"},
        {"weights", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,0", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0}},
        {"shadow", "nine", {}, "is not a number"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        const SettingKey* key = findSettingKey(c.key);
        ASSERT_NE(key, nullptr);
        QString error;
        const auto values = parseSettingValue(*key, c.text, error);
        if (c.values.empty()) {
            EXPECT_FALSE(values);
            EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
        } else {
            ASSERT_TRUE(values) << error.toStdString();
            EXPECT_EQ(*values, c.values);
        }
    }
    EXPECT_EQ(findSettingKey("no_such_key"), nullptr);
}

// The adjustments need firmware 10, the alternative settings above 10, and the raw and BMP24
// formats belong to the older and the newer firmware.
TEST(SettingKeys, ModelsRefuseWhatTheyLack)
{
    const auto refusal = [](const char* name, SettingValues values, CameraModel model) {
        return modelRefusal(*findSettingKey(name), values, model);
    };
    EXPECT_FALSE(refusal("saturation", {1}, CameraModel::Classic).isEmpty());
    EXPECT_TRUE(refusal("saturation", {1}, CameraModel::Zerlok77).isEmpty());
    EXPECT_FALSE(refusal("alt_gamma", {90}, CameraModel::Zerlok77).isEmpty());
    EXPECT_TRUE(refusal("alt_gamma", {90}, CameraModel::Zerlok77Extended).isEmpty());
    EXPECT_FALSE(refusal("io_format", {6}, CameraModel::Classic).isEmpty());
    EXPECT_FALSE(refusal("io_format", {2}, CameraModel::Zerlok77).isEmpty());
    EXPECT_TRUE(refusal("shutter", {10}, CameraModel::Classic).isEmpty());
}
