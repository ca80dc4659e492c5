#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zerlok::cli {

// One camera to ask: an address (or a host name) and its TCP port.
struct Target {
    QString host;
    quint16 port = 0;

    // "127.0.1.1:50000", as reports name the camera.
    QString text() const { return host + ':' + QString::number(port); }
    bool operator==(const Target&) const = default;
};

// "ADDRESS" or "ADDRESS:PORT", the port otherwise `defaultPort`; a dotted address must be
// complete (four numbers up to 255), a host name letters, digits, dots and dashes. Empty and
// `error` set when the text is neither.
std::optional<Target> parseTarget(const QString& text, quint16 defaultPort, QString& error);

// The targets of a hosts file's text: one a line, "#" to the end of the line a comment, blank
// lines skipped. Every bad line is named ("hosts.txt:7: ..."), and with any of them no target is
// returned at all: a site is never asked half.
struct HostsFile {
    QList<Target> targets;
    QStringList errors;
};
HostsFile parseHostsFile(const QString& name, const QString& text, quint16 defaultPort);

// The same camera named twice is asked once, where it is first named.
QList<Target> withoutRepeats(const QList<Target>& targets);

} // namespace zerlok::cli
