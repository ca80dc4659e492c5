/*
 * Runs a state machine over the incoming bytes. feed dispatches on state_: a marker leads to a
 * code, and the code's table entry selects either a fixed payload or an image header followed by
 * its data. Progress is kept in members, so a reply can break off with one chunk and go on in the
 * next. Both finish functions go back to the marker state before they call the sink.
 */
#include "protocol/ReplyParser.h"

#include <algorithm>
#include <cstring>

#include "protocol/ReplyTable.h"

namespace zerlok {

// Flags and sink are held by reference and must outlive the parser.
ReplyParser::ReplyParser(ReplyFlags& flags, ReplySink& sink, std::size_t imageLimit)
    : flags_(flags), sink_(sink), imageLimit_(imageLimit)
{
}

void ReplyParser::reset()
{
    // The remaining fields can keep old values, since stepCode and stepImageHeader set them before
    // they are used. The reply flags are not touched here.
    state_ = State::Marker;
    received_ = 0;
    image_.data.clear();
}

int ReplyParser::currentCode() const
{
    // In the Code state code_ still holds the previous reply's code.
    return (state_ == State::Marker || state_ == State::Code) ? -1 : code_;
}

std::int64_t ReplyParser::imageBytesRead() const
{
    if (state_ != State::ImageData)
        return 0;
    // Uses the same minimum of 1 as imageRemaining_, so the count starts at 0 for a length of 0 or
    // below too.
    return std::max<std::int64_t>(image_.announcedLength, 1) - imageRemaining_;
}

void ReplyParser::feed(std::span<const std::uint8_t> bytes)
{
    std::size_t i = 0;
    // Each pass consumes at least one byte, so the loop ends; the bulk steps return how many they
    // took.
    while (i < bytes.size()) {
        switch (state_) {
        case State::Marker:
            i += stepMarker(bytes.subspan(i));
            break;
        case State::Code:
            stepCode(bytes[i++]);
            break;
        case State::Fixed:
            stepFixed(bytes[i++]);
            break;
        case State::ImageHeader:
            stepImageHeader(bytes[i++]);
            break;
        case State::ImageData:
            i += stepImageData(bytes.subspan(i));
            break;
        }
    }
}

std::size_t ReplyParser::stepMarker(std::span<const std::uint8_t> rest)
{
    const void* hit = std::memchr(rest.data(), kFrameMarker, rest.size());
    if (!hit)
        return rest.size();
    state_ = State::Code;
    return static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - rest.data()) + 1;
}

void ReplyParser::stepCode(std::uint8_t code)
{
    const ReplyEntry* entry = findReply(code);
    if (!entry || !flags_.accepts(code)) {
        state_ = State::Marker; // the rejected byte is not looked at again as a marker
        return;
    }
    code_ = code;
    received_ = 0;
    if (entry->image) {
        image_.code = code;
        image_.oversized = false;
        image_.data.clear();
        rawLength_ = 0;
        state_ = State::ImageHeader;
    } else {
        expectedPayload_ = entry->payloadLength();
        state_ = State::Fixed;
    }
}

void ReplyParser::stepFixed(std::uint8_t byte)
{
    // Payloads in the table run from 1 to 62 bytes, which fits the 64 of payload_. A longer entry
    // would need a larger array.
    payload_[static_cast<std::size_t>(received_++)] = byte;
    if (received_ == expectedPayload_)
        finishFixed();
}

void ReplyParser::finishFixed()
{
    state_ = State::Marker;
    if (findReply(code_)->gated)
        flags_.clear(code_);
    // The span points into payload_, which the next fixed reply overwrites; a sink must copy what
    // it wants to keep.
    sink_.handleReply(code_, std::span<const std::uint8_t>(payload_.data(), static_cast<std::size_t>(expectedPayload_)));
}

// Header: format byte, then the 32-bit length low byte first. The length is read as a signed
// value; a length of 0 or below still takes one data byte.
void ReplyParser::stepImageHeader(std::uint8_t byte)
{
    // Bytes 1 to 4 are shifted by 0, 8, 16 and 24 bits: 00 10 00 00 gives 4096.
    if (received_ == 0)
        image_.format = byte;
    else
        rawLength_ |= std::uint32_t{byte} << (8 * (received_ - 1));
    if (++received_ < 5)
        return;
    image_.announcedLength = static_cast<std::int32_t>(rawLength_);
    imageRemaining_ = std::max<std::int64_t>(image_.announcedLength, 1);
    // An image of exactly the limit is still read.
    if (static_cast<std::uint64_t>(imageRemaining_) > imageLimit_) {
        image_.oversized = true;
        return finishImage(); // lost synchronisation: look for the next start at once
    }
    image_.data.reserve(static_cast<std::size_t>(imageRemaining_));
    state_ = State::ImageData;
}

std::size_t ReplyParser::stepImageData(std::span<const std::uint8_t> rest)
{
    // Bytes beyond the image stay unconsumed, and feed reads them as the start of what follows.
    const auto take = static_cast<std::size_t>(std::min<std::int64_t>(imageRemaining_, static_cast<std::int64_t>(rest.size())));
    image_.data.insert(image_.data.end(), rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(take));
    imageRemaining_ -= static_cast<std::int64_t>(take);
    if (imageRemaining_ == 0)
        finishImage();
    return take;
}

void ReplyParser::finishImage()
{
    state_ = State::Marker;
    sink_.handleImage(image_);
    // Drops whatever the sink left. If it swapped in a buffer, that buffer's capacity serves the
    // next image.
    image_.data.clear();
}

} // namespace zerlok
