#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zerlok {

// The image formats a camera's firmware offers, and the format and quality that photo and video
// requests carry ("Via Rede"), with the format of the images the camera takes on its own I/O
// trigger ("Via I/O"). Older firmware (below 10) offers the raw formats, newer BMP24 instead.
class ImageRequestSettings {
public:
    static const QStringList kWithRawFormats;   // "BMP", "JPG", "BYR", "BWB"
    static const QStringList kWithBmp24;        // "BMP", "JPG", "BMP24"
    static constexpr int kPhotoQualityMax = 200;
    static constexpr int kVideoQualityMax = 100;
    static constexpr int kDefaultQuality = 100;

    const QStringList& formats() const { return *formats_; }
    // Offers the formats of this firmware version. When the list changes, the request format
    // becomes its default ("JPG" on newer firmware, "BMP" on older) and the I/O format is kept
    // where it still fits; returns whether the list changed.
    bool offerFormatsOf(int versionMajor);

    // The selected items, -1 for none.
    int format() const { return format_; }
    void selectFormat(int item) { format_ = item; }
    int ioFormat() const { return ioFormat_; }
    void selectIoFormat(int item) { ioFormat_ = item; }
    // The I/O format the camera reports, as its item: 6 is "BMP24", the third; past the list, the last.
    void showIoFormat(std::uint8_t code);

    // The format byte of a request: the item's index, 6 for "BMP24", 0xFF for none.
    std::uint8_t formatCode() const { return formatCode(format_); }
    std::uint8_t ioFormatCode() const { return formatCode(ioFormat_); }

    // The quality as typed: an empty text is 0; a text that is no number is none (and the
    // requests then carry 100).
    void setQualityText(const QString& text);
    std::uint8_t photoQuality() const { return qualityUpTo(kPhotoQualityMax); }
    std::uint8_t videoQuality() const { return qualityUpTo(kVideoQualityMax); }

private:
    std::uint8_t formatCode(int item) const;
    std::uint8_t qualityUpTo(int maximum) const;
    int clampToList(int item) const;

    const QStringList* formats_ = &kWithRawFormats;
    int format_ = 0;
    int ioFormat_ = -1;
    std::optional<int> quality_ = kDefaultQuality;
};

} // namespace zerlok
