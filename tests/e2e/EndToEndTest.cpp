#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "sim/SimulatorProcess.h"

// The simulator process and the tool process on loopback, as a technician would run them.

namespace {

constexpr int kDeadlineMs = 20000;

// Every video frame the tool receives asks for the next, and the tool asks again after a second
// without one: more video requests within the deadline than that second's repeat could send show
// frames arriving one after the other.
constexpr int kChainedVideoRequests = 30;
static_assert(kChainedVideoRequests * 1000 > kDeadlineMs);

struct ToolRun {
    int exitCode;
    QString out;
    QString err;
};

// The tool as a process of its own, headless; killed if it still runs when this goes.
class ToolProcess {
public:
    explicit ToolProcess(const QStringList& arguments, const QString& platform = "offscreen")
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        if (platform.isEmpty())
            environment.remove("QT_QPA_PLATFORM");
        else
            environment.insert("QT_QPA_PLATFORM", platform);
        process_.setProcessEnvironment(environment);
        process_.start(ZERLOK_TOOL, arguments);
    }
    ~ToolProcess()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.kill();
        process_.waitForFinished();
    }
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    // Reads its standard output as it comes until it holds `text`; false when it ended first or
    // the deadline passed.
    bool waitForOutput(const QString& text)
    {
        const QDeadlineTimer deadline(kDeadlineMs);
        while (!out_.contains(text)) {
            if (deadline.hasExpired() || !process_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
                return false;
            out_ += process_.readAllStandardOutput();
        }
        return true;
    }

    // Waits for it to end by itself.
    ToolRun finish()
    {
        if (!process_.waitForFinished(kDeadlineMs))
            return {-1, out_, "did not finish"};
        out_ += process_.readAllStandardOutput();
        return {process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1, out_,
                process_.readAllStandardError()};
    }

private:
    QProcess process_;
    QString out_;
};

ToolRun runTool(const QStringList& arguments, const QString& platform = "offscreen")
{
    return ToolProcess(arguments, platform).finish();
}

} // namespace

TEST(EndToEnd, ToolConnectsToTheSimulatorAndReceivesLiveVideo)
{
    zerlok::sim::SimulatorProcess simulator(ZERLOK_CAMSIM, {"--verbose"});
    ASSERT_NE(simulator.port(), 0) << simulator.log().toStdString();

    {
        ToolProcess tool({"--video", "127.0.0.1", QString::number(simulator.port())});
        EXPECT_TRUE(simulator.waitForLog(
            [](const QString& log) { return log.count("command 0x01") >= kChainedVideoRequests; }, kDeadlineMs))
            << "video frames did not follow each other";
    } // the tool is stopped, so the simulator's log comes to an end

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
}

// No address on the command line: "Atualizar lista" finds the simulator on loopback, its entry is
// clicked and "Conectar" pressed (the screenshot mode does what a technician does); the picture
// of the window, saved whole before the tool says so, shows it grown to the image area's height:
// connected, with video shown.
TEST(EndToEnd, ToolFindsTheSimulatorConnectsToTheListedAddressAndSavesItsPicture)
{
    zerlok::sim::SimulatorProcess simulator(ZERLOK_CAMSIM);
    ASSERT_NE(simulator.port(), 0) << simulator.log().toStdString();

    QTemporaryDir dir;
    const QString screenshot = dir.filePath("tool.png");
    ToolProcess tool({"--discovery-address", "127.0.0.1", "--port", QString::number(simulator.port()), "--video",
                      "--screenshot", screenshot});
    ASSERT_TRUE(tool.waitForOutput("Screenshot saved to " + screenshot));
    const ToolRun run = tool.finish();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString log = simulator.log();
    EXPECT_TRUE(log.contains("discovery request from 127.0.0.1")) << log.toStdString();
    EXPECT_TRUE(log.contains(" connected (1 client(s))")) << log.toStdString();
    EXPECT_EQ(QImage(screenshot).height(), 816);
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
