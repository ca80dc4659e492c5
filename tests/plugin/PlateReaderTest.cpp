#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "PlateReader.h"
#include "sim/JpegEncoder.h"

// The reader's order of work on a photo of several plates, with a recogniser that reads every row
// as the same plate and counts the rows it is given.

namespace {

class CountingRecogniser : public kavrin::LineRecogniser {
public:
    CountingRecogniser(double score, int& rows) : score_(score), rows_(rows) {}

    std::optional<kavrin::LineReading> plateIn(const kavrin::GreyImage&) override
    {
        return kavrin::LineReading{"ABC1234", score_};
    }
    std::optional<kavrin::LineReading> plateInRow(const kavrin::RowLines&) override
    {
        ++rows_;
        return kavrin::LineReading{"ABC1234", score_};
    }

private:
    double score_;
    int& rows_;
};

void fill(zerlok::sim::RgbImage& image, int left, int top, int right, int bottom, std::uint8_t grey)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            std::fill_n(image.at(x, y), 3, grey);
}

// A dark car's back with three light plates one under the other, each with a row of seven dark
// characters (two bars and a crossbar each: an H), as a JPEG.
zerlok::Bytes photoOfThreePlates()
{
    zerlok::sim::RgbImage image(752, 480);
    fill(image, 0, 0, image.width, image.height, 70);
    constexpr int kCharHeight = 30, kCharWidth = 16, kPitch = 22, kLeft = 260;
    for (int top : {60, 200, 340}) {
        fill(image, kLeft - 14, top - 12, kLeft + 7 * kPitch + 8, top + kCharHeight + 12, 225);
        for (int i = 0; i < 7; ++i) {
            const int x = kLeft + i * kPitch;
            fill(image, x, top, x + 4, top + kCharHeight, 30);
            fill(image, x + kCharWidth - 4, top, x + kCharWidth, top + kCharHeight, 30);
            fill(image, x, top + kCharHeight / 2 - 2, x + kCharWidth, top + kCharHeight / 2 + 2, 30);
        }
    }
    return *zerlok::sim::encodeJpeg(image, 95);
}

TEST(PlateReader, StopsReadingAtTheFirstRowSureEnough)
{
    const zerlok::Bytes photo = photoOfThreePlates();
    int rows = 0;
    kavrin::PlateReader unsure(std::make_unique<CountingRecogniser>(0.1, rows), 0.5);
    std::set<int> found;
    for (const kavrin::CandidateLine& line : unsure.candidateLines(photo))
        found.insert(line.row);
    ASSERT_GE(found.size(), 2u) << "the photo's plates are not found as rows";
    EXPECT_EQ(unsure.read(photo), "");
    EXPECT_GE(rows, 3) << "every row is read where none is sure enough";

    rows = 0;
    kavrin::PlateReader sure(std::make_unique<CountingRecogniser>(0.9, rows), 0.5);
    EXPECT_EQ(sure.read(photo), "ABC1234");
    EXPECT_EQ(rows, 1);
}

} // namespace
