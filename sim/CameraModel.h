#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "protocol/Frame.h"
#include "sim/CameraOptions.h"
#include "sim/CameraSettings.h"
#include "sim/CommandDecoder.h"
#include "sim/LiveValues.h"
#include "sim/Reply.h"
#include "sim/Scene.h"

namespace zerlok::sim {

class ImageCacheBudget;
class ImageSource;

// The camera without its sockets: the settings it keeps, the values it measures, its network
// configuration and its images, and the answers it gives to each frame. Usable in-process.
//
// Every query (a frame without arguments whose code has a fixed-length reply) is answered with
// that code's reply at its exact length. Every command is applied; those that the camera
// acknowledges get a status reply of their own code (1, or 0 with `ackZero`), so that the next
// status reply already shows the new value. The network commands are kept as the configuration
// for the next start: the network reply goes on reporting the running one.
class CameraModel {
public:
    using Clock = std::function<std::chrono::milliseconds()>;

    explicit CameraModel(CameraOptions options = {});
    ~CameraModel();
    CameraModel(const CameraModel&) = delete;
    CameraModel& operator=(const CameraModel&) = delete;

    // For a single client: decodes the bytes (frames in any chunking) and returns everything the
    // camera sends back, in order.
    Bytes receive(std::span<const std::uint8_t> bytes);

    // The replies to one frame, in order (none for commands without acknowledgement).
    std::vector<Reply> respond(const Command& command);

    // The next text message (reply 0x0A) of the camera's rotating set.
    Bytes nextMessage();

    CameraSettings& settings() { return settings_; }
    const CameraSettings& settings() const { return settings_; }
    const NetworkConfig& network() const { return network_; }
    void setNetwork(const NetworkConfig& config) { network_ = config; }
    // The configuration the network commands or the factory defaults left for the next start.
    const std::optional<NetworkConfig>& pendingNetwork() const { return pendingNetwork_; }
    // What a restart does to the network: the pending configuration becomes the running one.
    void restart();

    const CameraOptions& options() const { return options_; }
    void setOptions(CameraOptions options);

    // Time since the camera started, by default the real time. A test sets a clock of its own;
    // a clock that stands still freezes the live values and the scene. A camera of a site runs
    // its seed's phase ahead of the clock.
    void setClock(Clock clock) { clock_ = std::move(clock); }
    std::chrono::milliseconds elapsed() const { return clock_() + phase_; }
    LiveValues live() const { return liveValues(settings_, elapsed()); }
    SceneState scene() const;

    // The images are made on the first request. With a budget, this camera's cached images are
    // given up when too many other cameras have served images since (ImageCacheBudget.h).
    void setImageBudget(ImageCacheBudget* budget) { budget_ = budget; }
    void releaseImageCaches();
    bool holdsImages() const;

private:
    std::vector<Reply> answerQuery(std::uint8_t code);
    std::vector<Reply> answerCommand(const Command& command);
    Reply image(std::uint8_t code, std::uint8_t format, int quality, bool photo);
    ImageSource& images();
    std::uint8_t statusByte() const { return options_.ackZero ? 0 : 1; }
    void restoreFactoryDefaults();

    CameraOptions options_;
    CameraSettings settings_;
    NetworkConfig network_;
    std::optional<NetworkConfig> pendingNetwork_;
    Clock clock_;
    std::chrono::milliseconds phase_;
    CommandDecoder decoder_;
    std::unique_ptr<ImageSource> images_; // made on the first image request
    ImageCacheBudget* budget_ = nullptr;
    std::size_t messageIndex_ = 0;
};

} // namespace zerlok::sim
