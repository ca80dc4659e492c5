#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "imaging/PhotoSaver.h"
#include "imaging/PlateComment.h"
#include "protocol/Frame.h"

namespace zerlok {

class PlateLibrary;
class PlateReadingQueue;

// Saves completed photos under names that carry their plates: the camera's (from a JPEG's comment
// or a BMP's trailer) and, for a JPEG, the plate plug-in's reading. The plug-in reads off this
// thread, one photo at a time; photos are saved in the order they came, each once, as soon as its
// reading is in. One pipeline numbers the photos of the whole program (`imageCounter`).
class PhotoPipeline : public QObject {
    Q_OBJECT

public:
    // Photos waiting for the plug-in beyond this many are saved without its reading, so that a
    // plug-in slower than the camera cannot gather photos without bound.
    static constexpr std::size_t kMaxWaiting = 64;

    // Who reads the plates: whether a reader is there (it may come later), and the reading itself,
    // which runs on the pipeline's worker thread.
    struct PlateReader {
        std::function<bool()> present;
        std::function<QString(std::span<const std::uint8_t> jpeg)> read;
    };

    // `library` may be unloaded (no plug-in); it must outlive the pipeline.
    explicit PhotoPipeline(PlateLibrary& library, QObject* parent = nullptr);
    explicit PhotoPipeline(PlateReader reader, QObject* parent = nullptr);
    ~PhotoPipeline() override;

    // The folder as the user typed it; photos completed from now on are saved there (nowhere
    // while it is empty).
    void setDirectory(const QString& directory) { directory_ = directory; }
    QString directory() const { return directory_; }

    // The number the next photo added will have (plateRead() names photos by it).
    std::uint64_t nextPhoto() const { return nextPhoto_; }
    // A completed photo: its format and bytes as they are saved (raw data already converted).
    // `validJpeg`: a JPEG photo whose markers are whole, the only kind the plug-in is asked about.
    void add(int format, std::shared_ptr<const Bytes> data, bool validJpeg,
             const QDateTime& completedAt = QDateTime::currentDateTime());

    // Saves every photo still waiting, once the readings under way have come in (for as long as
    // PlateReadingQueue::kStopWait): done before the program ends, so that no photo is lost.
    void finish();
    // False while the plug-in may still be running on another thread (it must stay loaded).
    bool pluginIdle() const;
    std::uint32_t imageCounter() const { return saver_.imageCounter(); }

signals:
    // The plug-in's plate of a JPEG photo (empty when it found none).
    void plateRead(std::uint64_t photo, const QString& text);
    // Every photo added, in order, once it has been saved (or not: see the result's status).
    void saved(const zerlok::SaveResult& result);
    // The same, with the number the photo was added under.
    void photoSaved(std::uint64_t photo, const zerlok::SaveResult& result);

private:
    struct Waiting {
        std::uint64_t photo = 0;
        int format = 0;
        std::shared_ptr<const Bytes> data;
        QString directory;
        QDateTime completedAt;
        bool jpeg = false;     // valid JPEG: named from its comment and the plug-in
        bool reading = false;  // its reading is under way
        std::optional<QString> plate;
    };

    void takeReadings();
    void saveReady();
    void save(const Waiting& photo);

    PlateReader reader_;
    std::unique_ptr<PlateReadingQueue> readings_;
    std::deque<Waiting> waiting_;
    PhotoSaver saver_;
    QString directory_;
    std::uint64_t nextPhoto_ = 1;
};

} // namespace zerlok
