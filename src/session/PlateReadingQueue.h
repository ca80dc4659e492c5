#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "protocol/Frame.h"

namespace zerlok {

// Reads plates off the caller's thread: one worker, one photo at a time, in the order given. A
// plug-in is outside code and may take its time over a hostile photo; the camera's stream and the
// window must not wait for it.
class PlateReadingQueue {
public:
    using Reader = std::function<QString(std::span<const std::uint8_t> jpeg)>;
    struct Reading {
        std::uint64_t photo = 0;
        QString text;
    };

    // `read` runs on the worker; `finished` too, after each reading (it should only post a
    // notification to the owner's thread).
    PlateReadingQueue(Reader read, std::function<void()> finished);
    // Photos still queued are not read. A reading under way is waited for up to kStopWait; a
    // plug-in that takes longer is left to finish on its own (see stoppedCleanly()).
    ~PlateReadingQueue();
    PlateReadingQueue(const PlateReadingQueue&) = delete;
    PlateReadingQueue& operator=(const PlateReadingQueue&) = delete;

    static constexpr std::chrono::milliseconds kStopWait{2000};

    void push(std::uint64_t photo, std::shared_ptr<const Bytes> jpeg);
    // The readings finished since the last call, in the order the photos were pushed.
    std::vector<Reading> takeFinished();
    // Waits until every photo pushed has been read, or the time is up; true when all are read.
    bool waitUntilIdle(std::chrono::milliseconds limit);
    // False when the plug-in was still reading when the queue had to stop: it must then stay loaded.
    bool idle();

private:
    struct Shared; // the worker's state, which it co-owns so that it may outlive the queue
    std::shared_ptr<Shared> shared_;
};

} // namespace zerlok
