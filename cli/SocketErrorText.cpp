/*
 * Puts a link error number into words and adds the number in brackets. Numbers without a case of
 * their own share one text, and the bracket keeps them apart: an unlisted 5 gives "socket error
 * (5)". Cases rest on the named constants, so the numbers themselves are kept in one place.
 */
#include "cli/SocketErrorText.h"

#include "session/SocketErrors.h"

namespace zerlok::cli {

QString socketErrorText(int code)
{
    namespace e = socket_error;
    QString text;
    switch (code) {
    case e::TimedOut: text = QStringLiteral("connection timed out"); break;
    case e::Refused: text = QStringLiteral("connection refused"); break;
    case e::ClosedByPeer: text = QStringLiteral("the camera closed the link"); break;
    case e::HostNotFound: text = QStringLiteral("host not found"); break;
    case e::NetworkUnreachable: text = QStringLiteral("network unreachable"); break;
    case e::AccessDenied: text = QStringLiteral("access denied"); break;
    case e::NoResources: text = QStringLiteral("out of sockets or memory"); break;
    case e::AddressInUse: text = QStringLiteral("address in use"); break;
    case e::Unsupported: text = QStringLiteral("unsupported socket operation"); break;
    default: text = QStringLiteral("socket error"); break;
    }
    return QStringLiteral("%1 (%2)").arg(text).arg(code);
}

} // namespace zerlok::cli
