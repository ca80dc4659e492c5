#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "protocol/Polls.h"
#include "protocol/ReplyFlags.h"
#include "protocol/ReplyParser.h"
#include "session/CameraLink.h"
#include "session/CameraState.h"
#include "session/ImageRequestSettings.h"
#include "session/LinkWatch.h"

namespace zerlok {

class PhotoPipeline;

// A complete image as the camera sent it; `data` is valid while the signal that carries it runs.
struct CameraImage {
    std::uint8_t code = 0;   // 0x01 or 0x0B video, 0x02 photo
    std::uint8_t format = 0; // the image format byte; a raw photo arrives converted to a BMP
    std::span<const std::uint8_t> data;
    bool photo = false;
    bool validJpeg = false;     // a JPEG photo whose markers are whole
    std::uint64_t photoId = 0;  // the photo's number in the photo pipeline (0 without one)
};

// One camera: the TCP link, its silence watch, the reply flags, the polls and their timer, the
// reply parser, the image request chains, and the camera's state decoded from the replies. Every
// command of the tool is a method that sends exactly the bytes the camera expects. Qt Core and
// Network only: a window, a command line or a test drives it the same way.
//
// Commands sent while the link is not connected send nothing (the photo and video requests then
// change nothing either); settings that carry a pending mark are marked all the same.
class CameraSession : public QObject, private ReplySink {
    Q_OBJECT

public:
    static constexpr quint16 kDefaultPort = 50000;
    static constexpr int kPollIntervalMs = 1000;
    // How long video may go without a completed frame before it is asked for again.
    static constexpr int kVideoWatchMs = 1000;
    // Every third video request also refreshes the live status.
    static constexpr int kVideoRequestsPerPoll = 3;

    explicit CameraSession(QObject* parent = nullptr);
    ~CameraSession() override;

    // --- The link ---------------------------------------------------------------------------
    void setHost(const QString& host) { link_.setHost(host); }
    QString host() const { return link_.host(); }
    void setPort(quint16 port) { link_.setPort(port); }
    quint16 port() const { return link_.port(); }
    // Starts connecting; the outcome is connected() or connectFailed().
    void open();
    // The disconnect: video stops (while the link is still open), then the link closes.
    void close();
    // Gives up the connection attempt under way; nothing is reported.
    void cancelOpen();
    // Whether an attempt started by open() is still waiting for its outcome.
    bool isConnecting() const { return connecting_; }
    bool isConnected() const { return connected_; }

    CameraLink& link() { return link_; }
    LinkWatch& linkWatch() { return linkWatch_; }
    ReplyFlags& replyFlags() { return replyFlags_; }
    const ReplyParser& parser() const { return parser_; }
    QTimer& pollTimer() { return pollTimer_; }

    const CameraState& state() const { return state_; }

    // The folder typed for photos and the log; the log is named after the camera's MAC address.
    void setDirectory(const QString& directory) { directory_ = directory; }
    QString directory() const { return directory_; }
    // Where completed photos go to be named and saved; without one they are only shown.
    void setPhotoPipeline(PhotoPipeline* pipeline) { photos_ = pipeline; }

    // --- Polls ------------------------------------------------------------------------------
    // Asks for every setting (17 queries; 16 without the network query while the network
    // settings are being edited, so that the camera's values do not overwrite them).
    void statusPoll();
    // The live values, once the previous batch's acquisition status has come.
    void periodicPoll();
    void setNetworkSettingsOpen(bool open) { networkSettingsOpen_ = open; }

    // --- Selectors and switches ---------------------------------------------------------------
    void setShutterMode(int mode);
    void setGainMode(int mode);
    void setFlash(int item);   // items counted from 0; the camera counts from 1
    void setTrigger(int item);
    void setOutput(int item);
    void setDayNightMode(int mode); // then the full status
    void setTestPattern(int pattern);
    void setHdr(bool on);
    void setAutoIris(bool on);
    void setRotation(bool on);
    void setOutputActive(bool on);
    // Switches the camera's context (only while connected): the modes are forgotten until the
    // full status, asked for at once, shows those of the context now active.
    void setContext(bool on);
    void setContextSwitching(bool on);

    // --- Numeric settings: each returns whether a frame went out ------------------------------
    bool setDelay(unsigned value);
    bool setShutter(unsigned value); // to the value of the mode (and position) in use
    bool setGain(unsigned value);
    bool setDesiredLevel(unsigned value); // 1 to 6 are no valid targets: not sent
    bool setIoQuality(unsigned value);
    bool setNetworkCount(unsigned value);
    bool setIoCount(unsigned value);
    void sendWeights(const RegionWeights& weights);
    void queryWeights();

    // --- Images -------------------------------------------------------------------------------
    ImageRequestSettings& imageRequests() { return requests_; }
    void requestPhoto();
    // Runs the photo request (ticked or not); while on, every photo asks for the next.
    void setContinuousPhotos(bool on);
    bool continuousPhotos() const { return continuousPhotos_; }
    // Video on asks for a frame and takes the periodic poll off its timer; off gives it back.
    // Every third run also sends the periodic poll.
    void setVideo(bool on);
    bool videoOn() const { return videoOn_; }
    // Whether a video frame is being waited for (and asked for again after kVideoWatchMs).
    bool videoWatchActive() const { return videoWatch_.isActive(); }
    void setIoFormat(int item);
    // Images completed since the last call (for the frame rate).
    int takeImageCount() { return std::exchange(imagesSinceTaken_, 0); }
    quint64 imagesCompleted() const { return imagesCompleted_; }

    // --- Camera configuration -----------------------------------------------------------------
    void restoreFactoryDefaults();
    void queryNetworkSettings();
    void writeNetworkSettings(const NetworkSettings& settings);

    // --- Adjustments (ZERLOK77) ---------------------------------------------------------------
    bool setGamma(unsigned value);
    bool setColour(const ColourAdjustments& values);
    bool setWhiteBalance(const ColourGains& gains);
    bool setAlternativeWhiteBalance(int mode, const ColourGains& gains); // not sent without a mode
    bool setAlternativeGamma(int mode, unsigned value);                  // not sent without a mode
    bool setEdge(unsigned value);
    bool setShadow(unsigned value);
    bool setAlternativeGain(unsigned value);
    void setAlternativeGainMode(int mode);
    void setForcedColour(bool on);
    void stepLens(std::uint16_t step, bool zoom);

    // Sends raw bytes over the link (nothing when it is not connected).
    void send(std::span<const std::uint8_t> bytes);

signals:
    // The link is up and the connect sequence has begun; the first command follows the signal.
    void connected();
    // The connect attempt failed (a socket error number, SocketErrors.h).
    void connectFailed(int code);
    // An established link failed or the camera closed it; the session is offline again.
    void linkLost(int code);
    // close() ran.
    void disconnected();
    void silenceBegan();
    void silenceEnded();

    void updated(zerlok::Field field);
    // A nonzero acknowledgement (its setting is no longer pending), or a refusal (0).
    void acknowledged(zerlok::Setting setting);
    void refused(zerlok::Setting setting);
    void messageReceived(const QString& text);
    // The camera's answer to restoreFactoryDefaults(): accepted (nonzero) or not.
    void factoryDefaultsAnswered(bool accepted);
    void imageReceived(const zerlok::CameraImage& image);
    // An image header that announced more than the tool keeps: the stream was out of step.
    void imageRefused(std::uint8_t code, qint32 announcedLength);

private:
    void handleReply(std::uint8_t code, std::span<const std::uint8_t> payload) override;
    void handleImage(ImageReply& image) override;

    void onLinkUp();
    void onLinkError(int code);
    void goOffline();
    void completeVideo(ImageReply& image);
    void completePhoto(ImageReply& image);
    void requestVideoFrame();
    void videoWatchTimeout();
    void log(const QString& line);
    bool sendSetting(Setting setting, const Bytes& bytes);
    bool sendIfConnected(const Bytes& bytes);

    CameraLink link_;
    LinkWatch linkWatch_{link_};
    ReplyFlags replyFlags_;
    StatusPoller poller_{replyFlags_};
    ReplyParser parser_{replyFlags_, *this};
    QTimer pollTimer_;
    QTimer videoWatch_;
    CameraState state_;
    ImageRequestSettings requests_;
    PhotoPipeline* photos_ = nullptr;
    QString directory_;
    bool connected_ = false;
    bool connecting_ = false;
    bool networkSettingsOpen_ = false;
    bool continuousPhotos_ = false;
    bool videoOn_ = false;
    int videoRequestCount_ = 0;
    std::int64_t imageBytesAtVideoWatch_ = 0;
    int imagesSinceTaken_ = 0;
    quint64 imagesCompleted_ = 0;
};

} // namespace zerlok
