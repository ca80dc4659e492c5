#include "app/ImageReplies.h"

#include "app/TForm1.h"
#include "panel/ImageRequests.h"
#include "protocol/ReplyTable.h"
#include "ui_TForm1.h"

namespace zerlok {

void ImageReplies::handle(ImageReply& image)
{
    auto& ui = form_.controls();
    QImage picture;
    if (picture.loadFromData(image.data.data(), static_cast<int>(image.data.size()))) {
        ui.Image1->setVisible(true);
        ui.Image1->setImage(picture);
    }
    const bool photo = image.code == reply::Photo;
    if (photo && ui.fotocontinuaCheck->isChecked())
        form_.imageRequests().fotoButtonClick();
    if (!photo && ui.videoCheck->isChecked())
        form_.imageRequests().videoCheckClick();
    ++form_.frameCount;
}

void ImageReplies::loadPlateLibrary(const QString&) {}

void ImageReplies::unloadPlateLibrary() {}

std::optional<QString> ImageReplies::plateLibraryBuildInfo() const
{
    return std::nullopt;
}

} // namespace zerlok
