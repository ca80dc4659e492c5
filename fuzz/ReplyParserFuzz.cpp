// Feeds arbitrary camera streams, cut at arbitrary points, to the reply parser.
#include <cstddef>
#include <cstdint>

#include "protocol/ReplyParser.h"

namespace {

class Sink : public zerlok::ReplySink {
public:
    std::size_t seen = 0;
    void handleReply(std::uint8_t code, std::span<const std::uint8_t> payload) override { seen += code + payload.size(); }
    void handleImage(zerlok::ImageReply& image) override { seen += image.data.size(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    zerlok::ReplyFlags flags;
    flags.resetForConnect();
    for (std::uint8_t code : zerlok::kGatedCodes)
        flags.expect(code);
    Sink sink;
    zerlok::ReplyParser parser(flags, sink, /*imageLimit=*/4096);
    // The first byte chooses the chunk size, so the same stream is also tried in pieces.
    const std::size_t chunk = 1 + data[0] % 16;
    for (std::size_t at = 1; at < size; at += chunk)
        parser.feed(std::span<const std::uint8_t>(data + at, std::min(chunk, size - at)));
    return 0;
}
