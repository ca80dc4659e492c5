#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include <cstdint>

#include "imaging/PlateComment.h"

class QImage;

namespace zerlok {

class CameraSession;
class PhotoPipeline;
class TForm1;
struct CameraImage;
struct SaveResult;

// Shows the camera's images in Image1 at a size that fits, with a photo's plates stamped on it
// (the camera's at once, the plug-in's when its reading comes), and tells what goes wrong with an
// image or its saving in notes that leave the camera's stream flowing.
class ImageDisplay : public QObject {
public:
    ImageDisplay(TForm1& form, CameraSession& session, PhotoPipeline& photos);

private:
    void show(const CameraImage& image);
    void showVideo(const CameraImage& image);
    void showPhoto(const CameraImage& image);
    void showPluginPlate(std::uint64_t photo, const QString& text);
    void showPicture(const QImage& picture);
    // Sizes Image1 for a picture of that size, which it may hold only part of.
    void fitToPicture(QSize picture);
    void tellSaved(const SaveResult& result);
    void tellMissingDirectory(const QString& directory);
    void tell(const QString& text);

    TForm1& form_;
    std::uint64_t shownPhoto_ = 0; // the JPEG photo Image1 shows, whose plug-in plate may follow
    PlateComment shownComment_;
    QString missingDirectoryTold_;
};

} // namespace zerlok
