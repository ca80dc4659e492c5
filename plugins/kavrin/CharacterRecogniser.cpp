#include "CharacterRecogniser.h"

#include <algorithm>

#include "CharacterCells.h"
#include "CharacterNet.h"

namespace kavrin {
namespace {

enum class Kind { Letter, Digit, Either };

// ABC1234 and ABC1D23: the fifth place holds a digit on the older plates, a letter on the newer.
Kind kindAt(std::size_t position)
{
    return position < 3 ? Kind::Letter : position == 4 ? Kind::Either : Kind::Digit;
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
// where the place takes only one of the pair.
Choice choose(const std::array<float, kClassCount>& p, Kind kind)
{
    std::array<double, kClassCount> merged{};
    std::copy(p.begin(), p.end(), merged.begin());
    for (const auto& [letter, digit] : {std::pair{'O', '0'}, std::pair{'I', '1'}}) {
        if (kind == Kind::Letter)
            merged[static_cast<std::size_t>(classOf(letter))] += p[static_cast<std::size_t>(classOf(digit))];
        if (kind == Kind::Digit)
            merged[static_cast<std::size_t>(classOf(digit))] += p[static_cast<std::size_t>(classOf(letter))];
    }
    const int first = kind == Kind::Digit ? 26 : 0;
    const int last = kind == Kind::Letter ? 26 : 36;
    Choice best;
    for (int c = first; c < last; ++c)
        if (merged[static_cast<std::size_t>(c)] > best.probability)
            best = {classCharacter(c), merged[static_cast<std::size_t>(c)]};
    return best;
}

} // namespace

std::optional<LineReading> CharacterRecogniser::plateIn(const GreyImage& line)
{
    return plateInRow({&line});
}

std::optional<LineReading> CharacterRecogniser::plateInRow(const std::vector<const GreyImage*>& lines)
{
    std::vector<std::array<float, kClassCount>> mean;
    int parted = 0;
    for (const GreyImage* line : lines) {
        const std::optional<std::vector<GlyphCell>> cells = plateCells(*line);
        if (!cells)
            continue;
        mean.resize(cells->size());
        for (std::size_t i = 0; i < cells->size(); ++i) {
            const std::array<float, kClassCount> p = classProbabilities((*cells)[i]);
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
        const Choice choice = choose(mean[i], kindAt(i));
        reading.plate += choice.character;
        reading.score = std::min(reading.score, choice.probability);
    }
    return reading;
}

} // namespace kavrin
