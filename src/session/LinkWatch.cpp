/*
 * Detects silence by comparing the link's sent count with its value when the last byte arrived. A
 * periodic check starts a clock once the two differ and reports when the threshold passes;
 * arriving data resets both.
 */
#include "session/LinkWatch.h"

#include "session/CameraLink.h"

namespace zerlok {

LinkWatch::LinkWatch(CameraLink& link, QObject* parent) : QObject(parent), link_(link)
{
    checkTimer_.setInterval(kCheckIntervalMs);
    connect(&checkTimer_, &QTimer::timeout, this, &LinkWatch::check);
    connect(&link_, &CameraLink::dataArrived, this, &LinkWatch::onBytesArrived);
}

void LinkWatch::start()
{
    silent_ = false;
    // Bytes sent before this point are not counted as awaiting an answer.
    sentAtLastByte_ = link_.bytesSent();
    waiting_.invalidate();
    checkTimer_.start();
}

void LinkWatch::stop()
{
    checkTimer_.stop();
    silent_ = false;
}

void LinkWatch::onBytesArrived()
{
    sentAtLastByte_ = link_.bytesSent();
    waiting_.invalidate();
    if (!silent_)
        return;
    silent_ = false;
    emit silenceEnded();
}

void LinkWatch::check()
{
    if (silent_ || link_.bytesSent() == sentAtLastByte_)
        return; // nothing outstanding, or already told
    // The clock starts at the check that first notices the send, so silence is told up to about
    // one check interval later than the threshold alone suggests.
    if (!waiting_.isValid())
        waiting_.start();
    if (waiting_.elapsed() < silenceMs_)
        return;
    silent_ = true;
    emit silenceBegan();
}

} // namespace zerlok
