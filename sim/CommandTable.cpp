#include "sim/CommandTable.h"

#include <array>

#include "protocol/ReplyTable.h"

namespace zerlok::sim {
namespace {

constexpr bool Ack = true;

constexpr std::array kCommands = {
    CommandSpec{cmd::Video, 2, false, "video request"},
    CommandSpec{cmd::Photo, 2, false, "photo request"},
    CommandSpec{cmd::Flash, 1, false, "flash type"},
    CommandSpec{cmd::Trigger, 1, false, "trigger type"},
    CommandSpec{cmd::Output, 1, false, "output"},
    CommandSpec{cmd::OutputActive, 1, Ack, "output active"},
    CommandSpec{cmd::FactoryDefaults, 0, Ack, "factory defaults"},
    CommandSpec{cmd::Delay, 2, Ack, "delay"},
    CommandSpec{cmd::SetIp, 4, false, "IP address (after restart)"},
    CommandSpec{cmd::SetMask, 4, false, "network mask (after restart)"},
    CommandSpec{cmd::SetGateway, 4, Ack, "gateway (after restart)"},
    CommandSpec{cmd::SetMac, 6, false, "MAC address (after restart)"},
    CommandSpec{cmd::Hdr, 1, Ack, "HDR"},
    CommandSpec{cmd::ShutterMode, 1, false, "shutter mode"},
    CommandSpec{cmd::Shutter1, 2, Ack, "shutter value 1"},
    CommandSpec{cmd::Shutter2, 2, Ack, "shutter value 2"},
    CommandSpec{cmd::GainMode, 1, false, "gain mode"},
    CommandSpec{cmd::Gain1, 1, Ack, "gain value 1"},
    CommandSpec{cmd::Gain2, 1, Ack, "gain value 2"},
    CommandSpec{cmd::TestPattern, 1, false, "test pattern"},
    CommandSpec{cmd::DesiredLevel, 1, Ack, "desired level"},
    CommandSpec{cmd::AltGain, 1, Ack, "alternative maximum gain"},
    CommandSpec{cmd::AltGainMode, 1, false, "alternative gain mode"},
    CommandSpec{cmd::IoFormat, 1, false, "I/O image format"},
    CommandSpec{cmd::IoQuality, 1, Ack, "I/O image quality"},
    CommandSpec{cmd::NetworkImageCount, 1, false, "network image count"},
    CommandSpec{cmd::IoImageCount, 1, false, "I/O image count"},
    CommandSpec{cmd::Context, 1, false, "context"},
    CommandSpec{cmd::ContextSwitching, 1, false, "context switching"},
    CommandSpec{cmd::Rotation, 1, Ack, "rotation"},
    CommandSpec{cmd::Weights, 16, false, "region weights"},
    CommandSpec{cmd::Colour, 3, Ack, "saturation, brightness, contrast"},
    CommandSpec{cmd::WhiteBalance, 3, Ack, "white balance"},
    CommandSpec{cmd::Gamma, 1, Ack, "gamma"},
    CommandSpec{cmd::Focus, 2, false, "focus step"},
    CommandSpec{cmd::Edge, 1, Ack, "edge enhancement"},
    CommandSpec{cmd::ForcedColour, 1, Ack, "forced colour"},
    CommandSpec{cmd::Shadow, 1, Ack, "shadow elimination"},
    CommandSpec{cmd::AltGamma, 2, Ack, "alternative gamma"},
    CommandSpec{cmd::AltWhiteBalance, 4, Ack, "alternative white balance"},
    CommandSpec{cmd::Zoom, 2, false, "zoom step"},
    CommandSpec{cmd::AutoIris, 1, false, "auto-iris"},
    CommandSpec{cmd::DayNightMode, 1, false, "day/night mode"},
};

struct Index {
    std::array<const CommandSpec*, 256> byCode{};
    Index()
    {
        for (const CommandSpec& entry : kCommands)
            byCode[entry.code] = &entry;
    }
};

} // namespace

const CommandSpec* findCommand(std::uint8_t code)
{
    static const Index index;
    return index.byCode[code];
}

bool isQueryCode(std::uint8_t code)
{
    const ReplySpec* entry = findReply(code);
    return entry && !entry->image;
}

} // namespace zerlok::sim
