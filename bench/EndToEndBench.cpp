#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <memory>

#include "Comparisons.h"
#include "app/TForm1.h"
#include "app/UserMessages.h"
#include "dialogs/adjustments/TForm4.h"
#include "dialogs/network/TForm2.h"
#include "imaging/JpegDecoder.h"
#include "sim/ImageSource.h"
#include "sim/SimulatorProcess.h"
#include "ui_TForm1.h"

namespace zerlok::bench {
namespace {

constexpr int kVideoQuality = 100; // what the tool asks for with "Qld" at its default of 100
constexpr int kSceneSteps = 32;

// Created on first use and kept to the end of the process: destroying it among the other
// statics at exit would run after the platform it depends on is gone.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "zerlok-bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class Silent : public UserMessages {
public:
    void showMessage(const QString&) override {}
    void showError(const QString&) override {}
    bool confirm(const QString&, const QString&) override { return false; }
    void showNotice(Notice, const QString&) override {}
    void clearNotice(Notice) override {}
};

// The main window connected to the simulator over loopback with JPEG video on.
struct VideoSession {
    Silent messages;
    // The simulator in a process of its own, as a technician runs it.
    sim::SimulatorProcess camera{QCoreApplication::applicationDirPath() + "/zerlok-camsim"};
    TForm1 form{messages};
    TForm2 network{&form};
    TForm4 adjustments{&form};

    bool start()
    {
        if (camera.port() == 0)
            return false;
        form.attachDialogs(&network, &adjustments);
        form.FormCreate({{"127.0.0.1", QString::number(camera.port())}, QString(), {}, std::nullopt});
        form.Timer3().stop(); // frameCount then counts every frame
        form.show();
        QElapsedTimer wait;
        wait.start();
        while (!form.controls().versaoLabel->text().startsWith("Versao") && wait.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        form.controls().redeRadio->setItemIndex(1); // "JPG"
        form.controls().videoCheck->setChecked(true);
        return form.connected();
    }

    void waitForFrame()
    {
        const int before = form.frameCount;
        while (form.frameCount == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

// Video frames per second from the simulator into Image1, over loopback, offscreen: request,
// transfer, parse, decode and display, one frame after the other as the tool chains them. The
// simulator runs in its own process, so its encoding does not count against the tool.
void BM_EndToEndVideo(benchmark::State& state)
{
    application();
    VideoSession session;
    if (!session.start()) {
        state.SkipWithError("could not start or reach zerlok-camsim beside zerlok-bench");
        return;
    }
    session.waitForFrame();
    QElapsedTimer clock;
    clock.start();
    std::int64_t frames = 0;
    for (auto _ : state) {
        session.waitForFrame();
        ++frames;
    }
    state.counters["fps"] = static_cast<double>(frames) * 1000.0 / static_cast<double>(std::max<qint64>(1, clock.elapsed()));
}
BENCHMARK(BM_EndToEndVideo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The anchor: decoding the same kind of frames alone, into one display image.
void BM_DecodeOnlyVideo(benchmark::State& state)
{
    sim::ImageSource source(752, 480);
    std::vector<Bytes> frames;
    for (int step = 0; step < kSceneSteps; ++step)
        frames.push_back(*source.image(sim::format::Jpeg, kVideoQuality, sim::SceneState{step, 0, false}).data);
    QImage display;
    QElapsedTimer clock;
    clock.start();
    std::int64_t decoded = 0;
    for (auto _ : state) {
        if (!decodeJpeg(frames[static_cast<std::size_t>(decoded % kSceneSteps)], display))
            state.SkipWithError("decode failed");
        ++decoded;
    }
    state.counters["fps"] = static_cast<double>(decoded) * 1000.0 / static_cast<double>(std::max<qint64>(1, clock.elapsed()));
}
BENCHMARK(BM_DecodeOnlyVideo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

const bool registered = registerComparison({"end-to-end video into Image1 (frames/s, goal >= 0.8x)",
                                            counterOf("BM_EndToEndVideo/min_time:3.000/real_time", "fps"),
                                            counterOf("BM_DecodeOnlyVideo/min_time:1.000/real_time", "fps")});

} // namespace
} // namespace zerlok::bench
