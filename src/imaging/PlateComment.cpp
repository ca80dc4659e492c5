#include "imaging/PlateComment.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace zerlok {

namespace {

constexpr std::string_view kPlateField = ";Placa=";
constexpr std::string_view kColourField = ";CorPlaca=";
constexpr std::string_view kCountField = ";Contagem=";
constexpr std::size_t kPlateLength = 7;
constexpr std::size_t kCommentSkip = 4; // marker FF FE and the segment's 2-byte length

class CommentScanner {
public:
    explicit CommentScanner(std::span<const std::uint8_t> data) : data_(data) {}

    PlateComment run();

private:
    bool markerAt(std::size_t i, std::uint8_t second) const
    {
        return i + 1 < data_.size() && data_[i] == 0xFF && data_[i + 1] == second;
    }
    // Position of the text after `field` when the field starts at i, or 0 when it does not.
    std::size_t textAfter(std::size_t i, std::string_view field) const;
    void readFields(std::size_t i);
    void readPlate(std::size_t text);
    void readColour(std::size_t text);
    void readCount(std::size_t text);

    std::span<const std::uint8_t> data_;
    PlateComment result_;
};

PlateComment CommentScanner::run()
{
    bool inComment = false;
    std::size_t i = 0;
    while (i < data_.size()) {
        if (markerAt(i, 0xD9))
            break;
        if (markerAt(i, 0xFE)) {
            inComment = true;
            i += kCommentSkip;
            if (i >= data_.size())
                break;
        }
        if (inComment)
            readFields(i);
        ++i;
    }
    return result_;
}

std::size_t CommentScanner::textAfter(std::size_t i, std::string_view field) const
{
    if (data_.size() - i < field.size() || std::memcmp(data_.data() + i, field.data(), field.size()) != 0)
        return 0;
    return i + field.size();
}

void CommentScanner::readFields(std::size_t i)
{
    if (data_[i] != ';')
        return;
    if (std::size_t text = textAfter(i, kPlateField))
        readPlate(text);
    else if ((text = textAfter(i, kCountField)))
        readCount(text);
    else if ((text = textAfter(i, kColourField)))
        readColour(text);
}

// ";" right after "=" means no plate. Otherwise the next 7 bytes, whatever they are, ending
// early at a zero byte; a plate cut off by the end of the data is ignored.
void CommentScanner::readPlate(std::size_t text)
{
    if (text >= data_.size())
        return;
    if (data_[text] == ';') {
        result_.plate = "0000000";
        result_.found = true;
        return;
    }
    const std::size_t available = std::min(kPlateLength, data_.size() - text);
    const auto* begin = data_.data() + text;
    const auto* zero = std::find(begin, begin + available, std::uint8_t{0});
    if (zero == begin + available && available < kPlateLength)
        return;
    result_.plate.assign(begin, zero);
    result_.found = true;
}

void CommentScanner::readColour(std::size_t text)
{
    if (text >= data_.size())
        return;
    result_.colour = data_[text] == '1' ? 1 : 0;
    result_.found = true;
}

// Each character up to ";" counts as a digit (code - 48), unchecked, as the camera's firmware
// reads it; the arithmetic wraps like the 32-bit counter it fills.
void CommentScanner::readCount(std::size_t text)
{
    std::uint32_t count = 0;
    for (std::size_t k = text; k < data_.size() && data_[k] != ';'; ++k)
        count = count * 10 + static_cast<std::uint32_t>(data_[k] - 48);
    result_.count = static_cast<std::int32_t>(count);
    result_.found = true;
}

} // namespace

PlateComment parsePlateComment(std::span<const std::uint8_t> jpeg)
{
    return CommentScanner(jpeg).run();
}

} // namespace zerlok
