// The camera's plate texts (JPEG comment, BMP trailer) and discovery replies from arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "discovery/DiscoveryCodec.h"
#include "imaging/BmpTrailer.h"
#include "imaging/PlateComment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const auto comment = zerlok::parsePlateComment(bytes);
    const auto trailer = zerlok::bmpPlateTrailer(bytes);
    const auto addresses = zerlok::parseDiscoveryReplies(bytes);
    return static_cast<int>((comment.plate.size() + trailer.size() + addresses.size()) & 0);
}
