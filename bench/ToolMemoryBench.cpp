#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <unistd.h>

#include "Comparisons.h"
#include "VideoSession.h"

namespace zerlok::bench {
namespace {

constexpr int kVideoSeconds = 60;

// A value of /proc/PID/status in kB ("VmHWM:    81234 kB").
double statusKilobytes(qint64 pid, const QString& field)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression line("^" + field + R"(:\s+(\d+) kB)", QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(status.readAll())).captured(1).toDouble();
}

// User plus system CPU seconds of a process (fields 14 and 15 of /proc/PID/stat).
double cpuSeconds(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(stat.readAll());
    const QStringList fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK)) : 0;
}

// The tool itself (zerlok-tool --video, offscreen) on 1600 x 1200 JPEG video from the simulator
// for a minute: its peak resident memory, and the CPU it spent, to show that it was busy.
void BM_ToolPeakMemory(benchmark::State& state)
{
    sim::SimulatorProcess camera(programDirectory() + "/zerlok-camsim", {"--size", "large"});
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    tool.setProcessEnvironment(environment);
    tool.start(programDirectory() + "/zerlok-tool", {"--video", "127.0.0.1", QString::number(camera.port())});
    if (camera.port() == 0 || !tool.waitForStarted()) {
        state.SkipWithError("could not start zerlok-camsim and zerlok-tool beside zerlok-bench");
        return;
    }
    for (auto _ : state)
        tool.waitForFinished(kVideoSeconds * 1000); // it runs until stopped
    state.counters["peak_MB"] = statusKilobytes(tool.processId(), "VmHWM") / 1024;
    state.counters["tool_cpu_s"] = cpuSeconds(tool.processId());
    tool.terminate();
    tool.waitForFinished();
}
BENCHMARK(BM_ToolPeakMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

const bool registered =
    registerGoal({"peak resident memory of zerlok-tool in MB, 60 s of 1600x1200 JPEG video",
                  counterOf("BM_ToolPeakMemory/iterations:1/real_time", "peak_MB"), "<= 150 MB"});

} // namespace
} // namespace zerlok::bench
