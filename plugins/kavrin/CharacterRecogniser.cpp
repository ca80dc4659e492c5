#include "CharacterRecogniser.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "CharacterCells.h"
#include "CharacterNet.h"
#include "RowNet.h"

namespace kavrin {
namespace {

enum class Kind { Letter, Digit, Either };

// ABC1234 and ABC1D23: the fifth place holds a digit on the older plates, a letter on the newer.
Kind kindAt(std::size_t position, PlateForm form)
{
    if (position == 4)
        return form == PlateForm::Older ? Kind::Digit : form == PlateForm::Newer ? Kind::Letter : Kind::Either;
    return position < 3 ? Kind::Letter : Kind::Digit;
}

// Letters and digits that faces draw alike: where a place takes only one of a pair, what the
// network gives the other is that one's. A Q at a digit's place is a 0 whose foot a stroke or
// noise crosses (at a letter's place Q and O stay apart). O and 0, I and 1, which nearly every
// face draws alike, count as one at every plate's places; B, S and G take what the network gives
// 8, 5 and 6 only on a row seen to be a plate's (choose).
struct LookAlike {
    char letter, digit;
    bool letterWherePlateUnseen;
};
constexpr LookAlike kLookAlikes[] = {{'O', '0', true}, {'I', '1', true}, {'B', '8', false}, {'S', '5', false}, {'G', '6', false}};

// The most probable character allowed at a place of `kind`, a look-alike's probability added
// where the place takes only one of the pair: a letter's to the digit always, a digit's to the
// letter of a pair other than O/0 and I/1 only where the row is seen to be a plate's (`plateSeen`:
// its surround or hyphen shows its form); elsewhere digits at a letter's place are likelier a
// number (a sticker's "0800") than a plate. A letter reaching below the others' foot is no I but a
// J whose hook the cell, scaled to the character's own height, hides, and no O but a Q whose tail
// only just descends.
CharacterChoice choose(const std::array<float, kClassCount>& p, Kind kind, bool belowFoot, bool plateSeen)
{
    std::array<double, kClassCount> merged{};
    std::copy(p.begin(), p.end(), merged.begin());
    const auto at = [](char c) { return static_cast<std::size_t>(characterClass(c)); };
    for (const auto& [letter, digit, unseenToo] : kLookAlikes) {
        if (kind == Kind::Letter && (plateSeen || unseenToo))
            merged[at(letter)] += p[at(digit)];
        if (kind == Kind::Digit)
            merged[at(digit)] += p[at(letter)];
    }
    if (kind == Kind::Digit)
        merged[at('0')] += p[at('Q')];
    if (belowFoot && kind != Kind::Digit) {
        merged[at('J')] += merged[at('I')];
        merged[at('I')] = 0;
        merged[at('Q')] += merged[at('O')];
        merged[at('O')] = 0;
    }
    const int first = kind == Kind::Digit ? 26 : 0;
    const int last = kind == Kind::Letter ? 26 : 36;
    CharacterChoice best;
    for (int c = first; c < last; ++c)
        if (merged[static_cast<std::size_t>(c)] > best.probability)
            best = {classCharacter(c), merged[static_cast<std::size_t>(c)]};
    return best;
}

// Sums over the lines of one row that part into seven characters.
struct RowSums {
    std::vector<std::array<float, kClassCount>> probabilities;
    std::vector<int> belowFoot;
    std::vector<double> widths;
    int parted = 0;
    bool hyphenAfterLetters = false;

    void add(const PlateCells& cells)
    {
        hyphenAfterLetters = hyphenAfterLetters || cells.hyphenAfter == 3;
        probabilities.resize(cells.cells.size());
        belowFoot.resize(cells.cells.size());
        widths.resize(cells.widths.size());
        for (std::size_t i = 0; i < cells.cells.size(); ++i) {
            belowFoot[i] += cells.belowFoot[i] ? 1 : 0;
            const std::array<float, kClassCount> p = classProbabilities(cells.cells[i]);
            for (int c = 0; c < kClassCount; ++c)
                probabilities[i][static_cast<std::size_t>(c)] += p[static_cast<std::size_t>(c)];
        }
        for (std::size_t i = 0; i < cells.widths.size(); ++i)
            widths[i] += cells.widths[i];
        ++parted;
    }
};

// The lines of one row that part into seven characters (with `shareOut`, shared out), summed.
RowSums cellSums(const std::vector<const GreyImage*>& lines, bool shareOut)
{
    RowSums sums;
    for (const GreyImage* line : lines)
        if (const std::optional<PlateCells> cells = plateCells(*line, shareOut))
            sums.add(*cells);
    return sums;
}

// Where a row has both, each place's probabilities are the cells' and the row network's geometric
// mean, each weighed by its share (and brought back to a sum of 1): a class that either network
// thinks unlikely stays unlikely, so a reading is sure only where both agree. A row read by the
// network alone (its lines do not part into seven) is trusted less: its score is discounted.
constexpr double kNetShare = 0.5;
constexpr double kNetAloneDiscount = 0.9;

std::array<float, kClassCount> joined(const std::array<float, kClassCount>& cells, const std::array<float, kClassCount>& net)
{
    constexpr float kLeast = 1e-6f; // a probability of 0 from either still leaves the other's order
    std::array<double, kClassCount> product{};
    double total = 0;
    for (std::size_t c = 0; c < product.size(); ++c)
        total += product[c] = std::pow(std::max(cells[c], kLeast), 1 - kNetShare) * std::pow(std::max(net[c], kLeast), kNetShare);
    std::array<float, kClassCount> p{};
    for (std::size_t c = 0; c < p.size(); ++c)
        p[c] = static_cast<float>(product[c] / total);
    return p;
}

// Each place's class probabilities summed over the lines that part into seven characters, made
// their mean.
void averageOverLines(RowSums& sums)
{
    sums.probabilities.resize(kPlaces);
    for (auto& p : sums.probabilities)
        for (float& v : p)
            v /= static_cast<float>(std::max(sums.parted, 1));
}

// Whether most of the lines found the character at place `i` below the row's foot.
bool mostlyBelowFoot(const RowSums& sums, std::size_t i)
{
    return sums.parted > 0 && 2 * sums.belowFoot[i] > sums.parted;
}

// Whether the cells (averaged) and the row network, each alone, choose the same character at every
// place. Their joint score can be high where one of them is sure of a look-alike (V read as U, G as
// Q) and the other is merely unsure; such a plate is not returned.
bool choicesAgree(const RowSums& sums, const PlaceProbabilities& net, PlateForm form)
{
    for (std::size_t i = 0; i < kPlaces; ++i)
        if (characterAt(sums.probabilities[i], i, form, mostlyBelowFoot(sums, i)).character != characterAt(net[i], i, form, false).character)
            return false;
    return true;
}

// The plate read from a row: each character's class probabilities averaged over the lines that
// part into seven characters (`sums`), joined with the row network's (`net`, where the row has a
// view). Only the older plate sets a hyphen after its letters: where one is seen, that is the
// plate's form, whatever its surround showed (`form`).
std::optional<LineReading> readingOf(RowSums& sums, const PlaceProbabilities* net, PlateForm form)
{
    const bool cells = sums.parted > 0;
    if (!cells && !net)
        return std::nullopt;
    if (sums.hyphenAfterLetters)
        form = PlateForm::Older;
    averageOverLines(sums);
    const bool agree = !cells || !net || choicesAgree(sums, *net, form);
    std::vector<CharacterChoice> choices;
    for (std::size_t i = 0; i < kPlaces; ++i) {
        auto& p = sums.probabilities[i];
        if (net)
            p = cells ? joined(p, (*net)[i]) : (*net)[i];
        choices.push_back(characterAt(p, i, form, mostlyBelowFoot(sums, i)));
    }
    LineReading reading{{}, 1.0};
    for (const CharacterChoice& choice : choices)
        reading.plate += choice.character;
    if (kindAt(4, form) == Kind::Either && cells && !sums.widths.empty() && fifthIsTheLetterO(sums.widths, reading.plate)) {
        choices[4] = choose(sums.probabilities[4], Kind::Letter, false, true); // its width shows the letter
        reading.plate[4] = choices[4].character;
    }
    for (const CharacterChoice& choice : choices)
        reading.score = std::min(reading.score, choice.probability);
    if (!cells)
        reading.score *= kNetAloneDiscount;
    if (!agree)
        reading.score = 0;
    return reading;
}

// The plate read from a row whose lines summed give `sums`, and from its view where it has one.
std::optional<LineReading> readingOf(RowSums sums, const RowLines& row)
{
    const std::optional<PlaceProbabilities> net = row.view ? std::optional(placeProbabilities(*row.view)) : std::nullopt;
    return readingOf(sums, net ? &*net : nullptr, row.form);
}

} // namespace

CharacterChoice characterAt(const std::array<float, kClassCount>& p, std::size_t position, PlateForm form, bool belowFoot)
{
    return choose(p, kindAt(position, form), belowFoot, form != PlateForm::Unknown);
}

bool fifthIsTheLetterO(const std::vector<double>& widths, std::string_view reading)
{
    constexpr double kRoundLetterWidth = 1.3; // of the digits' median width; no training or tuning face draws 0 wider than 1.27
    if (reading[4] != '0' && reading[4] != 'O')
        return false;
    std::vector<double> digits;
    for (const std::size_t i : {3u, 5u, 6u})
        if (reading[i] != '1')
            digits.push_back(widths[i]);
    if (digits.empty())
        return false;
    std::sort(digits.begin(), digits.end());
    return widths[4] >= kRoundLetterWidth * digits[digits.size() / 2];
}

std::optional<LineReading> CharacterRecogniser::plateIn(const GreyImage& line)
{
    return plateInRow({{&line}, nullptr, PlateForm::Unknown});
}

std::optional<LineReading> CharacterRecogniser::plateInRow(const RowLines& row)
{
    return readingOf(cellSums(row.lines, false), row);
}

std::optional<LineReading> CharacterRecogniser::plateInRunTogetherRow(const RowLines& row)
{
    // Lines parted by sharing out are read less surely than lines that part by themselves: they
    // are shared out only where none does.
    RowSums sums = cellSums(row.lines, false);
    return readingOf(sums.parted > 0 ? std::move(sums) : cellSums(row.lines, true), row);
}

} // namespace kavrin
