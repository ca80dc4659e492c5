/*
 * Reads camera addresses from single arguments and from hosts files. parseHostsFile() hands each
 * line, stripped of its comment, to parseTarget(), so both sources follow the same rules;
 * withoutRepeats() then works on the parsed targets.
 */
#include "cli/Targets.h"

#include <QRegularExpression>
#include <QSet>

#include "protocol/NetworkTexts.h"

namespace zerlok::cli {
namespace {

bool isHostName(const QString& host)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    static const QRegularExpression dotted(QStringLiteral("^[0-9.]+$"));
    // Digits and dots alone would also match the host name pattern, so "10.0.0" would pass as a
    // name if it were not checked as an address first.
    if (dotted.match(host).hasMatch())
        return isCompleteAddress(host);
    return name.match(host).hasMatch() && host.size() <= 253;
}

} // namespace

std::optional<Target> parseTarget(const QString& text, quint16 defaultPort, QString& error)
{
    const QString trimmed = text.trimmed();
    // The last colon splits: "cam:50000" is host "cam", port 50000. In "a:b:80" the host is "a:b",
    // which isHostName() refuses.
    const qsizetype colon = trimmed.lastIndexOf(':');
    Target target{trimmed.left(colon), defaultPort};
    if (colon >= 0) {
        bool ok = false;
        const uint port = trimmed.mid(colon + 1).toUInt(&ok);
        // The range is checked before the cast to 16 bits, which would turn 65537 into port 1.
        if (!ok || port == 0 || port > 65535) {
            error = QStringLiteral("'%1': the port after ':' must be a number from 1 to 65535").arg(trimmed);
            return std::nullopt;
        }
        target.port = static_cast<quint16>(port);
    } else {
        target.host = trimmed;
    }
    if (!isHostName(target.host)) {
        error = QStringLiteral("'%1' is no address: four numbers up to 255 separated by dots, or a host name, "
                               "optionally followed by :PORT")
                    .arg(trimmed);
        return std::nullopt;
    }
    return target;
}

HostsFile parseHostsFile(const QString& name, const QString& text, quint16 defaultPort)
{
    HostsFile file;
    const QStringList lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Trimming also removes the carriage return of files with Windows line ends.
        const QString line = lines[i].section('#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        QString error;
        if (const auto target = parseTarget(line, defaultPort, error))
            file.targets.append(*target);
        else
            file.errors.append(QStringLiteral("%1:%2: %3").arg(name).arg(i + 1).arg(error));
    }
    if (!file.errors.isEmpty())
        file.targets.clear();
    return file;
}

QList<Target> withoutRepeats(const QList<Target>& targets)
{
    QList<Target> kept;
    QSet<QString> seen;
    // Repeats are found by host and port together, so two ports of one host are both kept.
    for (const Target& target : targets) {
        if (!seen.contains(target.text()))
            kept.append(target);
        seen.insert(target.text());
    }
    return kept;
}

} // namespace zerlok::cli
