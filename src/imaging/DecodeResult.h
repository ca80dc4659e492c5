#pragma once

#include <QString>

namespace zerlok {

// Outcome of decoding one image. `error` says, in words a user can be shown, why nothing usable
// came out; `warnings` counts the decoder's complaints about data it could still read.
struct DecodeResult {
    bool ok = false;
    QString error;
    int warnings = 0;
    QString lastWarning;

    explicit operator bool() const { return ok; }
};

} // namespace zerlok
