#include <benchmark/benchmark.h>

#include <iostream>

#include "Comparisons.h"

namespace {

// Prints as usual and keeps each run's CPU time and counters for the comparison lines. CPU time,
// not wall time, because other work on the machine would otherwise land in either side of a
// ratio; every benchmark here runs on one thread.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            zerlok::bench::RunFigures figures;
            figures.nsPerIteration = run.GetAdjustedCPUTime() * timeUnitToNs(run.time_unit);
            for (const auto& [name, c] : run.counters)
                figures.counters[name] = c.value;
            zerlok::bench::recordRun(run.benchmark_name(), figures);
        }
    }

private:
    static double timeUnitToNs(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kSecond:
            return 1e9;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kMicrosecond:
            return 1e3;
        default:
            return 1;
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    zerlok::bench::printComparisons(std::cout);
    return 0;
}
