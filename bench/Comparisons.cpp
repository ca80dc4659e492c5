/*
 * Holds two tables, the figures of each run by benchmark name and the closing lines in the order
 * registered, and prints the second with values looked up in the first. Registering stores
 * callables and texts, no figures, so it can happen in static initialisers before any benchmark
 * has run. The callables look their figures up when printComparisons calls them, which therefore
 * has to come after the recordRun calls. Lookup is by exact name: one that differs in any
 * character finds nothing, and its line says "not measured in this run".
 */
#include "Comparisons.h"

#include <cstdio>
#include <vector>

namespace zerlok::bench {

namespace {

std::map<std::string, RunFigures>& runs()
{
    static std::map<std::string, RunFigures> all;
    return all;
}

// A measured figure with either an anchor or a goal, or any other closing text (`printer`).
struct ClosingLine {
    std::string figure{};
    Value ours{};
    Value anchor{};
    std::string goal{};
    std::function<void(std::ostream&)> printer{};
};

std::vector<ClosingLine>& registry()
{
    // Built on the first call, since static initialisers in other files register lines and may run
    // before a plain global here would exist.
    static std::vector<ClosingLine> all;
    return all;
}

std::string number(double v)
{
    char text[32];
    // Three significant digits: 0.01234 prints as 0.0123 and 1234.5 as 1.23e+03.
    std::snprintf(text, sizeof text, "%.3g", v);
    return text;
}

} // namespace

void recordRun(const std::string& name, const RunFigures& figures)
{
    // A later run of the same name replaces the earlier figures.
    runs()[name] = figures;
}

std::optional<double> nsPerIteration(const std::string& benchmark)
{
    const auto it = runs().find(benchmark);
    if (it == runs().end())
        return std::nullopt;
    return it->second.nsPerIteration;
}

std::optional<double> counter(const std::string& benchmark, const std::string& name)
{
    const auto it = runs().find(benchmark);
    if (it == runs().end())
        return std::nullopt;
    const auto c = it->second.counters.find(name);
    if (c == it->second.counters.end())
        return std::nullopt;
    return c->second;
}

bool registerComparison(Comparison comparison)
{
    // `goal` and `printer` stay empty; printComparisons tells the kinds of line apart by which
    // members are set. The constant `true` lets a static initialiser make the call.
    registry().push_back({.figure = std::move(comparison.figure), .ours = std::move(comparison.ours), .anchor = std::move(comparison.anchor)});
    return true;
}

bool registerGoal(GoalFigure figure)
{
    registry().push_back({.figure = std::move(figure.figure), .ours = std::move(figure.ours), .goal = std::move(figure.goal)});
    return true;
}

bool registerPrinter(std::function<void(std::ostream&)> printer)
{
    registry().push_back({.printer = std::move(printer)});
    return true;
}

void printComparisons(std::ostream& out)
{
    out << "\n";
    for (const ClosingLine& line : registry()) {
        if (line.printer) {
            line.printer(out);
            continue;
        }
        const auto ours = line.ours();
        // Calling an empty std::function throws, so a goal line, which has no anchor, is given an
        // empty value here.
        const auto anchor = line.anchor ? line.anchor() : std::nullopt;
        // Tests whether the line has an anchor, not whether the anchor has a value: a comparison
        // whose anchor did not run, or measured 0, must end in the last branch and not be printed
        // as a goal.
        if (ours && !line.anchor)
            out << line.figure << ": " << number(*ours) << " (goal " << line.goal << ")\n";
        else if (ours && anchor && *anchor != 0)
            out << line.figure << ": " << number(*ours) << " vs " << number(*anchor) << " = "
                << number(*ours / *anchor) << "x\n";
        else
            out << line.figure << ": not measured in this run\n";
    }
}

Value millisecondsOf(std::string benchmark)
{
    // Captures by copy, because the callable outlives this call.
    return [benchmark]() -> std::optional<double> {
        const auto ns = nsPerIteration(benchmark);
        return ns ? std::optional<double>(*ns / 1e6) : std::nullopt;
    };
}

Value counterOf(std::string benchmark, std::string name)
{
    return [benchmark, name] { return counter(benchmark, name); };
}

Comparison inTurns(std::string figure, const std::string& run, const std::string& name)
{
    return {std::move(figure), counterOf(run, name), counterOf(run, "anchor_" + name)};
}

} // namespace zerlok::bench
