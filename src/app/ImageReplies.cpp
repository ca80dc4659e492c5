#include "app/ImageReplies.h"

#include "app/TForm1.h"
#include "app/UserMessages.h"
#include "imaging/BayerConversion.h"
#include "imaging/BmpTrailer.h"
#include "imaging/DisplayFit.h"
#include "imaging/ImageDecoder.h"
#include "imaging/JpegDecoder.h"
#include "imaging/PhotoPlates.h"
#include "panel/ImageRequests.h"
#include "protocol/ReplyTable.h"
#include "ui_TForm1.h"

namespace zerlok {
namespace {

constexpr int kClientHeightWithImage = 816;

const QString kInvalidJpeg = "Imagem invalida! Não começa com FFD8 ou não termina com FFD9!";

QString unreadable(const QString& reason)
{
    return "Imagem ilegível: " + reason;
}

QString oversized(std::int32_t length)
{
    return unreadable(QString("a câmera anunciou %1 bytes, mais do que o programa aceita.").arg(length));
}

} // namespace

void ImageReplies::loadPlateLibrary(const QString& directory)
{
    if (plateLibrary_.load(directory) || !plateLibrary_.failedToLoad())
        return;
    form_.messages().showNotice(Notice::PluginNotLoaded,
                                "O leitor de placas não pôde ser carregado; o programa segue sem ele.\n" +
                                    plateLibrary_.errorString());
}

std::optional<QString> ImageReplies::plateLibraryBuildInfo()
{
    return plateLibrary_.buildInfo();
}

// An image header that announces more than the tool keeps comes from a lost reply, not from the
// camera: it is told, and neither counted, shown, saved nor answered with a request (the video
// watch asks again), so that a stream out of step cannot start a second request chain.
void ImageReplies::handle(ImageReply& image)
{
    if (image.oversized)
        return tell(oversized(image.announcedLength));
    if (image.code == reply::Photo)
        completePhoto(image);
    else
        completeVideo(image);
}

// Video frames are decoded once, straight into the picture Image1 shows, and never saved; of a
// frame larger than the image area only what Image1 shows is decoded (reduced or its middle
// part, as "Redimensionar" says at that frame). The next frame is asked for before this one is
// decoded, so the camera prepares and sends it while the decoder works.
void ImageReplies::completeVideo(ImageReply& image)
{
    auto& ui = form_.controls();
    if (ui.videoCheck->isChecked())
        form_.imageRequests().videoCheckClick();
    ui.Image1->setVisible(true);
    if (isRawFormat(image.format)) {
        rawToDisplay(image.data, image.format, ui.Image1->image());
        fitToPicture(ui.Image1->image().size());
    } else if (const DecodeResult result = decodeImageForDisplay(image.format, image.data,
                                                                 ui.stretchCheck->isChecked(), ui.Image1->image());
               result) {
        fitToPicture(result.pictureSize);
    } else {
        tell(unreadable(result.error));
    }
    ++form_.frameCount;
}

// A photo is shown, its plates are read, the next one is asked for in continuous mode, and it is
// saved: as received for BMP and JPEG (an unreadable one too), as the converted BMP for raw data.
void ImageReplies::completePhoto(ImageReply& image)
{
    auto& ui = form_.controls();
    ui.Image1->setVisible(true);
    const auto [fileSuffix, colourSuffix] = showPhoto(image.format, image.data);
    if (ui.fotocontinuaCheck->isChecked())
        form_.imageRequests().fotoButtonClick();
    ++form_.frameCount;
    savePhoto(image.format, image.data, fileSuffix, colourSuffix);
}

std::pair<QString, QString> ImageReplies::showPhoto(int format, Bytes& data)
{
    if (format == kFormatJpeg && !isValidJpeg(data)) {
        tell(kInvalidJpeg);
        return {};
    }
    if (isRawFormat(format))
        data = rawToBmp(data, format, /*photo=*/true);
    QImage picture;
    if (const DecodeResult result = decodeImage(format, data, picture); !result) {
        tell(unreadable(result.error));
        return {};
    }
    if (format == kFormatJpeg) {
        PlateLibrary* library = plateLibrary_.isLoaded() ? &plateLibrary_ : nullptr;
        PhotoPlates plates = applyPhotoPlates(std::move(picture), data, library);
        show(plates.picture);
        return {plates.fileSuffix, plates.colourSuffix};
    }
    show(picture);
    return {isRawFormat(format) ? QString() : bmpPlateTrailer(data), QString()};
}

void ImageReplies::show(const QImage& picture)
{
    form_.controls().Image1->setImage(picture);
    fitToPicture(picture.size());
}

void ImageReplies::fitToPicture(QSize picture)
{
    auto& ui = form_.controls();
    const DisplayFit fit = fitDisplay(picture, ui.stretchCheck->isChecked());
    ui.Image1->resize(fit.size);
    ui.Image1->setStretch(fit.stretch);
    ui.Image1->imageChanged();
    form_.setClientHeight(kClientHeightWithImage);
}

void ImageReplies::savePhoto(int format, const Bytes& data, const QString& fileSuffix, const QString& colourSuffix)
{
    const QString directory = form_.controls().dirEdit->text();
    const SaveResult result = saver_.save(directory, data, format, fileSuffix, colourSuffix);
    if (result.failed())
        form_.messages().showNotice(Notice::SaveFailed, result.message());
    if (result.status == SaveResult::Status::MissingDirectory)
        tellMissingDirectory(directory);
    else
        missingDirectoryTold_.clear();
}

// Once for each directory typed: a photo after photo not saved is the same news.
void ImageReplies::tellMissingDirectory(const QString& directory)
{
    if (directory == missingDirectoryTold_)
        return;
    missingDirectoryTold_ = directory;
    form_.messages().showNotice(Notice::MissingFolder,
                                "O diretório " + directory + " não existe: as fotos não estão sendo salvas.");
}

void ImageReplies::tell(const QString& text)
{
    form_.messages().showNotice(Notice::UnreadableImage, text);
}

} // namespace zerlok
