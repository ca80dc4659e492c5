#pragma once

#include <QString>

#include <optional>

#include "protocol/ReplyParser.h"

namespace zerlok {

class TForm1;

// Receives the camera's images: shows them in Image1, keeps the continuous photo and video chains
// going and counts frames for the frame-rate display.
class ImageReplies {
public:
    explicit ImageReplies(TForm1& form) : form_(form) {}

    void handle(ImageReply& image);

    void loadPlateLibrary(const QString& directory);
    void unloadPlateLibrary();
    std::optional<QString> plateLibraryBuildInfo() const;

private:
    TForm1& form_;
};

} // namespace zerlok
