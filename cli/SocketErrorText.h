#pragma once

#include <QString>

namespace zerlok::cli {

// A socket error number of the camera link (session/SocketErrors.h) as a reason people read:
// "connection refused (10061)".
QString socketErrorText(int code);

} // namespace zerlok::cli
