#pragma once

#include <functional>

#include "protocol/Frame.h"

namespace zerlok {

class SettingEdit;

// What the two dialogs use of the main window: whether the camera link is connected, a send over
// it, and the main window's commit of a settings edit (filter, limit, mark, frame). Without a link
// nothing is connected and nothing is sent.
struct DialogLink {
    std::function<bool()> connected = [] { return false; };
    std::function<void(const Bytes&)> send = [](const Bytes&) {};
    std::function<void(SettingEdit*)> commit = [](SettingEdit*) {};
};

} // namespace zerlok
