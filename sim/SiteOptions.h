#pragma once

namespace zerlok::sim {

// How many cameras the simulator plays and how many of them misbehave. Cameras are numbered from
// 1; the last `refuse` ones refuse connections, the `silent` ones just before them are silent.
struct SiteOptions {
    int cameras = 1; // 1: the lone camera on the server's bind address; more: a site on 127.0.1.x
    int silent = 0;  // accept connections, answer nothing
    int refuse = 0;  // nothing listens on their address
};

enum class CameraBehaviour { Answers, Silent, Refuses };

constexpr CameraBehaviour behaviourOf(const SiteOptions& site, int number)
{
    if (number > site.cameras - site.refuse)
        return CameraBehaviour::Refuses;
    if (number > site.cameras - site.refuse - site.silent)
        return CameraBehaviour::Silent;
    return CameraBehaviour::Answers;
}

} // namespace zerlok::sim
