/*
 * Connects the photo, video and format controls to the camera session and keeps the format lists
 * and the frame-rate label current. User actions go straight to the session, while its two status
 * updates come back through showFormats, which sets the selections silently so that they are not
 * taken for the user's. A one-second timer drives showFrameRate, which turns the session's image
 * count into a caption.
 */
#include "panel/ImageRequests.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "imaging/FrameRateText.h"
#include "panel/PanelControls.h"
#include "session/CameraSession.h"
#include "ui/RadioGroup.h"

namespace zerlok {

ImageRequests::ImageRequests(CameraSession& session, PanelControls& controls) : session_(session), ui_(controls)
{
    // The widget is the connection's context, so the connection ends with the widget and not with
    // this object, which the handler reaches through `this`; this object must last as long as the
    // controls can emit.
    QObject::connect(ui_.fotoButton, &QPushButton::clicked, ui_.fotoButton, [this] { session_.requestPhoto(); });
    QObject::connect(ui_.fotocontinuaCheck, &QCheckBox::toggled, ui_.fotocontinuaCheck, [this] { fotocontinuaCheckClick(); });
    QObject::connect(ui_.videoCheck, &QCheckBox::toggled, ui_.videoCheck, [this] { videoCheckClick(); });
    QObject::connect(ui_.ioRadio, &RadioGroup::itemSelected, ui_.ioRadio, [this](int item) { session_.setIoFormat(item); });
    QObject::connect(ui_.redeRadio, &RadioGroup::itemSelected, ui_.redeRadio,
                     [this](int item) { session_.imageRequests().selectFormat(item); });
    QObject::connect(&session_, &CameraSession::updated, ui_.window, [this](Field field) {
        if (field == Field::GeneralStatus || field == Field::AcquisitionStatus)
            showFormats();
    });
    timer3_.setInterval(1000);
    QObject::connect(&timer3_, &QTimer::timeout, ui_.window, [this] { showFrameRate(clock_.elapsed()); });
    clock_.start();
    timer3_.start();
    showFormats();
}

// The lists follow the camera's firmware; the selections the session's.
void ImageRequests::showFormats()
{
    const ImageRequestSettings& requests = session_.imageRequests();
    // An unchanged list is not set again. The items go in before the indices below, which count
    // within the new list.
    for (RadioGroup* group : {ui_.redeRadio, ui_.ioRadio})
        if (group->items() != requests.formats())
            group->setItems(requests.formats());
    ui_.redeRadio->setItemIndexSilently(requests.format());
    ui_.ioRadio->setItemIndexSilently(requests.ioFormat());
}

void ImageRequests::fotocontinuaCheckClick()
{
    session_.setContinuousPhotos(ui_.fotocontinuaCheck->isChecked());
    ui_.fpsLabel->setVisible(ui_.fotocontinuaCheck->isChecked());
}

// Offline the video box changes nothing but itself.
void ImageRequests::videoCheckClick()
{
    if (!session_.isConnected())
        return;
    session_.setVideo(ui_.videoCheck->isChecked());
    ui_.fpsLabel->setVisible(ui_.videoCheck->isChecked());
}

void ImageRequests::showFrameRate(qint64 now)
{
    const int images = session_.takeImageCount();
    // The first tick only sets the starting time, as there is no interval yet. Ticks at 1000 and
    // 2004 then caption the second count over 1004 ms, so a late timer does not distort the rate.
    if (lastRateTick_)
        ui_.fpsLabel->setText(frameRateCaption(static_cast<unsigned>(images), static_cast<unsigned>(now - *lastRateTick_), QLocale()));
    lastRateTick_ = now;
}

} // namespace zerlok
