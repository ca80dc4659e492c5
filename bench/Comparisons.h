#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace zerlok::bench {

// What one benchmark run measured: the CPU time per iteration and its user counters.
struct RunFigures {
    double nsPerIteration = 0;
    std::map<std::string, double> counters;
};

// Results of this run by benchmark name, filled by the reporter in main.cpp.
void recordRun(const std::string& name, const RunFigures& figures);
std::optional<double> nsPerIteration(const std::string& benchmark);
std::optional<double> counter(const std::string& benchmark, const std::string& name);

// One closing line "<figure>: <ours> vs <anchor> = <ratio>x", ratio = ours / anchor. Both values
// are read after all benchmarks ran; a comparison whose benchmarks did not run (filtered out, or
// OpenCV not installed) prints that it was not measured.
struct Comparison {
    std::string figure;
    std::function<std::optional<double>()> ours;
    std::function<std::optional<double>()> anchor;
};

// A figure that no measurement anchors, beside its fixed goal: "<figure>: <ours> (goal <goal>)".
struct GoalFigure {
    std::string figure;
    std::function<std::optional<double>()> ours;
    std::string goal; // e.g. "<= 150 ms"
};

// The registry of comparison and goal lines, printed in registration order. Each benchmark file adds its
// own with a static `registerComparison(...)`; the end-to-end figure (simulator video frames into
// the window) is added the same way by the file that measures it.
bool registerComparison(Comparison comparison);
bool registerGoal(GoalFigure goal);
void printComparisons(std::ostream& out);

// Helpers for the usual values.
std::function<std::optional<double>()> millisecondsOf(std::string benchmark);
std::function<std::optional<double>()> counterOf(std::string benchmark, std::string name);
std::function<std::optional<double>()> constant(double value);

} // namespace zerlok::bench
