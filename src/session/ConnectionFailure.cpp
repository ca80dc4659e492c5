/*
 * Turns a socket error code into the Portuguese text shown to the user, built from the host and,
 * where it helps, the port. A refusal has its own first line; a time-out and an unreachable
 * network share the other. Any other code gives no text.
 */
#include "session/ConnectionFailure.h"

#include "session/SocketErrors.h"

namespace zerlok {

std::optional<QString> connectionFailureMessage(int socketError, const QString& host, quint16 port)
{
    const QString refused = "Conexão recusada em " + host + ".";
    const QString failed = "Erro ao conectar em " + host + ".";
    switch (socketError) {
    case socket_error::Refused:
        return refused + "\n\nRecusada: o endereço respondeu, mas nada escuta na porta " + QString::number(port) +
               ".\nConfira o endereço e a porta: outro aparelho pode estar com o endereço da câmera.";
    case socket_error::TimedOut:
        // The 5 s is literal text, not read from a constant, so it must be kept equal to the time
        // limit used for connecting.
        return failed + "\n\nTempo esgotado: nada respondeu em 5 s.\nA câmera pode estar desligada ou iniciando, o "
                        "endereço ou a sub-rede podem estar errados, ou um firewall pode bloquear a porta " +
               QString::number(port) + ".";
    case socket_error::NetworkUnreachable:
        return failed + "\n\nRede inalcançável: este computador não tem rota para esse endereço.\nDê a ele um "
                        "endereço na sub-rede da câmera (de fábrica 192.168.0.254, por exemplo 192.168.0.10).";
    default:
        return std::nullopt;
    }
}

} // namespace zerlok
