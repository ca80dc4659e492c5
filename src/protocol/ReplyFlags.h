#pragma once

#include <array>
#include <cstdint>

#include "protocol/ReplyTable.h"

namespace zerlok {

// One flag per reply code: set while a reply with that code is accepted. Gated replies are
// accepted only after a query set their flag; the parser clears it again when the reply ends.
class ReplyFlags {
public:
    bool accepts(std::uint8_t code) const { return flags_[code]; }
    void expect(std::uint8_t code) { flags_[code] = true; }
    void clear(std::uint8_t code) { flags_[code] = false; }

    // The state right after connecting: every code accepted except the gated ones.
    void resetForConnect()
    {
        flags_.fill(true);
        for (std::uint8_t code : kGatedCodes)
            flags_[code] = false;
    }

private:
    std::array<bool, 256> flags_{};
};

} // namespace zerlok
