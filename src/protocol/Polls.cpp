/*
 * Assembles query batches and marks each code as expected, so that the parser will accept the
 * gated replies.
 */
#include "protocol/Polls.h"

namespace zerlok {

Bytes StatusPoller::queries(std::span<const std::uint8_t> codes)
{
    Bytes out;
    out.reserve(codes.size() * 4);
    for (std::uint8_t code : codes) {
        appendFrame(out, code);
        flags_.expect(code);
    }
    return out;
}

Bytes StatusPoller::statusPoll(bool networkDialogVisible)
{
    Bytes all = queries(kStatusPollCodes);
    // Cuts the first query, a four-byte frame without arguments. Its flag has been set by then and
    // stays set.
    if (networkDialogVisible)
        all.erase(all.begin(), all.begin() + 4);
    return all;
}

std::optional<Bytes> StatusPoller::periodicPoll(bool connected)
{
    if (!connected || awaitingAcquisitionStatus_)
        return std::nullopt;
    Bytes batch = queries(kPeriodicPollCodes);
    awaitingAcquisitionStatus_ = true;
    return batch;
}

} // namespace zerlok
