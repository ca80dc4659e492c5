#include "SimulatedCamera.h"

#include <chrono>

#include <QRegularExpression>

#include "imaging/PlateLibrary.h"

using namespace zerlok;

// The real plate reader (libkavrinCore.so) beside the tool, reading the simulator's realistic
// plates: its reading joins the camera's in the photo's name and its build text the caption.
TEST_F(SimulatedCamera, RealPlateReaderReadsThePhotoBesideTheCamera)
{
    PlateLibrary reader;
    ASSERT_TRUE(reader.load(ZERLOK_PLUGIN_DIR)) << reader.errorString().toStdString();
    const QString buildInfo = reader.buildInfo().value_or(QString());
    ASSERT_FALSE(buildInfo.isEmpty());

    sim::CameraOptions options;
    options.realisticPlates = true;
    connect(options, {}, ZERLOK_PLUGIN_DIR);
    EXPECT_TRUE(form->windowTitle().endsWith("         KBI: " + buildInfo)) << form->windowTitle().toStdString();
    // A moment when a vehicle's plate is close and clear, held still.
    camera->model().setClock([] { return std::chrono::milliseconds(297 * sim::kStepMs); });
    selectFormat("JPG");
    ui().fotoButton->click();
    const QStringList saved = waitForSavedPhotos(1, 15000);
    ASSERT_EQ(saved.size(), 1);
    const auto match = QRegularExpression(R"(^0_\d{12}_([A-Z0-9]{7})_([A-Z0-9]{7})_[BV]\.jpg$)").match(saved[0]);
    ASSERT_TRUE(match.hasMatch()) << saved[0].toStdString();
    EXPECT_EQ(match.captured(1), "KIE6422"); // the camera's reading, from the comment
    EXPECT_EQ(match.captured(2), "KIE6422"); // the plug-in's, from the pixels
    // The reading is stamped beside the camera's plate, in its colours, once it has come.
    const QRgb cell = ui().Image1->image().pixel(300, 0);
    EXPECT_EQ(cell, saved[0].endsWith("_V.jpg") ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
}
