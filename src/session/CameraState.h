#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <set>

#include "protocol/Replies.h"

namespace zerlok {

// What a session knows of its camera, field by field, each unknown until the camera has said it.
enum class Field {
    GeneralStatus,       // 0x10: version, flash, trigger, output, inputs, delay
    AcquisitionStatus,   // 0x30: HDR, shutter, gain, test pattern, levels, I/O format and quality
    ImageCounts,         // 0x48
    Context,             // 0x4B
    Rotation,            // 0x4D
    RegionWeights,       // 0x4F
    AutoIris,            // 0x81
    DayNightMode,        // 0x83
    DayNightPosition,    // 0x84
    Indicator,           // 0x93
    NetworkSettings,     // 0x20
    NetworkAccepted,     // 0x23
    Colour,              // 0x57
    WhiteBalance,        // 0x59
    Gamma,               // 0x5B
    Edge,                // 0x62
    ForcedColour,        // 0x64
    Shadow,              // 0x66
    AlternativeGamma,    // 0x68
    AlternativeWhiteBalance, // 0x6A
    WhiteBalanceInUse,   // 0x6B
    Modes,               // the shutter and gain modes in use, as the camera or a command last set them
};

// The settings a command changes and an acknowledgement confirms.
enum class Setting {
    Delay,
    Shutter,
    Gain,
    DesiredLevel,
    IoQuality,
    Hdr,
    OutputActive,
    Gamma,
    Colour,
    WhiteBalance,
    Edge,
    Shadow,
    AlternativeGain,
    AlternativeGamma,
    AlternativeWhiteBalance,
};

// The camera model, as its firmware's major version tells: below 10 the older cameras with raw
// Bayer formats, 10 the ZERLOK77, above 10 the ZERLOK77 with alternative DAY/NIGHT settings.
enum class CameraModel { Unknown, Classic, Zerlok77, Zerlok77Extended };

// The last value of every field the camera reported (or a command set), and which settings are
// sent but not yet acknowledged.
struct CameraState {
    std::optional<GeneralStatus> general;
    std::optional<AcquisitionStatus> acquisition;
    std::optional<ImageCounts> imageCounts;
    std::optional<bool> context;
    std::optional<bool> rotation;
    std::optional<RegionWeights> weights;
    std::optional<bool> autoIris;
    std::optional<std::uint8_t> dayNightMode;
    std::optional<bool> day; // the day/night position: true DAY, false NIGHT
    std::optional<bool> indicator;
    std::optional<NetworkSettings> network;
    std::optional<bool> networkAccepted;
    std::optional<ColourAdjustments> colour;
    std::optional<ColourGains> whiteBalance;
    std::optional<std::uint8_t> gamma;
    std::optional<std::uint8_t> edge;
    std::optional<bool> forcedColour;
    std::optional<std::uint8_t> shadow;
    std::optional<AlternativeGamma> alternativeGamma;
    std::optional<AlternativeWhiteBalance> alternativeWhiteBalance;
    std::optional<ColourGains> whiteBalanceInUse;

    // The shutter mode (0 fixed, 1 auto, 2 day/night) and gain mode (0 fixed, 1 auto) that a
    // shutter or gain value applies to: the camera's, or the last one a command chose; -1 when
    // none is known (after a context switch or the factory defaults, until the status comes).
    int shutterMode = -1;
    int gainMode = -1;

    QStringList messages; // the camera's text messages, the latest kMessagesKept
    std::set<Setting> pending;

    static constexpr int kMessagesKept = 1000;

    CameraModel model() const;
    bool isPending(Setting setting) const { return pending.count(setting) != 0; }
    // Which of the camera's two shutter values a shutter value sets: 0x35 in the fixed mode or by
    // day, 0x36 in the automatic mode or by night; none when the mode or the position is unknown.
    std::optional<std::uint8_t> shutterCommand() const;
    // 0x3A in the fixed gain mode, 0x3B otherwise.
    std::uint8_t gainCommand() const;
    // The MAC address as twelve upper-case hexadecimal digits; "AAAAAAAAAAAA" until it is known.
    QString macDigits() const;
};

} // namespace zerlok
