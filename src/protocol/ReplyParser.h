#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/Frame.h"
#include "protocol/ReplyFlags.h"

namespace zerlok {

// A completed image reply (video 0x01/0x0B or photo 0x02).
struct ImageReply {
    std::uint8_t code = 0;
    std::uint8_t format = 0;
    std::int32_t announcedLength = 0; // the 32-bit length as sent, read as a signed value
    Bytes data;                       // the image bytes; empty when `oversized`
    bool oversized = false;           // announced more than the parser keeps: a header that cannot be
                                      // true, handed on alone as soon as its length is read
};

// Receives the replies that the parser cuts out of the stream, in stream order.
class ReplySink {
public:
    virtual ~ReplySink() = default;
    // A fixed-length reply; `payload` holds the bytes after the code. The flag of a gated code
    // is already cleared when this runs, so a handler may query the same code again.
    virtual void handleReply(std::uint8_t code, std::span<const std::uint8_t> payload) = 0;
    // A complete image. The sink may take `image.data` (swap or move it out).
    virtual void handleImage(ImageReply& image) = 0;
};

// Cuts the camera's byte stream into replies. Accepts the stream in chunks of any size; the
// replies and their order do not depend on where the chunks break. A reply starts with 0xAA and
// a code that the reply table knows and `flags` accepts; anything else between replies is
// skipped. Image payloads are copied in bulk; one image keeps at most `imageLimit` bytes.
//
// An image header that announces more than `imageLimit` is no camera's: it is what the parser
// finds when a lost reply made it look for a start inside image data. Reading that length would
// swallow everything the camera sends for as long as it takes, so the header is handed on at
// once (marked oversized, without data) and the parser looks for the next start right after it.
class ReplyParser {
public:
    static constexpr std::size_t kDefaultImageLimit = std::size_t{64} << 20;

    ReplyParser(ReplyFlags& flags, ReplySink& sink, std::size_t imageLimit = kDefaultImageLimit);

    // Back to waiting for a marker, dropping any reply in progress (done on every connect).
    void reset();

    // Not re-entrant: a handler must not feed the parser (the socket never nests its read
    // notifications, so the link cannot).
    void feed(std::span<const std::uint8_t> bytes);

    // True between replies (nothing half-read).
    bool betweenReplies() const { return state_ == State::Marker; }
    // True while the header or the data of an image reply is being read.
    bool readingImage() const { return state_ == State::ImageHeader || state_ == State::ImageData; }
    // Code of the reply being read, or -1 between replies.
    int currentCode() const;
    // Data bytes of the image being read so far (0 between images): whether an image still grows.
    std::int64_t imageBytesRead() const;

private:
    enum class State { Marker, Code, Fixed, ImageHeader, ImageData };

    std::size_t stepMarker(std::span<const std::uint8_t> rest);
    void stepCode(std::uint8_t code);
    void stepFixed(std::uint8_t byte);
    void stepImageHeader(std::uint8_t byte);
    std::size_t stepImageData(std::span<const std::uint8_t> rest);
    void finishFixed();
    void finishImage();

    ReplyFlags& flags_;
    ReplySink& sink_;
    const std::size_t imageLimit_;

    State state_ = State::Marker;
    std::uint8_t code_ = 0;
    int expectedPayload_ = 0;
    int received_ = 0; // payload bytes of the current fixed reply, or header bytes of an image
    std::array<std::uint8_t, 64> payload_{};

    ImageReply image_;
    std::uint32_t rawLength_ = 0;
    std::int64_t imageRemaining_ = 0;
};

} // namespace zerlok
