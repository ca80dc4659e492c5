#pragma once

#include <QString>

namespace zerlok {

// The reason of a failed file operation in Portuguese, for the common causes a technician meets
// (not found, permission denied, disk full, read-only); `fallback` (the system's own text) for the
// rest.
QString systemErrorText(int errnum, const QString& fallback);

} // namespace zerlok
