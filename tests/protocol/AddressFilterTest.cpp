#include <gtest/gtest.h>

#include "discovery/AddressFilter.h"

using namespace zerlok;

TEST(AddressFilter, KeepsTheShapeOfADottedAddressAndPutsTheCaretWhereTheLastDropStood)
{
    struct Case {
        const char* typed;
        int caret; // after the input, as the edit reports it
        const char* kept;
        int keptCaret;
    };
    const Case cases[] = {
        {"1921", 4, "192", 3},                 // a fourth digit
        {"256", 3, "25", 2},                   // a group past 255
        {"256.1", 5, "25.1", 2},               // pasted: the caret goes to the dropped 6
        {"1.2.3.4.5", 9, "1.2.3.45", 7},       // a fourth dot; the digit after it joins the last group
        {".1", 2, "1", 0},                     // a leading dot
        {"192.168.0.2555", 14, "192.168.0.255", 13},
        {"300", 3, "30", 2},
        {"3001.5", 6, "30.5", 3},              // every digit after 300 is dropped up to the dot
        {"1..2", 4, "1.2", 2},
        {".5", 2, "5", 0},
        {"0001", 4, "000", 3},
        {"10.0.a", 6, "10.0.", 5},             // a letter
        {"10.0", 1, "10.0", 1},                // nothing dropped: the caret stays
        {"", 0, "", 0},
        {"2560000000000000000.1", 21, "25.1", 18}, // a long run of digits past 255 stays dropped
    };
    for (const Case& c : cases)
        EXPECT_EQ(filterAddress(c.typed, c.caret), (FilteredAddress{c.kept, c.keptCaret})) << c.typed;
}
