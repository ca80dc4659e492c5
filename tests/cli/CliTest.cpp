#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <csignal>

#include "sim/CameraSeed.h"
#include "sim/SimulatorProcess.h"
#include "sim/SiteAddresses.h"

using namespace zerlok;

namespace {

constexpr int kCameras = 20; // camera 19 is silent, camera 20 refuses connections
constexpr int kSilent = 19;
constexpr int kRefusing = 20;

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;

    // The JSON objects of standard output, one a line.
    QList<QJsonObject> lines() const
    {
        QList<QJsonObject> objects;
        for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
            objects << QJsonDocument::fromJson(line.toUtf8()).object();
        return objects;
    }
};

CliRun runCli(const QStringList& arguments)
{
    QProcess cli;
    cli.start(ZERLOK_CLI, arguments);
    if (!cli.waitForFinished(30000)) {
        cli.kill();
        return {-1, {}, "did not finish"};
    }
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}

QString cameraAddress(int number)
{
    const Ipv4 a = sim::siteCameraAddress(number);
    return QStringLiteral("%1.%2.%3.%4").arg(a[0]).arg(a[1]).arg(a[2]).arg(a[3]);
}

QString macOf(int number)
{
    QStringList bytes;
    for (const std::uint8_t b : sim::seededMac(static_cast<std::uint32_t>(number)))
        bytes << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return bytes.join(':');
}

// One simulated site for the whole suite; each test asks cameras of its own, so that what one
// sets does not meet another's expectations.
class CliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        site = new sim::SimulatorProcess(ZERLOK_CAMSIM, {"--cameras", QString::number(kCameras), "--silent", "1", "--refuse", "1"});
    }
    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
    }
    void SetUp() override { ASSERT_NE(site->port(), 0) << site->log().toStdString(); }

    static QString port() { return QString::number(site->port()); }
    // Camera `number` as a target with its port.
    static QString target(int number) { return cameraAddress(number) + ':' + port(); }
    static QStringList targets(std::initializer_list<int> numbers)
    {
        QStringList list;
        for (const int n : numbers)
            list << target(n);
        return list;
    }

    static inline sim::SimulatorProcess* site = nullptr;
};

} // namespace

// Discovery asked at the simulator's address on loopback hears every answering camera once, in
// address order; the silent and the refusing camera do not answer.
TEST_F(CliTest, DiscoverListsTheAnsweringCameras)
{
    const CliRun run = runCli({"discover", "--address", "127.0.0.1", "--port", port(), "--wait", "500", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList heard;
    for (const QJsonObject& line : run.lines())
        heard << line["address"].toString();
    QStringList expected;
    for (int n = 1; n <= kCameras - 2; ++n)
        expected << cameraAddress(n);
    EXPECT_EQ(heard, expected);
}

// Each camera's line carries the values the simulator seeded it with; the silent and the refusing
// camera are reported unreachable with their reason, named on standard error, and the exit status
// says that not every camera answered.
TEST_F(CliTest, StatusReportsEachCameraAndTheOnesThatDoNotAnswer)
{
    const CliRun run = runCli(QStringList{"status", "--json", "--timeout", "1000"} + targets({1, 2, kSilent, kRefusing}));
    EXPECT_EQ(run.exitCode, 1);
    const QList<QJsonObject> lines = run.lines();
    ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
    for (int i = 0; i < 2; ++i) {
        const int n = i + 1;
        const sim::CameraSettings seeded = sim::seededSettings(static_cast<std::uint32_t>(n));
        const QJsonObject& s = lines[i];
        SCOPED_TRACE(s["camera"].toString().toStdString());
        EXPECT_EQ(s["camera"].toString(), target(n));
        EXPECT_TRUE(s["reachable"].toBool());
        EXPECT_EQ(s["version"].toString(), "11.4");
        EXPECT_EQ(s["model"].toString(), "zerlok77-daynight");
        EXPECT_EQ(s["mac"].toString(), macOf(n));
        EXPECT_EQ(s["ip"].toString(), cameraAddress(n));
        EXPECT_EQ(s["delay"].toInt(), seeded.delay);
        EXPECT_EQ(s["level"].toInt(), seeded.desiredLevel);
        EXPECT_EQ(s["shutter_1"].toInt(), seeded.exposure[0].shutter[0]);
        EXPECT_EQ(s["gain_1"].toInt(), seeded.exposure[0].gain[0]);
        EXPECT_EQ(s["saturation"].toInt(), seeded.saturation);
        EXPECT_EQ(s["contrast"].toInt(), seeded.contrast);
        EXPECT_EQ(s["shutter_mode"].toString(), "auto");
        EXPECT_EQ(s["shutter"].toInt(), seeded.exposure[0].shutter[1]); // the auto mode's value
        EXPECT_EQ(s["weights"].toArray().size(), 16);
        EXPECT_TRUE(s["daynight_position"].toString() == "day" || s["daynight_position"].toString() == "night");
    }
    EXPECT_FALSE(lines[2]["reachable"].toBool());
    EXPECT_TRUE(lines[2]["error"].toString().contains("no answer within 1000 ms")) << lines[2]["error"].toString().toStdString();
    EXPECT_FALSE(lines[3]["reachable"].toBool());
    EXPECT_TRUE(lines[3]["error"].toString().contains("refused")) << lines[3]["error"].toString().toStdString();
    EXPECT_TRUE(run.err.contains(target(kSilent) + ": no answer")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(target(kRefusing) + ": connection refused")) << run.err.toStdString();
}

// Confirmed settings are what the next status shows; a value out of range is refused before
// anything is sent (the simulator logs every settings command it gets); a silent camera among good
// ones fails alone.
TEST_F(CliTest, SetIsConfirmedByTheCameras)
{
    const CliRun set = runCli(QStringList{"set", "--json", "--timeout", "1500"} + targets({3, 4, kSilent}) +
                              QStringList{"shutter_mode=fixo", "shutter=1234", "flash=continuo", "saturation=77", "hdr=on"});
    EXPECT_EQ(set.exitCode, 1);
    const QList<QJsonObject> lines = set.lines();
    ASSERT_EQ(lines.size(), 3) << set.out.toStdString();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(lines[i]["ok"].toBool()) << set.out.toStdString();
        for (const QJsonValue setting : lines[i]["settings"].toArray())
            EXPECT_EQ(setting["result"].toString(), "confirmed") << setting["key"].toString().toStdString();
    }
    EXPECT_FALSE(lines[2]["ok"].toBool());
    EXPECT_TRUE(set.err.contains(target(kSilent))) << set.err.toStdString();

    const CliRun status = runCli(QStringList{"status", "--json"} + targets({3, 4}));
    ASSERT_EQ(status.exitCode, 0) << status.err.toStdString();
    for (const QJsonObject& s : status.lines()) {
        EXPECT_EQ(s["shutter_mode"].toString(), "fixo");
        EXPECT_EQ(s["shutter"].toInt(), 1234);
        EXPECT_EQ(s["flash"].toString(), "continuo");
        EXPECT_EQ(s["saturation"].toInt(), 77);
        EXPECT_TRUE(s["hdr"].toBool());
    }

    const CliRun outOfRange = runCli({"set", target(5), "shutter=100", "gain=73"});
    EXPECT_EQ(outOfRange.exitCode, 2);
    EXPECT_TRUE(outOfRange.err.contains("gain: 73 is out of range (0-72)")) << outOfRange.err.toStdString();
    EXPECT_TRUE(outOfRange.out.isEmpty());
    EXPECT_FALSE(site->log().contains("camera 5:")) << "a command reached camera 5";
}

// A camera that acknowledges with 0 refuses the value: the camera, the key and the reason are named.
TEST_F(CliTest, SetRefusedByTheCameraIsNamed)
{
    sim::SimulatorProcess refusing(ZERLOK_CAMSIM, {"--ack-zero"});
    ASSERT_NE(refusing.port(), 0);
    const QString camera = "127.0.0.1:" + QString::number(refusing.port());
    const CliRun run = runCli({"set", "--json", camera, "gain=30", "daynight=night"});
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines().size(), 1) << run.out.toStdString();
    const QJsonArray settings = run.lines()[0]["settings"].toArray();
    EXPECT_EQ(settings[0]["key"].toString(), "gain");
    EXPECT_EQ(settings[0]["result"].toString(), "refused");
    EXPECT_EQ(settings[1]["result"].toString(), "confirmed"); // not acknowledged: its status shows it
    EXPECT_TRUE(run.err.contains(camera + ": gain: the camera refused it")) << run.err.toStdString();
}

// One photo from each camera, saved under the name the window gives it: number, date and time,
// the plate of the camera's comment.
TEST_F(CliTest, PhotoSavesOneFilePerCamera)
{
    QTemporaryDir dir;
    const CliRun run = runCli(QStringList{"photo", "--json", "-o", dir.path()} + targets({6, 7}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QJsonObject> lines = run.lines();
    ASSERT_EQ(lines.size(), 2);
    const QRegularExpression name(R"(^\d+_\d{12}_[A-Z]{3}\d{4}(_\w+)?\.jpg$)");
    for (const QJsonObject& line : lines) {
        const QFileInfo file(line["file"].toString());
        EXPECT_TRUE(file.exists());
        EXPECT_EQ(file.path(), dir.path());
        EXPECT_TRUE(name.match(file.fileName()).hasMatch()) << file.fileName().toStdString();
        EXPECT_EQ(file.size(), line["bytes"].toInteger());
    }
}

// A hosts file takes comments and blank lines; one bad line is named with its number and no camera
// is asked at all.
TEST_F(CliTest, HostsFileWithCommentsAndABadLine)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("site.txt");
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("# road 7, north\n\n" + target(8) + "   # km 12\n" + cameraAddress(9) + "\n").toUtf8());
    file.close();
    const CliRun run = runCli({"status", "--json", "--port", port(), "--hosts", good});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.lines().size(), 2);
    EXPECT_EQ(run.lines()[1]["camera"].toString(), target(9));

    const QString bad = dir.filePath("bad.txt");
    QFile badFile(bad);
    ASSERT_TRUE(badFile.open(QIODevice::WriteOnly));
    badFile.write((target(8) + "\n# fine\n127.0.1.300\n").toUtf8());
    badFile.close();
    const CliRun refused = runCli({"status", "--hosts", bad});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
    EXPECT_TRUE(refused.err.contains(bad + ":3: '127.0.1.300' is no address")) << refused.err.toStdString();
}

// A camera that closes the link in the middle of the photo is reported, and not asked again.
TEST_F(CliTest, LinkClosedMidCommandIsReportedNotRetried)
{
    sim::SimulatorProcess dropping(ZERLOK_CAMSIM, {"--drop-mid-image", "--verbose"});
    ASSERT_NE(dropping.port(), 0);
    QTemporaryDir dir;
    const QString camera = "127.0.0.1:" + QString::number(dropping.port());
    const CliRun run = runCli({"photo", camera, "-o", dir.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(camera + ": the camera closed the link (10054) while waiting for the photo; not retried"))
        << run.err.toStdString();
    EXPECT_EQ(dropping.log().count("command 0x02"), 1) << "the photo was asked for again";
}

// Ctrl-C ends the run at once and still prints the cameras that finished.
TEST_F(CliTest, InterruptPrintsWhatFinished)
{
    QProcess cli;
    cli.start(ZERLOK_CLI, QStringList{"status", "--json", "--timeout", "60000"} + targets({10, kSilent}));
    ASSERT_TRUE(cli.waitForReadyRead(10000));
    ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
    ASSERT_TRUE(cli.waitForFinished(5000));
    EXPECT_EQ(cli.exitCode(), 130);
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    EXPECT_EQ(out.count('\n'), 1);
    EXPECT_TRUE(out.contains(target(10)));
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError()).contains(target(kSilent) + ": interrupted"));
}

// The exporter's text passes promtool's check, and shows which cameras are up.
TEST_F(CliTest, ExporterScrapePassesPromtool)
{
    const QString promtool = QStandardPaths::findExecutable("promtool");
    ASSERT_FALSE(promtool.isEmpty()) << "promtool (Debian's prometheus package, scripts/install-deps.sh) is missing";
    QProcess exporter;
    exporter.setReadChannel(QProcess::StandardError);
    exporter.start(ZERLOK_CLI, QStringList{"exporter", "--listen", "127.0.0.1:0", "--timeout", "1000"} + targets({11, 12, kSilent, kRefusing}));
    const QRegularExpression listening(R"(listening on http://127\.0\.0\.1:(\d+)/metrics)");
    QString log;
    QRegularExpressionMatch match;
    while (!(match = listening.match(log)).hasMatch() && exporter.waitForReadyRead(10000))
        log += exporter.readAllStandardError();
    ASSERT_TRUE(match.hasMatch()) << log.toStdString();

    QTcpSocket http;
    http.connectToHost("127.0.0.1", match.captured(1).toUShort());
    ASSERT_TRUE(http.waitForConnected(5000));
    http.write("GET /metrics HTTP/1.1\r\nHost: localhost\r\n\r\n");
    QByteArray response;
    while (http.state() == QAbstractSocket::ConnectedState && http.waitForReadyRead(10000))
        response += http.readAll();
    response += http.readAll();
    exporter.terminate();
    exporter.waitForFinished(5000);
    ASSERT_TRUE(response.startsWith("HTTP/1.1 200 OK")) << response.left(200).toStdString();
    const QByteArray body = response.mid(response.indexOf("\r\n\r\n") + 4);

    QProcess check;
    check.start(promtool, {"check", "metrics"});
    check.write(body);
    check.closeWriteChannel();
    ASSERT_TRUE(check.waitForFinished(20000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString() << check.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(body);
    EXPECT_TRUE(text.contains(QStringLiteral("zerlok_up{camera=\"%1\"} 1").arg(target(11))));
    EXPECT_TRUE(text.contains(QStringLiteral("zerlok_up{camera=\"%1\"} 0").arg(target(kSilent))));
    EXPECT_TRUE(text.contains(QStringLiteral("zerlok_up{camera=\"%1\"} 0").arg(target(kRefusing))));
    EXPECT_TRUE(text.contains(QStringLiteral("mac=\"%1\"").arg(macOf(12))));
}
