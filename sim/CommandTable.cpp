/*
 * Holds the fixed list of commands and answers two questions about a code byte: which command it
 * is, and whether it is a query. Command lookups go through a 256-slot pointer index built from
 * the list on first use, so each costs one array read. Query codes are not listed here but come
 * from the reply table through findReply, so the two answers are independent.
 */
#include "sim/CommandTable.h"

#include <array>

#include "protocol/ReplyTable.h"

namespace zerlok::sim {
namespace {

// Names the true of the third column, so that acknowledged commands stand out in the table.
constexpr bool Ack = true;

// A code should appear once, because the index keeps the last entry of a repeated code. An entry
// with more than 16 arguments would also need a larger kLongestFrame, whose 20 bytes are sized for
// cmd::Weights.
constexpr std::array kCommands = {
    CommandEntry{cmd::Video, 2, false, "video request"},
    CommandEntry{cmd::Photo, 2, false, "photo request"},
    CommandEntry{cmd::Flash, 1, false, "flash type"},
    CommandEntry{cmd::Trigger, 1, false, "trigger type"},
    CommandEntry{cmd::Output, 1, false, "output"},
    CommandEntry{cmd::OutputActive, 1, Ack, "output active"},
    CommandEntry{cmd::FactoryDefaults, 0, Ack, "factory defaults"},
    CommandEntry{cmd::Delay, 2, Ack, "delay"},
    CommandEntry{cmd::SetIp, 4, false, "IP address (after restart)"},
    CommandEntry{cmd::SetMask, 4, false, "network mask (after restart)"},
    CommandEntry{cmd::SetGateway, 4, Ack, "gateway (after restart)"},
    CommandEntry{cmd::SetMac, 6, false, "MAC address (after restart)"},
    CommandEntry{cmd::Hdr, 1, Ack, "HDR"},
    CommandEntry{cmd::ShutterMode, 1, false, "shutter mode"},
    CommandEntry{cmd::Shutter1, 2, Ack, "shutter value 1"},
    CommandEntry{cmd::Shutter2, 2, Ack, "shutter value 2"},
    CommandEntry{cmd::GainMode, 1, false, "gain mode"},
    CommandEntry{cmd::Gain1, 1, Ack, "gain value 1"},
    CommandEntry{cmd::Gain2, 1, Ack, "gain value 2"},
    CommandEntry{cmd::TestPattern, 1, false, "test pattern"},
    CommandEntry{cmd::DesiredLevel, 1, Ack, "desired level"},
    CommandEntry{cmd::AltGain, 1, Ack, "alternative maximum gain"},
    CommandEntry{cmd::AltGainMode, 1, false, "alternative gain mode"},
    CommandEntry{cmd::IoFormat, 1, false, "I/O image format"},
    CommandEntry{cmd::IoQuality, 1, Ack, "I/O image quality"},
    CommandEntry{cmd::NetworkImageCount, 1, false, "network image count"},
    CommandEntry{cmd::IoImageCount, 1, false, "I/O image count"},
    CommandEntry{cmd::Context, 1, false, "context"},
    CommandEntry{cmd::ContextSwitching, 1, false, "context switching"},
    CommandEntry{cmd::Rotation, 1, Ack, "rotation"},
    CommandEntry{cmd::Weights, 16, false, "region weights"},
    CommandEntry{cmd::Colour, 3, Ack, "saturation, brightness, contrast"},
    CommandEntry{cmd::WhiteBalance, 3, Ack, "white balance"},
    CommandEntry{cmd::Gamma, 1, Ack, "gamma"},
    CommandEntry{cmd::Focus, 2, false, "focus step"},
    CommandEntry{cmd::Edge, 1, Ack, "edge enhancement"},
    CommandEntry{cmd::ForcedColour, 1, Ack, "forced colour"},
    CommandEntry{cmd::Shadow, 1, Ack, "shadow elimination"},
    CommandEntry{cmd::AltGamma, 2, Ack, "alternative gamma"},
    CommandEntry{cmd::AltWhiteBalance, 4, Ack, "alternative white balance"},
    CommandEntry{cmd::Zoom, 2, false, "zoom step"},
    CommandEntry{cmd::AutoIris, 1, false, "auto-iris"},
    CommandEntry{cmd::DayNightMode, 1, false, "day/night mode"},
};

// The braces set every slot to null and the constructor fills those of the listed codes. The
// pointers stay valid because kCommands has static storage.
struct Index {
    std::array<const CommandEntry*, 256> byCode{};
    Index()
    {
        for (const CommandEntry& entry : kCommands)
            byCode[entry.code] = &entry;
    }
};

} // namespace

const CommandEntry* findCommand(std::uint8_t code)
{
    static const Index index;
    // A std::uint8_t reaches at most 255, so the index needs no bounds check.
    return index.byCode[code];
}

bool isQueryCode(std::uint8_t code)
{
    const ReplyEntry* entry = findReply(code);
    // A code without a reply entry gives false, and so does one whose entry is marked as an image.
    return entry && !entry->image;
}

} // namespace zerlok::sim
