#pragma once

#include <QString>

#include <cstdint>
#include <span>

namespace zerlok {

class TForm1;

// Shows the camera's replies in the main window: general and acquisition status, image counts,
// context, rotation, exposure weights, auto-iris, day/night, the lamps, the acknowledgements of the
// panel's commands, and the camera's text messages.
//
// Radio groups are set without running their handlers (a camera value is not sent back); check
// boxes are set with their handlers, so a change is echoed to the camera as that box's command;
// edits that the user is changing (pending) are left alone.
class StatusReplies {
public:
    explicit StatusReplies(TForm1& form) : form_(form) {}

    void handle(std::uint8_t code, std::span<const std::uint8_t> payload);

private:
    void generalStatus(std::span<const std::uint8_t> p);
    void showVersion(int major, int minor);
    void acquisitionStatus(std::span<const std::uint8_t> p);
    void imageCounts(std::span<const std::uint8_t> p);
    void weights(std::span<const std::uint8_t> p);
    void dayNightPosition(std::uint8_t day);
    void acknowledgement(std::uint8_t code, std::uint8_t status);
    void cameraMessage(std::span<const std::uint8_t> text);

    TForm1& form_;
};

// The text of a camera message: the bytes up to the first zero.
QString cameraMessageText(std::span<const std::uint8_t> bytes);

} // namespace zerlok
