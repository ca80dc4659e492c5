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

using Value = std::function<std::optional<double>()>;

// One closing line "<figure>: <ours> vs <anchor> = <ratio>x", ratio = ours / anchor, where the
// anchor is measured in the same run. Both values are read after all benchmarks ran; a comparison
// whose benchmarks did not run (filtered out, or OpenCV not installed) prints that it was not
// measured.
struct Comparison {
    std::string figure;
    Value ours;
    Value anchor;
};

// A figure with no measured anchor, only a fixed goal: printed "<figure>: <ours> (goal <goal>)",
// never as a ratio.
struct GoalFigure {
    std::string figure;
    Value ours;
    std::string goal;
};

// The registry of closing lines, printed in registration order. Each benchmark file adds its own
// with a static `registerComparison(...)` or `registerGoal(...)`.
bool registerComparison(Comparison comparison);
bool registerGoal(GoalFigure figure);
// Any other closing text, e.g. a table of figures, printed in its place among the lines.
bool registerPrinter(std::function<void(std::ostream&)> printer);
void printComparisons(std::ostream& out);

// Helpers for the usual values.
Value millisecondsOf(std::string benchmark);
Value counterOf(std::string benchmark, std::string name);

// A figure measured in turns with its anchor (AlternatingTurns.h): the counter `name` of `run`
// against the anchor's ("anchor_" + name).
Comparison inTurns(std::string figure, const std::string& run, const std::string& name);

} // namespace zerlok::bench
