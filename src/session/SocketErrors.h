#pragma once

#include <QAbstractSocket>

namespace zerlok {

// The camera link reports its errors with the numbers technicians know from the camera's own
// documentation and logs (the Windows Sockets numbers). Qt's socket errors map onto them:
//   refused 10061, timed out 10060, closed by the camera 10054, host not found 11001,
//   network unreachable 10051, access denied 10013, out of resources 10055, address in use 10048,
//   unsupported operation 10045, anything else 10004 (interrupted call).
namespace socket_error {
inline constexpr int TimedOut = 10060;
inline constexpr int Refused = 10061;
inline constexpr int ClosedByPeer = 10054;
inline constexpr int HostNotFound = 11001;
inline constexpr int NetworkUnreachable = 10051;
inline constexpr int AccessDenied = 10013;
inline constexpr int NoResources = 10055;
inline constexpr int AddressInUse = 10048;
inline constexpr int Unsupported = 10045;
inline constexpr int Other = 10004;
} // namespace socket_error

int socketErrorCode(QAbstractSocket::SocketError error);

} // namespace zerlok
