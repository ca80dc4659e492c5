#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

#include "session/CameraState.h"

namespace zerlok {

class ImageRequestSettings;

// What one reply changed, for the session to tell and act on.
struct ReplyOutcome {
    std::optional<Field> field{};      // the field the reply updated
    std::optional<Setting> acknowledged{};
    std::optional<Setting> refused{};  // an acknowledgement of 0
    std::optional<QString> message{};  // a camera text message (never empty)
    std::optional<bool> factoryDefaults{}; // the answer to the factory defaults: applied or not
    // The full status is wanted: the day/night position changed (or came for the first time), or
    // the factory defaults were applied. The poll goes out before the change is shown.
    bool statusPollWanted = false;
};

// Applies a fixed-length reply to the state: decodes its payload, keeps its values, follows the
// image formats the firmware offers, and clears the pending mark a nonzero acknowledgement
// confirms. No signal, no send: a pure step the session wraps.
ReplyOutcome applyReply(CameraState& state, ImageRequestSettings& requests, std::uint8_t code,
                        std::span<const std::uint8_t> payload);

} // namespace zerlok
