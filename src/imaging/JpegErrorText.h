#pragma once

#include <QString>

namespace zerlok {

// What libjpeg's error `messageCode` means, in Portuguese words a technician can be shown; the
// library's own English text, `detail`, follows in parentheses for whoever reads logs or reports.
QString jpegErrorText(int messageCode, const QString& detail);

} // namespace zerlok
