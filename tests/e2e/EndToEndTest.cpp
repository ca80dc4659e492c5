#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "sim/SimulatorProcess.h"

// The simulator process and the tool process on loopback, as a technician would run them.

TEST(EndToEnd, ToolConnectsToTheSimulatorAndShowsLiveVideo)
{
    zerlok::sim::SimulatorProcess simulator(ZERLOK_CAMSIM, {"--verbose"});
    ASSERT_NE(simulator.port(), 0) << simulator.log().toStdString();

    QTemporaryDir dir;
    const QString screenshot = dir.filePath("tool.png");
    QProcess tool;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    tool.setProcessEnvironment(environment);
    tool.start(ZERLOK_TOOL, {"--video", "--screenshot", screenshot, "127.0.0.1", QString::number(simulator.port())});
    ASSERT_TRUE(tool.waitForFinished(20000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    // The connect sequence, in order: the status poll's 17 queries, then context switching off.
    const QString log = simulator.log();
    QStringList sequence;
    for (const char* code : {"20", "10", "30", "83", "48", "81", "4B", "4D", "4F", "57", "59", "5B", "62", "64", "66",
                             "6A", "68"})
        sequence << QString("query 0x%1\n").arg(code);
    sequence << "command 0x4A context switching 00";
    qsizetype at = 0;
    for (const QString& line : sequence) {
        at = log.indexOf(line, at);
        ASSERT_GE(at, 0) << "missing in order: " << line.toStdString() << "\n" << log.left(2000).toStdString();
    }
    EXPECT_TRUE(log.contains("command 0x01")) << "no video request";

    // The window grew to the image area's height: video frames were received and shown.
    const QImage picture(screenshot);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.height(), 816);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
