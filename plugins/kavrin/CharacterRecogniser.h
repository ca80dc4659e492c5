#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "CharacterNet.h"
#include "LineRecogniser.h"

namespace kavrin {

// The character a plate of `form` holds at `position` (0-6), given the network's class
// probabilities there, and how sure: the most probable allowed at that place, a look-alike's
// probability added (see CharacterRecogniser). `form` is Unknown where neither the row's surround
// nor a hyphen shows it; `belowFoot`: the character reaches below the others' foot.
struct CharacterChoice {
    char character = '?';
    double probability = 0;
};
CharacterChoice characterAt(const std::array<float, kClassCount>& p, std::size_t position, PlateForm form, bool belowFoot);

// Whether the fifth character of a reading, O or 0, is drawn far wider than the reading's digits
// (`widths` as PlateCells measures them; a 1, being narrow, left out): it is then the letter O,
// which most faces draw wider than their digits, never the 0, which they draw as wide as them.
// Where the fifth place takes either, this settles it over the network, which cannot tell the two
// apart in faces it never saw.
bool fifthIsTheLetterO(const std::vector<double>& widths, std::string_view reading);

// The reader's own recogniser. It reads a row two ways: it parts each line into its seven
// characters (plateCells) and classifies each with the character network (CharacterNet.h), and it
// reads the row's view whole with the row network (RowNet.h), which needs no parting. Where both
// read, each place's class probabilities are their geometric mean, so that a sure reading needs
// both to agree, and a plate is returned only where each alone chooses the same character at every
// place (one may be sure of a look-alike); where the lines do not part into seven, the row
// network's alone, trusted less;
// where it is handed lines without a view, the cells' alone.
// Only letters count where the plate has a letter and only digits where it has a digit (ABC1234,
// ABC1D23; the fifth place a digit where a hyphen after the letters or the surround shows the
// older plate, a letter where the surround shows the newer, else either). Letters and digits drawn
// alike (O and 0, I and 1, B and 8, S and 5, G and 6; Q and 0 at a digit's place) count as one
// where the place decides between them, except that 8, 5 and 6 count as B, S and G only on a row
// seen to be a plate's; a letter reaching below the others' foot is a J, never an I
// (CharacterCells.h), and a round fifth character far wider than the plate's digits an O
// (fifthIsTheLetterO). A character's score is the probability of its best allowed class; the
// plate's is the least of its characters'. The lines of one row at different thresholds are
// weighed together: each character's class probabilities are the mean over the lines that part
// into seven characters, so that one line's overconfident guess does not carry the plate.
class CharacterRecogniser : public LineRecogniser {
public:
    std::optional<LineReading> plateIn(const GreyImage& line) override;
    std::optional<LineReading> plateInRow(const RowLines& row) override;
    // Where no line of the row parts into seven by itself, seven characters are shared out among
    // its runs (CharacterCells.h); the view is read as for any row.
    std::optional<LineReading> plateInRunTogetherRow(const RowLines& row) override;

    static const char* version() { return "3.1"; }
};

} // namespace kavrin
