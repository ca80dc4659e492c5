#pragma once

#include <cstdint>
#include <span>

#include <QDateTime>
#include <QString>

namespace zerlok {

struct SaveResult {
    enum class Status {
        Saved,
        NoDirectory,      // the directory text is empty: nothing saved, no name built
        MissingDirectory, // the directory does not exist: silently not saved
        WriteFailed,      // the directory exists but the file could not be written
    };
    Status status = Status::NoDirectory;
    QString directory; // the folder as it was typed
    QString path;      // the name built (empty for NoDirectory)
    QString error;     // the file system's reason for WriteFailed

    bool failed() const { return status == Status::WriteFailed; }
    // What to tell the user about a failed write, without stopping the work.
    QString message() const;
};

// Saves completed photos under running numbers. Owns `imageCounter`, which starts at 0 with the
// program, advances with every name built (whether or not the file is then written) and is never
// reset.
class PhotoSaver {
public:
    // Writes `bytes` to the name photoFilePath builds in `directoryText`, replacing a file of that
    // name. The file appears whole or not at all: it is written to a temporary file in the same
    // directory and renamed into place.
    SaveResult save(const QString& directoryText, std::span<const std::uint8_t> bytes, int format,
                    const QString& fileSuffix, const QString& colourSuffix,
                    const QDateTime& now = QDateTime::currentDateTime());

    std::uint32_t imageCounter() const { return imageCounter_; }

private:
    std::uint32_t imageCounter_ = 0;
};

} // namespace zerlok
