#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#include "session/PhotoPipeline.h"
#include "session/PlateReadingQueue.h"

using namespace zerlok;

namespace {

// A minimal JPEG as the pipeline sees one: whole markers and a camera comment.
std::shared_ptr<const Bytes> jpeg(const std::string& comment)
{
    Bytes data = {0xFF, 0xD8, 0xFF, 0xFE, 0x00, static_cast<std::uint8_t>(comment.size() + 2)};
    data.insert(data.end(), comment.begin(), comment.end());
    data.insert(data.end(), {0xFF, 0xD9});
    return std::make_shared<const Bytes>(data);
}

// A plate reader held until the test lets it go, as a plug-in busy with a hostile photo.
struct HeldReader {
    std::atomic<bool> released{false};
    std::atomic<int> reads{0};

    PhotoPipeline::PlateReader reader()
    {
        return {[] { return true; }, [this](std::span<const std::uint8_t>) {
                    while (!released)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    ++reads;
                    return QStringLiteral("XYZ9876");
                }};
    }
};

class PhotoPipelineTest : public ::testing::Test {
protected:
    QStringList saved() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir folder;
    HeldReader held;
};

} // namespace

// The window does not wait for the plug-in: photos are taken at once and saved, in the order they
// came and each once, when the readings before them are in; a bitmap waits its turn.
TEST_F(PhotoPipelineTest, SavesInOrderOnceTheReadingsAreIn)
{
    PhotoPipeline photos(held.reader());
    photos.setDirectory(folder.path());
    QSignalSpy plates(&photos, &PhotoPipeline::plateRead);
    photos.add(1, jpeg(";Placa=ABC1234;CorPlaca=1;"), true);
    photos.add(1, jpeg(""), true);
    photos.add(0, std::make_shared<const Bytes>(Bytes{'B', 'M'}), false);
    EXPECT_TRUE(saved().isEmpty()); // nothing waited for the reader

    held.released = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved().size() == 3; }, 5000));
    const QStringList names = saved();
    EXPECT_TRUE(names[0].startsWith("0_") && names[0].endsWith("_ABC1234_XYZ9876_V.jpg")) << names[0].toStdString();
    EXPECT_TRUE(names[1].startsWith("1_") && names[1].endsWith("__XYZ9876.jpg")) << names[1].toStdString();
    EXPECT_TRUE(names[2].startsWith("2_") && names[2].endsWith(".bmp")) << names[2].toStdString();
    EXPECT_EQ(plates.count(), 2);
    EXPECT_EQ(plates[0][0].value<std::uint64_t>(), 1u);
    EXPECT_EQ(held.reads, 2);
}

// Closing while a reading is under way: the reading is waited for, and every photo is saved once.
TEST_F(PhotoPipelineTest, FinishSavesThePhotosWaitingForTheirReading)
{
    PhotoPipeline photos(held.reader());
    photos.setDirectory(folder.path());
    photos.add(1, jpeg(";Placa=ABC1234;"), true);
    photos.add(1, jpeg(";Placa=DEF5678;"), true);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        held.released = true;
    });
    photos.finish();
    release.join();
    const QStringList names = saved();
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(names[0].endsWith("_ABC1234_XYZ9876_B.jpg")) << names[0].toStdString();
    EXPECT_TRUE(names[1].endsWith("_DEF5678_XYZ9876_B.jpg")) << names[1].toStdString();
    photos.finish(); // a second close saves nothing twice
    EXPECT_EQ(saved().size(), 2);
}

// A plug-in that does not come back in time: the photos are saved with the camera's plate alone,
// and the plug-in is known to be still running.
TEST_F(PhotoPipelineTest, FinishDoesNotWaitForeverForAPlugInThatHangs)
{
    {
        PhotoPipeline photos(held.reader());
        photos.setDirectory(folder.path());
        photos.add(1, jpeg(";Placa=ABC1234;"), true);
        photos.finish();
        const QStringList names = saved();
        ASSERT_EQ(names.size(), 1);
        EXPECT_TRUE(names[0].endsWith("_ABC1234_B.jpg")) << names[0].toStdString();
        EXPECT_FALSE(photos.pluginIdle());
        held.released = true; // lets the worker end; the reading that comes late changes nothing
    }
    EXPECT_EQ(saved().size(), 1);
}

// Without a plug-in, a photo is named from its comment or trailer and saved at once.
TEST_F(PhotoPipelineTest, WithoutAPlugInPhotosAreSavedAtOnce)
{
    PhotoPipeline photos({[] { return false; }, [](std::span<const std::uint8_t>) { return QString(); }});
    photos.setDirectory(folder.path());
    QSignalSpy savedSpy(&photos, &PhotoPipeline::saved);
    photos.add(1, jpeg(";Placa=ABC1234;CorPlaca=0;"), true);
    ASSERT_EQ(savedSpy.count(), 1);
    EXPECT_TRUE(saved().value(0).endsWith("_ABC1234_B.jpg")) << saved().value(0).toStdString();
    photos.add(1, jpeg(";Placa=ABC1234;"), false); // markers not whole: no plate
    EXPECT_TRUE(saved().value(1).endsWith(".jpg") && !saved().value(1).contains("ABC")) << saved().value(1).toStdString();
}
