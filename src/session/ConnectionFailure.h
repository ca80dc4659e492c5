#pragma once

#include <QString>

#include <optional>

namespace zerlok {

// What a failed connection attempt tells its user: the designed first line ("Erro ao conectar em
// 192.0.2.77." for a time-out or an unreachable network, "Conexão recusada em 192.0.2.77." for a
// refusal), then the reason in words and one hint. Nothing for the errors that are only logged.
std::optional<QString> connectionFailureMessage(int socketError, const QString& host, quint16 port);

} // namespace zerlok
