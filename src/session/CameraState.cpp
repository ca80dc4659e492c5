/*
 * Derives from the reported fields what callers need in order to act: the camera model, the
 * command byte for a shutter or gain value, and the MAC text. Nothing here changes the state.
 */
#include "session/CameraState.h"

#include "protocol/Commands.h"

namespace zerlok {

CameraModel CameraState::model() const
{
    if (!general)
        return CameraModel::Unknown;
    if (general->versionMajor < 10)
        return CameraModel::Classic;
    return general->versionMajor == 10 ? CameraModel::Zerlok77 : CameraModel::Zerlok77Extended;
}

std::optional<std::uint8_t> CameraState::shutterCommand() const
{
    switch (shutterMode) {
    case 0:
        return command::ShutterFirst;
    case 1:
        return command::ShutterSecond;
    case 2:
        // Mode 2 follows the reported position: day false gives ShutterSecond, while an unset day
        // gives no command at all.
        if (day)
            return *day ? command::ShutterFirst : command::ShutterSecond;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::uint8_t CameraState::gainCommand() const
{
    // An unknown mode, -1, also yields GainSecond.
    return gainMode == 0 ? command::GainFirst : command::GainSecond;
}

QString CameraState::macDigits() const
{
    if (!network)
        return QStringLiteral("AAAAAAAAAAAA");
    QString digits;
    // Zero padding turns 0x0A into "0A", so no byte shortens the text.
    for (const std::uint8_t byte : network->mac)
        digits += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    return digits;
}

} // namespace zerlok
