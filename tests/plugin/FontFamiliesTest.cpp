#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FontFamilies.h"

// A face listed in two families (a training one and a held-out one, say) would let the benchmark
// measure lettering the reader learned from.
TEST(FontFamilies, GiveEachFaceAndEachNameOneFamily)
{
    std::map<std::string, std::string> familyOfFace;
    std::map<std::string, int> families;
    for (const zerlok::plates::FontFamily& family : zerlok::plates::fontFamilies()) {
        EXPECT_EQ(++families[family.name], 1) << family.name;
        for (const std::string& face : family.files) {
            const auto [at, added] = familyOfFace.emplace(face, family.name);
            EXPECT_TRUE(added) << face << " is in " << at->second << " and " << family.name;
        }
    }
}
