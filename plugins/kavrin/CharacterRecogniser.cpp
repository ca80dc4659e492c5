#include "CharacterRecogniser.h"

#include <algorithm>

#include "CharacterCells.h"
#include "CharacterNet.h"

namespace kavrin {
namespace {

enum class Kind { Letter, Digit, Either };

// ABC1234 and ABC1D23: the fifth place holds a digit on the older plates, a letter on the newer.
// Only the older plates set a hyphen after the letters: where one is seen, the place is a digit's.
Kind kindAt(std::size_t position, bool olderPlate)
{
    if (position == 4)
        return olderPlate ? Kind::Digit : Kind::Either;
    return position < 3 ? Kind::Letter : Kind::Digit;
}

int classOf(char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' : c - '0' + 26;
}

struct Choice {
    char character = '?';
    double probability = 0;
};

// The most probable character allowed at a place of `kind`, a look-alike's probability added
// where the place takes only one of the pair. A letter reaching below the others' foot is no I
// but a J whose hook the cell, scaled to the character's own height, hides.
Choice choose(const std::array<float, kClassCount>& p, Kind kind, bool belowFoot)
{
    std::array<double, kClassCount> merged{};
    std::copy(p.begin(), p.end(), merged.begin());
    const auto at = [](char c) { return static_cast<std::size_t>(classOf(c)); };
    for (const auto& [letter, digit] : {std::pair{'O', '0'}, std::pair{'I', '1'}}) {
        if (kind == Kind::Letter)
            merged[at(letter)] += p[at(digit)];
        if (kind == Kind::Digit)
            merged[at(digit)] += p[at(letter)];
    }
    if (belowFoot && kind != Kind::Digit) {
        merged[at('J')] += merged[at('I')];
        merged[at('I')] = 0;
    }
    const int first = kind == Kind::Digit ? 26 : 0;
    const int last = kind == Kind::Letter ? 26 : 36;
    Choice best;
    for (int c = first; c < last; ++c)
        if (merged[static_cast<std::size_t>(c)] > best.probability)
            best = {classCharacter(c), merged[static_cast<std::size_t>(c)]};
    return best;
}

// The plate read from the lines of one row that part into seven characters, each character's
// class probabilities averaged over them.
std::optional<LineReading> readingOf(const std::vector<const GreyImage*>& lines, bool shareOut)
{
    std::vector<std::array<float, kClassCount>> mean;
    std::vector<int> belowFoot;
    int parted = 0;
    bool olderPlate = false;
    for (const GreyImage* line : lines) {
        const std::optional<PlateCells> cells = plateCells(*line, shareOut);
        if (!cells)
            continue;
        olderPlate = olderPlate || cells->hyphenAfter == 3;
        mean.resize(cells->cells.size());
        belowFoot.resize(cells->cells.size());
        for (std::size_t i = 0; i < cells->cells.size(); ++i) {
            belowFoot[i] += cells->belowFoot[i] ? 1 : 0;
            const std::array<float, kClassCount> p = classProbabilities(cells->cells[i]);
            for (int c = 0; c < kClassCount; ++c)
                mean[i][static_cast<std::size_t>(c)] += p[static_cast<std::size_t>(c)];
        }
        ++parted;
    }
    if (parted == 0)
        return std::nullopt;
    LineReading reading{{}, 1.0};
    for (std::size_t i = 0; i < mean.size(); ++i) {
        for (float& v : mean[i])
            v /= static_cast<float>(parted);
        const Choice choice = choose(mean[i], kindAt(i, olderPlate), 2 * belowFoot[i] > parted);
        reading.plate += choice.character;
        reading.score = std::min(reading.score, choice.probability);
    }
    return reading;
}

} // namespace

std::optional<LineReading> CharacterRecogniser::plateIn(const GreyImage& line)
{
    return plateInRow({&line});
}

std::optional<LineReading> CharacterRecogniser::plateInRow(const std::vector<const GreyImage*>& lines)
{
    return readingOf(lines, false);
}

std::optional<LineReading> CharacterRecogniser::plateInRunTogetherRow(const std::vector<const GreyImage*>& lines)
{
    // Lines parted by sharing out are read less surely than lines that part by themselves: they
    // are read only where none does.
    if (std::optional<LineReading> reading = readingOf(lines, false))
        return reading;
    return readingOf(lines, true);
}

} // namespace kavrin
