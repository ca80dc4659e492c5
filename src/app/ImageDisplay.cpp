/*
 * Carries images from the camera session, and plate readings and save results from the photo
 * pipeline, to the window. Signals drive it: an image arrives at show, which hands it to the photo
 * or the video path, and both end in fitToPicture, which sizes Image1. The plug-in's reading comes
 * later, so shownPhoto_ keeps the id of the JPEG photo on screen and shownComment_ its parsed
 * comment; a reading with another id is dropped. Problems become notices, and a missing directory
 * is told once until a save gives another result.
 */
#include "app/ImageDisplay.h"

#include "app/TForm1.h"
#include "imaging/DisplayFit.h"
#include "imaging/ImageDecoder.h"
#include "imaging/PhotoPlates.h"
#include "imaging/RawDisplay.h"
#include "imaging/BayerConversion.h"
#include "session/CameraSession.h"
#include "session/PhotoPipeline.h"
#include "ui/UserMessages.h"
#include "ui_TForm1.h"

namespace zerlok {
namespace {

constexpr int kClientHeightWithImage = 816;

const QString kInvalidJpeg = "Imagem invalida! Não começa com FFD8 ou não termina com FFD9!";

QString unreadable(const QString& reason)
{
    return "Imagem ilegível: " + reason;
}

QString oversized(qint32 length)
{
    return unreadable(QString("a câmera anunciou %1 bytes, mais do que o programa aceita.").arg(length));
}

} // namespace

ImageDisplay::ImageDisplay(TForm1& form, CameraSession& session, PhotoPipeline& photos)
    : QObject(&form), form_(form)
{
    connect(&session, &CameraSession::imageReceived, this, &ImageDisplay::show);
    connect(&session, &CameraSession::imageRefused, this,
            [this](std::uint8_t, qint32 length) { tell(oversized(length)); });
    connect(&photos, &PhotoPipeline::plateRead, this, &ImageDisplay::showPluginPlate);
    connect(&photos, &PhotoPipeline::saved, this, &ImageDisplay::tellSaved);
}

void ImageDisplay::show(const CameraImage& image)
{
    form_.controls().Image1->setVisible(true);
    if (image.photo)
        showPhoto(image);
    else
        showVideo(image);
}

// Video frames are decoded once, straight into the picture Image1 shows; of a frame larger than
// the image area only what Image1 shows is decoded (reduced or its middle part, as
// "Redimensionar" says at that frame).
void ImageDisplay::showVideo(const CameraImage& image)
{
    auto& ui = form_.controls();
    // Zero means that no photo is waiting for a plate, so a late reading is not stamped on a video
    // frame.
    shownPhoto_ = 0;
    if (isRawFormat(image.format)) {
        rawToDisplay(image.data, image.format, ui.Image1->image());
        fitToPicture(ui.Image1->image().size());
    } else if (const DecodeResult result =
                   decodeImageForDisplay(image.format, image.data, ui.stretchCheck->isChecked(), ui.Image1->image());
               result) {
        // The size comes from the result, not from Image1's picture, which may hold only a reduced
        // or middle part of the frame.
        fitToPicture(result.pictureSize);
    } else {
        tell(unreadable(result.error));
    }
}

// A JPEG photo shows the camera's plate at once; the plug-in's plate follows when it has read it.
void ImageDisplay::showPhoto(const CameraImage& image)
{
    if (image.format == kFormatJpeg && !image.validJpeg)
        return tell(kInvalidJpeg);
    QImage picture;
    if (const DecodeResult result = decodeImage(image.format, image.data, picture); !result)
        return tell(unreadable(result.error));
    // The former photo's id is dropped only here: a photo refused above leaves the former picture
    // shown, and its plate may still come. Photos that are not JPEG keep the zero.
    shownPhoto_ = 0;
    if (image.format == kFormatJpeg) {
        shownPhoto_ = image.photoId;
        // Kept after this call because showPluginPlate needs the same comment when it draws the
        // second plate.
        shownComment_ = parsePlateComment(image.data);
        drawCameraPlate(picture, shownComment_);
    }
    showPicture(picture);
}

void ImageDisplay::showPluginPlate(std::uint64_t photo, const QString& text)
{
    // Zero is tested by itself because it would equal shownPhoto_ when no JPEG photo is shown.
    // With photo 7 on screen, a reading for photo 6 ends here.
    if (photo == 0 || photo != shownPhoto_)
        return; // another image has replaced it
    auto& view = *form_.controls().Image1;
    drawPluginPlate(view.image(), text, shownComment_);
    view.imageChanged();
}

void ImageDisplay::showPicture(const QImage& picture)
{
    form_.controls().Image1->setImage(picture);
    fitToPicture(picture.size());
}

void ImageDisplay::fitToPicture(QSize picture)
{
    auto& ui = form_.controls();
    const DisplayFit fit = fitDisplay(picture, ui.stretchCheck->isChecked());
    ui.Image1->resize(fit.size);
    ui.Image1->setStretch(fit.stretch);
    // Needed even when the size stays the same: showVideo writes the pixels straight into Image1's
    // picture, without setImage.
    ui.Image1->imageChanged();
    form_.setClientHeight(kClientHeightWithImage);
}

void ImageDisplay::tellSaved(const SaveResult& result)
{
    if (result.failed())
        form_.messages().showNotice(Notice::SaveFailed, result.message());
    // Any other result forgets the directory told. Missing, missing, saved, missing gives two
    // notices: one for the first photo and one for the last.
    if (result.status == SaveResult::Status::MissingDirectory)
        tellMissingDirectory(result.directory);
    else
        missingDirectoryTold_.clear();
}

// Once for each directory typed: a photo after photo not saved is the same news.
void ImageDisplay::tellMissingDirectory(const QString& directory)
{
    if (directory == missingDirectoryTold_)
        return;
    missingDirectoryTold_ = directory;
    form_.messages().showNotice(Notice::MissingFolder,
                                "O diretório " + directory + " não existe: as fotos não estão sendo salvas.");
}

void ImageDisplay::tell(const QString& text)
{
    form_.messages().showNotice(Notice::UnreadableImage, text);
}

} // namespace zerlok
