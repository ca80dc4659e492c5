/*
 * Plays the camera's side of the protocol: received bytes are decoded into commands, and each
 * command changes the state, yields replies or both. Ordinary settings take effect at once, while
 * network settings gather in a pending copy that only a restart puts into force. Pictures come
 * from an image source made on first use, and an optional budget is told of each use so that it
 * can keep account of the cameras holding images.
 */
#include "sim/CameraModel.h"

#include <array>

#include "protocol/ReplyTable.h"
#include "sim/CameraSeed.h"
#include "sim/CommandEffects.h"
#include "sim/CommandTable.h"
#include "sim/ImageCacheBudget.h"
#include "sim/ImageSource.h"
#include "sim/ReplyBuilders.h"

namespace zerlok::sim {
namespace {

std::unique_ptr<ImageSource> makeImageSource(const CameraOptions& options)
{
    const bool large = options.size == ImageSize::Large;
    return std::make_unique<ImageSource>(large ? 1600 : 752, large ? 1200 : 480, options.imageFiles);
}

CameraModel::Clock realClock()
{
    // The start time is captured by value, so each camera's clock counts from its own
    // construction.
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    };
}

} // namespace

CameraModel::CameraModel(CameraOptions options)
    : options_(std::move(options)), settings_(seededSettings(options_.seed)), clock_(realClock()),
      phase_(seededPhase(options_.seed))
{
    network_.mac = seededMac(options_.seed);
}

CameraModel::~CameraModel()
{
    // The budget is handed this object by reference in images(), so it must drop it before the
    // camera goes away.
    if (budget_)
        budget_->forget(*this);
}

void CameraModel::setOptions(CameraOptions options)
{
    // Compared before the move below overwrites the old options. Other changes, such as the reply
    // quirks, keep the image source and what it has cached.
    const bool newImages = options.size != options_.size || options.imageFiles != options_.imageFiles;
    options_ = std::move(options);
    if (newImages)
        images_.reset();
}

SceneState CameraModel::scene() const
{
    return {elapsed().count() / kStepMs, settings_.testPattern, settings_.rotation, options_.realisticPlates,
            options_.seed};
}

ImageSource& CameraModel::images()
{
    // Made only when a picture is first asked for, or again after setOptions() dropped it.
    if (!images_)
        images_ = makeImageSource(options_);
    if (budget_)
        budget_->served(*this);
    return *images_;
}

void CameraModel::releaseImageCaches()
{
    // Only the caches go; the source itself stays for the next picture.
    if (images_)
        images_->releaseCaches();
}

bool CameraModel::holdsImages() const
{
    return images_ && images_->holdsImages();
}

void CameraModel::restart()
{
    // Without pending changes a restart leaves the network settings as they are.
    if (pendingNetwork_)
        network_ = *pendingNetwork_;
    pendingNetwork_.reset();
}

Bytes CameraModel::receive(std::span<const std::uint8_t> bytes)
{
    Bytes out;
    for (const Command& command : decoder_.feed(bytes))
        for (const Reply& reply : respond(command))
            reply.appendTo(out);
    return out;
}

std::vector<Reply> CameraModel::respond(const Command& command)
{
    const CommandEntry* entry = findCommand(command.code);
    // The argument count must match the table exactly, which is what lets answerCommand() index
    // the arguments. A code with another count can still be answered as a query below; otherwise
    // it gets no reply.
    if (entry && entry->argCount == command.args.size())
        return answerCommand(command);
    if (command.isQuery() && isQueryCode(command.code))
        return answerQuery(command.code);
    return {};
}

// Status codes report the camera's state; the others (acknowledgements, 0x23, 0x92) are answered
// with their status byte, and 0x0A with the next message.
std::vector<Reply> CameraModel::answerQuery(std::uint8_t code)
{
    const LiveValues now = live();
    Bytes status = statusReply(code, {settings_, now, network_, options_.version});
    // An empty result means the code is not a status code, and the switch decides.
    if (!status.empty())
        return {{std::move(status)}};
    switch (code) {
    case reply::Message: return {{nextMessage()}};
    case reply::Ignored: return {{statusByteReply(code, 0)}};
    // The status is 1 while network changes wait for a restart, and 0 when none do or when the
    // ackZero option is set.
    case reply::NetworkAccepted: return {{statusByteReply(code, pendingNetwork_ && !options_.ackZero)}};
    default: return {{statusByteReply(code, statusByte())}};
    }
}

std::vector<Reply> CameraModel::answerCommand(const Command& command)
{
    const Bytes& a = command.args;
    switch (command.code) {
    case cmd::Photo: return {image(reply::Photo, a[0], a[1], true)};
    case cmd::Video: return {image(options_.videoCode, a[0], a[1], false)};
    case cmd::FactoryDefaults: restoreFactoryDefaults(); break;
    default:
        if (isNetworkCommand(command.code)) {
            // Starts from the changes already waiting, so several network commands in a row add up
            // instead of each replacing the last.
            NetworkConfig next = pendingNetwork_.value_or(network_);
            applyNetworkCommand(next, command);
            pendingNetwork_ = next;
        } else {
            applyCommand(settings_, command);
        }
        break;
    }
    // The lookup cannot fail here, since respond() has already found this code in the table.
    if (findCommand(command.code)->acknowledged)
        return {{statusByteReply(command.code, statusByte())}};
    return {};
}

// Settings go back to their factory values at once; the network ones at the next start.
void CameraModel::restoreFactoryDefaults()
{
    settings_ = CameraSettings{};
    pendingNetwork_ = NetworkConfig{};
    pendingNetwork_->mac = network_.mac; // the MAC belongs to the hardware
}

Reply CameraModel::image(std::uint8_t code, std::uint8_t format, int quality, bool photo)
{
    const CameraImage picture = images().image(format, quality, scene());
    Reply out(Bytes{}, true);
    out.body = picture.data;
    const bool bmp = format == format::Bmp || format == format::Bmp24;
    // The plate text follows the file as a separate tail, for photos only; video frames go out
    // without it.
    if (photo && bmp && options_.bmpTrailer && !picture.plate.text.empty())
        out.tail.assign(picture.plate.text.begin(), picture.plate.text.end());
    if (photo && format == format::Jpeg && options_.badJpegEnd && !picture.data->empty()) {
        // The picture's data is held by shared pointer, so the damage is done to a copy. A JPEG
        // ends in FF D9; with D0 as last byte the end marker is gone but the length is unchanged.
        auto broken = std::make_shared<Bytes>(*picture.data);
        broken->back() = 0xD0;
        out.body = std::move(broken);
    }
    // Built last because the length it announces covers both the body and the tail.
    out.bytes = imageReplyHeader(code, format, static_cast<std::uint32_t>(out.body->size() + out.tail.size()));
    return out;
}

Bytes CameraModel::nextMessage()
{
    static constexpr std::array<const char*, 5> texts{
        "Temperatura interna: 41 C",
        "Trigger recebido na entrada 1",
        "Nivel de luz estabilizado",
        "Sincronismo de flash OK",
        "Placa lida com sucesso",
    };
    // The index wraps round, so the sixth request gets the first text again.
    return messageReply(texts[messageIndex_++ % texts.size()]);
}

} // namespace zerlok::sim
