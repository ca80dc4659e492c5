#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

// The simulator process and the tool process on loopback, as a technician would run them.
namespace {

class Simulator {
public:
    Simulator()
    {
        process_.setProgram(ZERLOK_CAMSIM);
        process_.setArguments({"--port", "0", "--verbose"});
        process_.setReadChannel(QProcess::StandardError); // the simulator logs on stderr
        process_.start();
        const QRegularExpression listening(R"(listening on 127\.0\.0\.1:(\d+))");
        while (process_.waitForReadyRead(5000)) {
            log_ += process_.readAllStandardError();
            if (const auto match = listening.match(log_); match.hasMatch()) {
                port_ = match.captured(1);
                return;
            }
        }
    }
    ~Simulator()
    {
        process_.terminate();
        process_.waitForFinished(3000);
    }

    QString port() const { return port_; }
    // Everything the simulator has logged so far.
    QString log()
    {
        do
            log_ += process_.readAllStandardError();
        while (process_.waitForReadyRead(200));
        return log_;
    }

private:
    QProcess process_;
    QString log_;
    QString port_;
};

} // namespace

TEST(EndToEnd, ToolConnectsToTheSimulatorAndShowsLiveVideo)
{
    Simulator simulator;
    ASSERT_FALSE(simulator.port().isEmpty()) << simulator.log().toStdString();

    QTemporaryDir dir;
    const QString screenshot = dir.filePath("tool.png");
    QProcess tool;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    tool.setProcessEnvironment(environment);
    tool.start(ZERLOK_TOOL, {"--video", "--screenshot", screenshot, "127.0.0.1", simulator.port()});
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
