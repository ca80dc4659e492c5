#include "cli/ExporterCamera.h"

namespace zerlok::cli {
namespace {

// The replies a scrape waits for: the values the metrics show.
const std::set<Field> kAwaited = {Field::NetworkSettings, Field::GeneralStatus, Field::AcquisitionStatus,
                                  Field::ImageCounts, Field::DayNightPosition};

} // namespace

ExporterCamera::ExporterCamera(Target target, int timeoutMs, QObject* parent) : QObject(parent), target_(std::move(target))
{
    sample_.camera = target_.text();
    session_.setHost(target_.host);
    session_.setPort(target_.port);
    session_.link().setConnectTimeout(timeoutMs);
    deadline_.setSingleShot(true);
    deadline_.setInterval(timeoutMs);
    connect(&deadline_, &QTimer::timeout, this, [this] { finish(false); });
    connect(&session_, &CameraSession::connected, this, &ExporterCamera::linkUp);
    connect(&session_, &CameraSession::connectFailed, this, &ExporterCamera::linkDown);
    connect(&session_, &CameraSession::linkLost, this, &ExporterCamera::linkDown);
    connect(&session_, &CameraSession::updated, this, &ExporterCamera::replied);
}

void ExporterCamera::open()
{
    connecting_ = true;
    session_.open();
}

// The session's own poll timer is stopped: the cameras are asked at the monitoring's pace.
void ExporterCamera::linkUp()
{
    connecting_ = false;
    session_.pollTimer().stop();
    if (scraping_)
        poll(false);
}

void ExporterCamera::linkDown()
{
    connecting_ = false;
    if (scraping_)
        finish(false);
}

void ExporterCamera::scrape()
{
    if (scraping_)
        return;
    scraping_ = true;
    awaited_ = kAwaited;
    deadline_.start();
    if (session_.isConnected())
        return poll(true);
    if (!connecting_)
        open();
}

// Right after connecting, the connect sequence has asked for the status already. The live values
// follow the status's acquisition reply: asked at once, their queries of the same codes would cross
// the status poll's, and a reply whose flag the first one cleared is not taken.
void ExporterCamera::poll(bool askStatus)
{
    sincePoll_.start();
    liveValuesDue_ = true;
    if (askStatus)
        session_.statusPoll();
}

void ExporterCamera::replied(Field field)
{
    sinceReply_.start();
    if (!scraping_)
        return;
    if (field == Field::AcquisitionStatus && liveValuesDue_) {
        liveValuesDue_ = false;
        session_.periodicPoll();
    }
    awaited_.erase(field);
    if (awaited_.empty())
        finish(true);
}

void ExporterCamera::finish(bool up)
{
    if (!scraping_)
        return;
    scraping_ = false;
    deadline_.stop();
    sample_.up = up;
    sample_.latencySeconds = up ? sincePoll_.nsecsElapsed() / 1e9 : 0;
    sample_.lastReplyAgeSeconds.reset();
    if (sinceReply_.isValid())
        sample_.lastReplyAgeSeconds = sinceReply_.nsecsElapsed() / 1e9;
    if (up)
        sample_.state = session_.state();
    emit sampled();
}

} // namespace zerlok::cli
