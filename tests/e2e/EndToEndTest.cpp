#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "sim/SimulatorProcess.h"

// The simulator process and the tool process on loopback, as a technician would run them.

namespace {

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

ToolRun runTool(const QStringList& arguments, const QString& platform = "offscreen")
{
    QProcess tool;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    if (platform.isEmpty())
        environment.remove("QT_QPA_PLATFORM");
    else
        environment.insert("QT_QPA_PLATFORM", platform);
    tool.setProcessEnvironment(environment);
    tool.start(ZERLOK_TOOL, arguments);
    if (!tool.waitForFinished(20000))
        return {-1, {}, "did not finish"};
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1, tool.readAllStandardOutput(),
            tool.readAllStandardError()};
}

} // namespace

TEST(EndToEnd, ToolConnectsToTheSimulatorAndShowsLiveVideo)
{
    zerlok::sim::SimulatorProcess simulator(ZERLOK_CAMSIM, {"--verbose"});
    ASSERT_NE(simulator.port(), 0) << simulator.log().toStdString();

    QTemporaryDir dir;
    const QString screenshot = dir.filePath("tool.png");
    const ToolRun run = runTool({"--video", "--screenshot", screenshot, "127.0.0.1", QString::number(simulator.port())});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();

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

// No address on the command line: "Atualizar lista" finds the simulator on loopback, its entry is
// clicked and "Conectar" pressed (the screenshot mode does what a technician does).
TEST(EndToEnd, ToolFindsTheSimulatorAndConnectsToTheListedAddress)
{
    zerlok::sim::SimulatorProcess simulator(ZERLOK_CAMSIM);
    ASSERT_NE(simulator.port(), 0) << simulator.log().toStdString();

    QTemporaryDir dir;
    const QString screenshot = dir.filePath("tool.png");
    const ToolRun run = runTool({"--discovery-address", "127.0.0.1", "--port", QString::number(simulator.port()),
                             "--video", "--screenshot", screenshot});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString log = simulator.log();
    EXPECT_TRUE(log.contains("discovery request from 127.0.0.1")) << log.toStdString();
    EXPECT_TRUE(log.contains(" connected (1 client(s))")) << log.toStdString();
    EXPECT_EQ(QImage(screenshot).height(), 816); // connected, with video
}

TEST(EndToEnd, HelpAndVersionNeedNoDisplayAndMistakesAreErrors)
{
    const ToolRun help = runTool({"-h"}, QString());
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: zerlok-tool")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--discovery-address"));
    const ToolRun version = runTool({"--version"}, QString());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("zerlok-tool " PROJECT_VERSION "\nplate plug-in: ")) << version.out.toStdString();
    const ToolRun typo = runTool({"--vidoe", "127.0.0.1"}, QString());
    EXPECT_EQ(typo.exitCode, 2);
    EXPECT_TRUE(typo.err.contains("vidoe")) << typo.err.toStdString();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
