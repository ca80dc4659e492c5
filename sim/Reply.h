#pragma once

#include <memory>

#include "protocol/Frame.h"

namespace zerlok::sim {

// One reply as the camera sends it: `bytes`, then `body` and `tail` when set. An image reply
// keeps its header in `bytes` and shares its data with the image cache through `body`, so that
// serving a cached image copies it only into the socket. Image replies are marked so that the
// stream's faults can single them out.
struct Reply {
    Reply() = default;
    Reply(Bytes whole, bool isImage = false) : bytes(std::move(whole)), image(isImage) {} // NOLINT: implicit

    Bytes bytes;
    bool image = false;
    std::shared_ptr<const Bytes> body;
    Bytes tail;

    std::size_t size() const { return bytes.size() + (body ? body->size() : 0) + tail.size(); }

    void appendTo(Bytes& out) const
    {
        out.insert(out.end(), bytes.begin(), bytes.end());
        if (body)
            out.insert(out.end(), body->begin(), body->end());
        out.insert(out.end(), tail.begin(), tail.end());
    }

    Bytes flattened() const
    {
        Bytes out;
        out.reserve(size());
        appendTo(out);
        return out;
    }
};

} // namespace zerlok::sim
