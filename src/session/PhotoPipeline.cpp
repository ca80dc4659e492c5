/*
 * Holds completed photos in a queue and saves them strictly from its front. Adding a photo may
 * also hand its bytes to the reading queue, whose worker posts a call back to this object's
 * thread; there the plates are matched to photos by number and whatever is ready gets saved. The
 * waiting list is touched only on that thread, so it needs no lock. Finishing drains both queues
 * and also runs on destruction.
 */
#include "session/PhotoPipeline.h"

#include <QMetaObject>

#include "imaging/BmpTrailer.h"
#include "imaging/PhotoNameParts.h"
#include "imaging/PlateLibrary.h"
#include "session/PlateReadingQueue.h"

namespace zerlok {

PhotoPipeline::PhotoPipeline(PlateLibrary& library, QObject* parent)
    : PhotoPipeline(PlateReader{[&library] { return library.isLoaded(); },
                                [&library](std::span<const std::uint8_t> jpeg) { return library.readPlate(jpeg); }},
                    parent)
{
}

PhotoPipeline::PhotoPipeline(PlateReader reader, QObject* parent) : QObject(parent), reader_(std::move(reader))
{
    // The callback runs on the worker, so it only posts takeReadings() to this object's thread.
    // The reading queue is destroyed before the QObject base, and it makes no callback once it is
    // stopping.
    readings_ = std::make_unique<PlateReadingQueue>(
        reader_.read, [this] { QMetaObject::invokeMethod(this, &PhotoPipeline::takeReadings, Qt::QueuedConnection); });
}

PhotoPipeline::~PhotoPipeline()
{
    finish();
}

void PhotoPipeline::add(int format, std::shared_ptr<const Bytes> data, bool validJpeg, const QDateTime& completedAt)
{
    // The folder is copied into the entry, so a later setDirectory() does not move photos already
    // added.
    Waiting photo{nextPhoto_++, format, std::move(data), directory_, completedAt, validJpeg, false, std::nullopt};
    // The limit counts every waiting photo, not only those being read. With 64 waiting, the next
    // one skips the plug-in but still keeps its place behind them.
    if (validJpeg && reader_.present() && waiting_.size() < kMaxWaiting) {
        photo.reading = true;
        readings_->push(photo.photo, photo.data);
    }
    waiting_.push_back(std::move(photo));
    saveReady();
}

void PhotoPipeline::takeReadings()
{
    // The number is the link between the two queues. A reading whose photo was already saved by
    // finish() matches no entry, though plateRead() still announces it.
    for (auto& [photo, text] : readings_->takeFinished()) {
        for (Waiting& waiting : waiting_) {
            if (waiting.photo == photo) {
                waiting.plate = text;
                waiting.reading = false;
            }
        }
        emit plateRead(photo, text);
    }
    saveReady();
}

void PhotoPipeline::saveReady()
{
    // One unread photo at the front holds back all behind it, even a bitmap that needs no reading;
    // this is what keeps the saving order.
    while (!waiting_.empty() && !waiting_.front().reading) {
        const Waiting photo = std::move(waiting_.front());
        // Removed before save() emits its signals, so a slot that adds another photo finds a
        // consistent queue.
        waiting_.pop_front();
        save(photo);
    }
}

// A JPEG is named from its comment and the reading; another bitmap from its trailer; raw data
// (saved as its converted bitmap) and a broken JPEG carry no plate.
void PhotoPipeline::save(const Waiting& photo)
{
    PhotoNameParts parts;
    if (photo.jpeg)
        parts = jpegNameParts(parsePlateComment(*photo.data), photo.plate);
    else if (photo.format != 1 && photo.format != 2 && photo.format != 3)
        parts.fileSuffix = bmpPlateTrailer(*photo.data);
    const SaveResult result =
        saver_.save(photo.directory, *photo.data, photo.format, parts.fileSuffix, parts.colourSuffix, photo.completedAt);
    emit saved(result);
    emit photoSaved(photo.photo, result);
}

void PhotoPipeline::finish()
{
    readings_->waitUntilIdle(PlateReadingQueue::kStopWait);
    // Collected directly, because the posted call cannot run while this thread is blocked here.
    // When that call comes later, it finds nothing left to take.
    takeReadings();
    for (Waiting& photo : waiting_)
        photo.reading = false; // a plug-in that is still reading: saved without its plate
    saveReady();
}

bool PhotoPipeline::pluginIdle() const
{
    return readings_->idle();
}

} // namespace zerlok
