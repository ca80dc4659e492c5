#include "session/CameraSession.h"

#include <algorithm>

#include "imaging/BayerConversion.h"
#include "imaging/JpegMarkers.h"
#include "protocol/Commands.h"
#include "protocol/ReplyTable.h"
#include "session/CameraLog.h"
#include "session/PhotoPipeline.h"
#include "session/SocketErrors.h"
#include "session/StateReplies.h"

namespace zerlok {
namespace {

constexpr int kFormatJpeg = 1;

// The settings typed as numbers: a new connection forgets their pending marks, so that the
// camera's values replace whatever was sent before. The switches keep theirs.
bool isNumeric(Setting setting)
{
    return setting != Setting::Hdr && setting != Setting::OutputActive;
}

std::uint8_t byteArgument(int value)
{
    return static_cast<std::uint8_t>(value);
}

} // namespace

CameraSession::CameraSession(QObject* parent) : QObject(parent)
{
    link_.setPort(kDefaultPort);
    pollTimer_.setInterval(kPollIntervalMs);
    videoWatch_.setSingleShot(true);
    videoWatch_.setInterval(kVideoWatchMs);
    connect(&pollTimer_, &QTimer::timeout, this, &CameraSession::periodicPoll);
    connect(&videoWatch_, &QTimer::timeout, this, &CameraSession::videoWatchTimeout);
    connect(&link_, &CameraLink::connectedToCamera, this, &CameraSession::onLinkUp);
    connect(&link_, &CameraLink::cameraError, this, &CameraSession::onLinkError);
    connect(&link_, &CameraLink::dataArrived, this, [this](std::span<const std::uint8_t> bytes) { parser_.feed(bytes); });
    connect(&linkWatch_, &LinkWatch::silenceBegan, this, &CameraSession::silenceBegan);
    connect(&linkWatch_, &LinkWatch::silenceEnded, this, &CameraSession::silenceEnded);
}

CameraSession::~CameraSession() = default;

// --- The link -----------------------------------------------------------------------------

void CameraSession::open()
{
    connecting_ = true;
    link_.open();
}

void CameraSession::cancelOpen()
{
    if (!connecting_)
        return;
    connecting_ = false;
    link_.abort();
}

// The parser starts afresh, only the ungated replies are accepted until their queries go out,
// the polls start, and the first command switches context switching off.
void CameraSession::onLinkUp()
{
    connecting_ = false;
    linkWatch_.start();
    connected_ = true;
    link_.setConnected(true);
    parser_.reset();
    replyFlags_.resetForConnect();
    std::erase_if(state_.pending, isNumeric);
    pollTimer_.start();
    statusPoll();
    emit connected();
    send(commands::byteCommand(command::ContextSwitching, 0));
}

void CameraSession::close()
{
    linkWatch_.stop();
    if (connected_) {
        if (videoOn_)
            setVideo(false); // stops video while the link is still open
        link_.close();
        goOffline();
    }
    emit disconnected();
}

void CameraSession::goOffline()
{
    connected_ = false;
    link_.setConnected(false);
    videoOn_ = false;
    videoWatch_.stop(); // the poll's timer runs on: its poll sends nothing while offline
}

// A failed attempt is told first and logged after; a link that was up is logged and taken
// offline before it is told lost.
void CameraSession::onLinkError(int code)
{
    connecting_ = false;
    if (!connected_) {
        emit connectFailed(code);
        log(camera_log::socketErrorLine(QDateTime::currentDateTime(), code));
        return;
    }
    log(camera_log::socketErrorLine(QDateTime::currentDateTime(), code));
    linkWatch_.stop();
    link_.close();
    goOffline();
    emit linkLost(code);
}

void CameraSession::log(const QString& line)
{
    camera_log::append(camera_log::path(directory_, state_.macDigits()), line);
}

void CameraSession::send(std::span<const std::uint8_t> bytes)
{
    link_.send(bytes);
}

bool CameraSession::sendIfConnected(const Bytes& bytes)
{
    if (!connected_)
        return false;
    send(bytes);
    return true;
}

// --- Polls ----------------------------------------------------------------------------------

void CameraSession::statusPoll()
{
    send(poller_.statusPoll(networkSettingsOpen_));
}

void CameraSession::periodicPoll()
{
    if (const auto batch = poller_.periodicPoll(connected_))
        send(*batch);
}

// --- Selectors and switches -----------------------------------------------------------------

void CameraSession::setShutterMode(int mode)
{
    state_.shutterMode = mode;
    sendIfConnected(commands::byteCommand(command::ShutterMode, byteArgument(mode)));
}

void CameraSession::setGainMode(int mode)
{
    state_.gainMode = mode;
    sendIfConnected(commands::byteCommand(command::GainMode, byteArgument(mode)));
}

void CameraSession::setFlash(int item)
{
    sendIfConnected(commands::byteCommand(command::FlashType, byteArgument(item + 1)));
}

void CameraSession::setTrigger(int item)
{
    sendIfConnected(commands::byteCommand(command::Trigger, byteArgument(item + 1)));
}

void CameraSession::setOutput(int item)
{
    sendIfConnected(commands::byteCommand(command::Output, byteArgument(item + 1)));
}

void CameraSession::setDayNightMode(int mode)
{
    sendIfConnected(commands::byteCommand(command::DayNightMode, byteArgument(mode)));
    statusPoll();
}

void CameraSession::setTestPattern(int pattern)
{
    sendIfConnected(commands::byteCommand(command::TestPattern, byteArgument(pattern)));
}

void CameraSession::setHdr(bool on)
{
    state_.pending.insert(Setting::Hdr);
    sendIfConnected(commands::byteCommand(command::Hdr, on));
}

void CameraSession::setAutoIris(bool on)
{
    sendIfConnected(commands::byteCommand(command::AutoIris, on));
}

void CameraSession::setRotation(bool on)
{
    sendIfConnected(commands::byteCommand(command::Rotation, on));
}

void CameraSession::setOutputActive(bool on)
{
    state_.pending.insert(Setting::OutputActive);
    sendIfConnected(commands::outputActive(on));
}

void CameraSession::setContext(bool on)
{
    if (!connected_)
        return;
    send(commands::byteCommand(command::Context, on));
    state_.shutterMode = -1;
    state_.gainMode = -1;
    emit updated(Field::Modes);
    statusPoll();
}

void CameraSession::setContextSwitching(bool on)
{
    sendIfConnected(commands::byteCommand(command::ContextSwitching, on));
}

// --- Numeric settings -------------------------------------------------------------------------

bool CameraSession::sendSetting(Setting setting, const Bytes& bytes)
{
    if (!connected_)
        return false;
    state_.pending.insert(setting);
    send(bytes);
    return true;
}

bool CameraSession::setDelay(unsigned value)
{
    return sendSetting(Setting::Delay, commands::wordCommand(command::Delay, value));
}

bool CameraSession::setShutter(unsigned value)
{
    const auto code = state_.shutterCommand();
    return code && sendSetting(Setting::Shutter, commands::wordCommand(*code, value));
}

bool CameraSession::setGain(unsigned value)
{
    return sendSetting(Setting::Gain, commands::byteCommand(state_.gainCommand(), value));
}

bool CameraSession::setDesiredLevel(unsigned value)
{
    if (value >= 1 && value <= 6)
        return false;
    return sendSetting(Setting::DesiredLevel, commands::byteCommand(command::DesiredLevel, value));
}

bool CameraSession::setIoQuality(unsigned value)
{
    return sendSetting(Setting::IoQuality, commands::byteCommand(command::IoQuality, value));
}

bool CameraSession::setNetworkCount(unsigned value)
{
    return sendIfConnected(commands::byteCommand(command::NetworkCount, value));
}

bool CameraSession::setIoCount(unsigned value)
{
    return sendIfConnected(commands::byteCommand(command::IoCount, value));
}

void CameraSession::queryWeights()
{
    replyFlags_.expect(reply::Weights);
    sendIfConnected(commands::query(reply::Weights));
}

void CameraSession::sendWeights(const RegionWeights& weights)
{
    sendIfConnected(commands::weights(weights));
}

// --- Images -----------------------------------------------------------------------------------

void CameraSession::requestPhoto()
{
    if (!connected_)
        return;
    replyFlags_.expect(reply::Context);
    send(commands::photoRequest(requests_.formatCode(), requests_.photoQuality()));
}

void CameraSession::setContinuousPhotos(bool on)
{
    continuousPhotos_ = on;
    requestPhoto();
}

void CameraSession::setVideo(bool on)
{
    if (!connected_)
        return;
    videoOn_ = on;
    if (on) {
        requestVideoFrame();
        pollTimer_.stop();
        imageBytesAtVideoWatch_ = parser_.imageBytesRead();
        videoWatch_.start();
    } else {
        pollTimer_.start();
        videoWatch_.stop();
    }
    if (++videoRequestCount_ >= kVideoRequestsPerPoll) {
        videoRequestCount_ = 0;
        periodicPoll();
    }
}

void CameraSession::requestVideoFrame()
{
    send(commands::videoRequest(requests_.formatCode(), requests_.videoQuality()));
}

// Each frame asks for the next, so a reply lost in the stream would end video for good: after a
// second without a completed frame the request goes out again. An image still growing is waited
// for; one that stopped growing is abandoned first, since a start found inside image data after a
// lost reply can announce far more bytes than will ever come.
void CameraSession::videoWatchTimeout()
{
    if (!connected_ || !videoOn_)
        return;
    const bool readingImage = parser_.readingImage();
    const std::int64_t read = parser_.imageBytesRead();
    const bool growing = readingImage && read != imageBytesAtVideoWatch_;
    imageBytesAtVideoWatch_ = read;
    if (growing)
        return videoWatch_.start();
    if (readingImage)
        parser_.reset();
    setVideo(true);
}

void CameraSession::setIoFormat(int item)
{
    requests_.selectIoFormat(item);
    sendIfConnected(commands::byteCommand(command::IoFormat, requests_.ioFormatCode()));
}

// An image header that announces more than the tool keeps comes from a lost reply, not from the
// camera: it is told, and neither counted, shown, saved nor answered with a request (the video
// watch asks again), so that a stream out of step cannot start a second request chain.
void CameraSession::handleImage(ImageReply& image)
{
    if (image.oversized)
        return emit imageRefused(image.code, image.announcedLength);
    if (image.code == reply::Photo)
        completePhoto(image);
    else
        completeVideo(image);
}

// The next frame is asked for before this one is shown, so the camera prepares and sends it
// while the frame is decoded.
void CameraSession::completeVideo(ImageReply& image)
{
    if (videoOn_)
        setVideo(true);
    emit imageReceived({image.code, image.format, image.data, false, false, 0});
    ++imagesSinceTaken_;
    ++imagesCompleted_;
}

// A photo is shown, the next one asked for in continuous mode, and it is saved: as received for
// BMP and JPEG (a broken one too), as the converted BMP for raw data.
void CameraSession::completePhoto(ImageReply& image)
{
    auto data = std::make_shared<Bytes>(std::move(image.data));
    if (isRawFormat(image.format))
        *data = rawToBmp(*data, image.format, /*photo=*/true);
    const bool validJpeg = image.format == kFormatJpeg && isValidJpeg(*data);
    const std::uint64_t id = photos_ ? photos_->nextPhoto() : 0;
    emit imageReceived({image.code, image.format, *data, true, validJpeg, id});
    if (continuousPhotos_)
        requestPhoto();
    ++imagesSinceTaken_;
    ++imagesCompleted_;
    if (photos_)
        photos_->add(image.format, std::move(data), validJpeg);
}

// --- Camera configuration -----------------------------------------------------------------------

// The camera restores its factory configuration; the modes are unknown until its status comes.
void CameraSession::restoreFactoryDefaults()
{
    sendIfConnected(commands::query(command::FactoryDefaults));
    state_.shutterMode = -1;
    state_.gainMode = -1;
    emit updated(Field::Modes);
}

void CameraSession::queryNetworkSettings()
{
    replyFlags_.expect(reply::NetworkConfig);
    sendIfConnected(commands::query(command::NetworkQuery));
}

void CameraSession::writeNetworkSettings(const NetworkSettings& settings)
{
    sendIfConnected(commands::networkSettings(settings));
}

// --- Adjustments -----------------------------------------------------------------------------------

bool CameraSession::setGamma(unsigned value)
{
    return sendSetting(Setting::Gamma, commands::byteCommand(command::Gamma, value));
}

bool CameraSession::setColour(const ColourAdjustments& values)
{
    return sendSetting(Setting::Colour, commands::colour(values));
}

bool CameraSession::setWhiteBalance(const ColourGains& gains)
{
    return sendSetting(Setting::WhiteBalance, commands::whiteBalance(gains));
}

bool CameraSession::setAlternativeWhiteBalance(int mode, const ColourGains& gains)
{
    return mode >= 0 &&
           sendSetting(Setting::AlternativeWhiteBalance, commands::alternativeWhiteBalance(byteArgument(mode), gains));
}

bool CameraSession::setAlternativeGamma(int mode, unsigned value)
{
    return mode >= 0 && sendSetting(Setting::AlternativeGamma,
                                    commands::alternativeGamma(byteArgument(mode), static_cast<std::uint8_t>(value)));
}

bool CameraSession::setEdge(unsigned value)
{
    return sendSetting(Setting::Edge, commands::byteCommand(command::Edge, value));
}

bool CameraSession::setShadow(unsigned value)
{
    return sendSetting(Setting::Shadow, commands::byteCommand(command::Shadow, value));
}

bool CameraSession::setAlternativeGain(unsigned value)
{
    return sendSetting(Setting::AlternativeGain, commands::byteCommand(command::AlternativeGain, value));
}

void CameraSession::setAlternativeGainMode(int mode)
{
    sendIfConnected(commands::byteCommand(command::AlternativeGainMode, byteArgument(mode)));
}

void CameraSession::setForcedColour(bool on)
{
    sendIfConnected(commands::byteCommand(command::ForcedColour, on));
}

void CameraSession::stepLens(std::uint16_t step, bool zoom)
{
    sendIfConnected(commands::lensStep(step, zoom));
}

// --- Replies ---------------------------------------------------------------------------------------

// The state takes the reply first; then the session asks for the full status when the reply
// calls for it (before the change is shown), tells the change, and logs a camera message.
void CameraSession::handleReply(std::uint8_t code, std::span<const std::uint8_t> payload)
{
    const ReplyOutcome outcome = applyReply(state_, requests_, code, payload);
    if (outcome.statusPollWanted)
        statusPoll();
    if (outcome.factoryDefaults)
        emit factoryDefaultsAnswered(*outcome.factoryDefaults);
    if (outcome.field)
        emit updated(*outcome.field);
    if (outcome.field == Field::AcquisitionStatus)
        poller_.acquisitionStatusEnded();
    if (outcome.acknowledged)
        emit acknowledged(*outcome.acknowledged);
    if (outcome.refused)
        emit refused(*outcome.refused);
    if (outcome.message) {
        emit messageReceived(*outcome.message);
        log(camera_log::cameraMessageLine(QDateTime::currentDateTime(), *outcome.message));
    }
}

} // namespace zerlok
