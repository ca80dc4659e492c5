#pragma once

#include <QSize>
#include <QString>

#include <optional>

#include "imaging/PhotoSaver.h"
#include "imaging/PlateLibrary.h"
#include "protocol/ReplyParser.h"

class QImage;

namespace zerlok {

class TForm1;

// Completes the camera's images: decodes and shows them in Image1 at a size that fits, runs the
// plate step of photos and saves them, keeps the continuous photo and video chains going and
// counts frames for the frame-rate display. Nothing here waits for the user: problems with an
// image are told in notes that leave the camera's stream flowing.
class ImageReplies {
public:
    explicit ImageReplies(TForm1& form) : form_(form) {}

    void handle(ImageReply& image);

    // Loads the plate plug-in; one that is there but cannot be loaded is told in a note.
    void loadPlateLibrary(const QString& directory);
    void unloadPlateLibrary() { plateLibrary_.unload(); }
    // The plug-in's build text for the caption; nothing when no plug-in is loaded or it lacks
    // the export.
    std::optional<QString> plateLibraryBuildInfo();

private:
    void completeVideo(ImageReply& image);
    void completePhoto(ImageReply& image);
    // Decodes a photo and shows it; returns the name parts its plates give.
    std::pair<QString, QString> showPhoto(int format, Bytes& data);
    void show(const QImage& picture);
    // Sizes Image1 for a picture of `picture`'s size, which it may hold only part of.
    void fitToPicture(QSize picture);
    void savePhoto(int format, const Bytes& data, const QString& fileSuffix, const QString& colourSuffix);
    void tellMissingDirectory(const QString& directory);
    void tell(const QString& text);

    TForm1& form_;
    PlateLibrary plateLibrary_;
    PhotoSaver saver_;
    QString missingDirectoryTold_;
};

} // namespace zerlok
