#include "Comparisons.h"

#include <cstdio>
#include <variant>
#include <vector>

namespace zerlok::bench {

namespace {

std::map<std::string, RunFigures>& runs()
{
    static std::map<std::string, RunFigures> all;
    return all;
}

std::vector<std::variant<Comparison, GoalFigure>>& registry()
{
    static std::vector<std::variant<Comparison, GoalFigure>> all;
    return all;
}

std::string number(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", v);
    return text;
}

} // namespace

void recordRun(const std::string& name, const RunFigures& figures)
{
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
    registry().emplace_back(std::move(comparison));
    return true;
}

bool registerGoal(GoalFigure goal)
{
    registry().emplace_back(std::move(goal));
    return true;
}

namespace {

void printGoal(std::ostream& out, const GoalFigure& g)
{
    const auto ours = g.ours();
    out << g.figure << ": " << (ours ? number(*ours) : std::string("not measured in this run")) << " (goal " << g.goal
        << ")\n";
}

} // namespace

void printComparisons(std::ostream& out)
{
    out << "\n";
    for (const auto& entry : registry()) {
        if (const auto* goal = std::get_if<GoalFigure>(&entry)) {
            printGoal(out, *goal);
            continue;
        }
        const Comparison& c = std::get<Comparison>(entry);
        const auto ours = c.ours();
        const auto anchor = c.anchor();
        if (!ours || !anchor || *anchor == 0) {
            out << c.figure << ": not measured in this run\n";
            continue;
        }
        out << c.figure << ": " << number(*ours) << " vs " << number(*anchor) << " = " << number(*ours / *anchor)
            << "x\n";
    }
}

std::function<std::optional<double>()> millisecondsOf(std::string benchmark)
{
    return [benchmark]() -> std::optional<double> {
        const auto ns = nsPerIteration(benchmark);
        return ns ? std::optional<double>(*ns / 1e6) : std::nullopt;
    };
}

std::function<std::optional<double>()> counterOf(std::string benchmark, std::string name)
{
    return [benchmark, name] { return counter(benchmark, name); };
}

std::function<std::optional<double>()> constant(double value)
{
    return [value] { return std::optional<double>(value); };
}

} // namespace zerlok::bench
