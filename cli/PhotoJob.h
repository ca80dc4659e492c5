#pragma once

#include <QString>

#include "cli/CameraJob.h"

namespace zerlok {
class PhotoPipeline;
struct CameraImage;
struct SaveResult;
} // namespace zerlok

namespace zerlok::cli {

// The photo formats `photo --format` names; raw is the sensor's Bayer data ("BYR"), saved
// converted to a colour BMP.
enum class PhotoFormat { Jpeg, Bmp, Bmp24, Raw };

// `photo`: one photo from the camera, saved by the photo pipeline that the whole run shares, as
// the window saves it (named with its plates, read by the plug-in, written atomically).
class PhotoJob : public CameraJob {
    Q_OBJECT
public:
    PhotoJob(Target target, int timeoutMs, PhotoFormat format, int quality, PhotoPipeline& pipeline,
             QObject* parent = nullptr);

protected:
    void statusComplete() override;

private:
    void photoArrived(const CameraImage& image);
    void photoSaved(std::uint64_t photo, const SaveResult& result);

    PhotoFormat format_;
    int quality_;
    PhotoPipeline& pipeline_;
    std::uint64_t photo_ = 0;
    qsizetype bytes_ = 0;
    bool validJpeg_ = false;
};

// "jpeg", "bmp", "bmp24", "raw"; none for another text.
std::optional<PhotoFormat> photoFormatNamed(const QString& name);

} // namespace zerlok::cli
