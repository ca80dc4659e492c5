#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "protocol/Frame.h"
#include "protocol/ReplyFlags.h"

namespace zerlok {

// The queries of the full status poll, in the order they are sent. The first (network
// configuration) is left out while the network dialog is open.
inline constexpr std::array<std::uint8_t, 17> kStatusPollCodes = {
    0x20, 0x10, 0x30, 0x83, 0x48, 0x81, 0x4B, 0x4D, 0x4F,
    0x57, 0x59, 0x5B, 0x62, 0x64, 0x66, 0x6A, 0x68};

// The live values refreshed once a second.
inline constexpr std::array<std::uint8_t, 5> kPeriodicPollCodes = {0x10, 0x30, 0x84, 0x6B, 0x93};

// Builds the status and periodic polls and keeps the periodic guard: a new periodic batch goes
// out only after the acquisition status reply (0x30) of the previous one has been handled, so the
// poll paces itself to the camera however slowly it answers.
class StatusPoller {
public:
    explicit StatusPoller(ReplyFlags& flags) : flags_(flags) {}

    // Sets the flags of all 17 queries and returns the bytes to send: 68, or 64 without the
    // network query while the network dialog is visible.
    Bytes statusPoll(bool networkDialogVisible);

    // The periodic batch (20 bytes) with its flags set and the guard raised, or nothing when the
    // link is down or the previous batch is still unanswered.
    std::optional<Bytes> periodicPoll(bool connected);

    // The last byte of an acquisition status reply has been handled.
    void acquisitionStatusEnded() { awaitingAcquisitionStatus_ = false; }
    bool awaitingAcquisitionStatus() const { return awaitingAcquisitionStatus_; }

private:
    Bytes queries(std::span<const std::uint8_t> codes);

    ReplyFlags& flags_;
    bool awaitingAcquisitionStatus_ = false;
};

} // namespace zerlok
