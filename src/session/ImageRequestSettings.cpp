/*
 * Keeps the selected request and I/O formats consistent with the list the firmware version offers,
 * and turns selections and typed quality into request bytes. The list in force decides both how
 * far an item may go and how it is encoded, so the version should be applied before items are
 * read.
 */
#include "session/ImageRequestSettings.h"

#include <algorithm>

namespace zerlok {

const QStringList ImageRequestSettings::kWithRawFormats = {"BMP", "JPG", "BYR", "BWB"};
const QStringList ImageRequestSettings::kWithBmp24 = {"BMP", "JPG", "BMP24"};

bool ImageRequestSettings::offerFormatsOf(int versionMajor)
{
    const QStringList* offered = versionMajor >= 10 ? &kWithBmp24 : &kWithRawFormats;
    // Comparing pointers is enough, since only these two static lists are ever used. Going from
    // version 10 to 11 therefore keeps the user's selection.
    if (offered == formats_)
        return false;
    formats_ = offered;
    format_ = versionMajor >= 10 ? 1 : 0;
    // Clamping needs the new list already in place: item 3, "BWB", becomes 2 under the three-item
    // list.
    ioFormat_ = clampToList(ioFormat_);
    return true;
}

void ImageRequestSettings::showIoFormat(std::uint8_t code)
{
    ioFormat_ = clampToList(code == 6 ? 2 : code);
}

int ImageRequestSettings::clampToList(int item) const
{
    return std::clamp(item, -1, static_cast<int>(formats_->size()) - 1);
}

std::uint8_t ImageRequestSettings::formatCode(int item) const
{
    if (formats_->size() == 3 && item == 2)
        return 6;
    return static_cast<std::uint8_t>(item);
}

void ImageRequestSettings::setQualityText(const QString& text)
{
    bool ok = true;
    const int quality = text.isEmpty() ? 0 : text.toInt(&ok);
    quality_ = ok ? std::optional(quality) : std::nullopt;
}

std::uint8_t ImageRequestSettings::qualityUpTo(int maximum) const
{
    // An out-of-range number falls back to 100 rather than to the nearest limit: 150 goes out as
    // 150 for a photo but as 100 for video.
    const bool fits = quality_ && *quality_ >= 0 && *quality_ <= maximum;
    return static_cast<std::uint8_t>(fits ? *quality_ : kDefaultQuality);
}

} // namespace zerlok
