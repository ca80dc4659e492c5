#include "discovery/DiscoveryCodec.h"

#include <algorithm>

#include "protocol/Crc16.h"

namespace zerlok {
namespace {

constexpr std::uint8_t kDiscoveryCode = 0x00;

// Walks the datagram byte by byte as the receiver's state machine: state 0 waits for 0xAA, state 1
// for the code 0x00, states 2 to 5 take the octets, 6 and 7 the CRC.
class ReplyScanner {
public:
    explicit ReplyScanner(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::vector<std::string> run()
    {
        for (std::size_t i = 0; i < bytes_.size(); ++i)
            step(i);
        return found_;
    }

private:
    void step(std::size_t i)
    {
        const std::uint8_t b = bytes_[i];
        switch (state_) {
        case 0:
            state_ = b == kFrameMarker ? 1 : 0;
            return;
        case 1:
            state_ = b == kDiscoveryCode ? 2 : 0;
            return;
        case 7:
            finish(i);
            state_ = 0;
            return;
        default:
            ++state_;
            return;
        }
    }

    // Byte i is the CRC's high byte: the reply occupies positions i - 7 to i.
    void finish(std::size_t i)
    {
        const std::uint8_t* reply = bytes_.data() + (i - 7);
        const unsigned received = reply[6] | (reply[7] << 8);
        if (crc16(reply, 6) != received)
            return;
        found_.push_back(dottedAddress({reply[5], reply[4], reply[3], reply[2]}));
    }

    std::span<const std::uint8_t> bytes_;
    int state_ = 0;
    std::vector<std::string> found_;
};

} // namespace

Bytes discoveryRequest()
{
    Bytes request = frame(kDiscoveryCode);
    request.resize(kDiscoveryRequestSize, 0);
    return request;
}

bool isDiscoveryRequest(std::span<const std::uint8_t> datagram)
{
    static const Bytes header = frame(kDiscoveryCode);
    return datagram.size() == kDiscoveryRequestSize && std::equal(header.begin(), header.end(), datagram.begin());
}

Bytes discoveryReply(const Ipv4& address)
{
    return frame(kDiscoveryCode, {address[3], address[2], address[1], address[0]});
}

std::vector<std::string> parseDiscoveryReplies(std::span<const std::uint8_t> datagram)
{
    return ReplyScanner(datagram.first(std::min(datagram.size(), kDiscoveryScanLimit))).run();
}

std::string dottedAddress(const Ipv4& address)
{
    std::string text;
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (i > 0)
            text += '.';
        text += std::to_string(address[i]);
    }
    return text;
}

} // namespace zerlok
