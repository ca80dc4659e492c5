/*
 * Maps Qt's socket errors onto the link's own error numbers through a single switch, so code that
 * reports an error needs no knowledge of Qt's enumeration.
 */
#include "session/SocketErrors.h"

namespace zerlok {

int socketErrorCode(QAbstractSocket::SocketError error)
{
    using E = QAbstractSocket::SocketError;
    switch (error) {
    case E::ConnectionRefusedError:
        return socket_error::Refused;
    case E::SocketTimeoutError:
        return socket_error::TimedOut;
    case E::RemoteHostClosedError:
        return socket_error::ClosedByPeer;
    case E::HostNotFoundError:
        return socket_error::HostNotFound;
    case E::NetworkError:
        return socket_error::NetworkUnreachable;
    case E::SocketAccessError:
        return socket_error::AccessDenied;
    case E::SocketResourceError:
        return socket_error::NoResources;
    case E::AddressInUseError:
        return socket_error::AddressInUse;
    case E::UnsupportedSocketOperationError:
        return socket_error::Unsupported;
    // Errors without a number of their own, such as those of proxies or TLS, end here, so a value
    // always comes back and none is reported as success.
    default:
        return socket_error::Other;
    }
}

} // namespace zerlok
