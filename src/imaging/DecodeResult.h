#pragma once

#include <QSize>
#include <QString>

namespace zerlok {

// Outcome of decoding one image. `error` says, in words a user can be shown, why nothing usable
// came out; `warnings` counts the decoder's complaints about data it could still read.
// `pictureSize` is the size of the whole picture, also when only part of it was decoded.
struct DecodeResult {
    bool ok = false;
    QString error;
    QSize pictureSize;
    int warnings = 0;
    QString lastWarning;

    explicit operator bool() const { return ok; }
};

} // namespace zerlok
