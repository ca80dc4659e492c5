#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zerlok::cli {

// Everything the command line asks for. Options may stand before or after the sub-command.
struct Invocation {
    QString command; // discover, status, set, photo, network, factory-reset, watch, exporter

    // Targets.
    QStringList targets;      // ADDRESS[:PORT] as given
    QString hostsFile;        // --hosts
    bool discoverTargets = false;         // --discover
    QStringList discoveryAddresses;       // discover --address, or --discovery-address with --discover
    quint16 port = 50000;                 // --port
    int waitMs = 1000;                    // --wait: how long discovery listens

    // Running.
    bool json = false;
    int jobs = 64;
    int timeoutMs = 3000;

    // Sub-commands.
    QStringList fields;       // status --fields
    QStringList settings;     // set KEY=VALUE...
    QString outputDir;        // photo -o
    QString format = QStringLiteral("jpeg");
    int quality = 100;
    QString ip, mask, gateway; // network
    bool yes = false;          // factory-reset --yes
    QString listen;            // exporter --listen
};

// What main() does with the command line: run the invocation, or print `text` (help, version, or
// the error, on standard error) and end with `exitCode`.
struct ParsedCommandLine {
    std::optional<Invocation> invocation;
    QString text;
    int exitCode = 0;
};

// The exit status of a command line that cannot be run.
inline constexpr int kUsageError = 2;

ParsedCommandLine parseCommandLine(const QStringList& arguments);

// The sub-commands with one line each, for --help and the shell completion.
QStringList commandNames();

} // namespace zerlok::cli
