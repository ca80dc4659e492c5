#pragma once

#include <cstdint>
#include <span>

namespace zerlok {

class TForm2;
class TForm4;

// Shows the camera's replies that belong to the two dialogs, shown or not: the network
// configuration and its acceptance in the network dialog; colour, white balance, gamma, edge,
// shadow and the alternative settings, and their acknowledgements, in the adjustments dialog.
//
// Edits are written by setting their text (which commits nothing), the gamma edits only while the
// user is not changing them; radio groups without running their handlers; the colour check box
// with its handler, so a change is echoed to the camera.
class DialogReplies {
public:
    DialogReplies(TForm2& network, TForm4& adjustments) : network_(network), adjustments_(adjustments) {}

    // Handles a reply of the dialogs; false for any other code.
    bool handle(std::uint8_t code, std::span<const std::uint8_t> payload);

private:
    void networkConfig(std::span<const std::uint8_t> p);
    void gamma(std::uint8_t value);
    void alternativeGamma(std::span<const std::uint8_t> p);
    void alternativeWhiteBalance(std::span<const std::uint8_t> p);
    void whiteBalanceInUse(std::span<const std::uint8_t> p);
    bool acknowledgement(std::uint8_t code, std::uint8_t status);

    TForm2& network_;
    TForm4& adjustments_;
};

} // namespace zerlok
