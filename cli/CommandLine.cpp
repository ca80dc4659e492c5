/*
 * Turns the argument list into an Invocation, or into text and an exit code when there is nothing
 * to run. Two tables, one of commands and one of options, drive both parsing and help. The
 * sub-command has to be found before Qt's parser runs, because it decides which options that
 * parser knows; the values then pass through Options into the Invocation, whose own initial values
 * stand for options not given.
 */
#include "cli/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include "session/SettingKeys.h"

#include <algorithm>

namespace zerlok::cli {
namespace {

struct CommandEntry {
    QString name;
    QString arguments;
    QString summary;
};

// Names are matched exactly, and this order is also that of the general help and of the list shown
// for an unknown command. A summary starts in lower case without a full stop, since commandHelp()
// capitalises it and adds the stop.
const QList<CommandEntry> kCommands = {
    {"discover", "[--address A]...", "the cameras that answer discovery"},
    {"status", "TARGETS", "every setting, live value and message of each camera"},
    {"set", "TARGETS KEY=VALUE...", "settings, each done when the camera confirms it"},
    {"photo", "TARGETS -o DIR", "one photo from each camera, saved as the window saves it"},
    {"network", "TARGET --ip A --mask M", "the camera's network configuration for its next start"},
    {"factory-reset", "TARGETS --yes", "the cameras' factory configuration"},
    {"watch", "TARGETS", "messages and changes as they come, until Ctrl-C"},
    {"exporter", "--listen ADDR:PORT TARGETS", "a Prometheus /metrics endpoint asking the cameras at each scrape"},
};

// A new command that takes TARGETS has to be listed here too, or it gets none of the shared
// options such as --timeout and --hosts.
const QStringList kTargetCommands = {"status", "set", "photo", "network", "factory-reset", "watch", "exporter"};

struct OptionEntry {
    QCommandLineOption option;
    QStringList commands;
};

// The defaults given here stay inside Qt's parser: Options never passes them on, so the value used
// when an option is absent is the one Invocation starts with. The two have to be changed together,
// as with 64 for --jobs.
QList<OptionEntry> optionEntries()
{
    const QStringList all = kTargetCommands;
    const QStringList withDiscover = QStringList{"discover"} + kTargetCommands;
    QStringList reports = withDiscover;
    reports.removeAll("exporter");
    return {
        {{"json", "One JSON object a line (JSON Lines) instead of the table."}, reports},
        {{"jobs", "At most N cameras at once (default 64).", "N", "64"}, {"status", "set", "photo", "factory-reset"}},
        {{"timeout", "Time each camera has for the whole command, in ms (default 3000).", "MS", "3000"}, all},
        {{"port", "TCP port of targets without :PORT, and discovery's port (default 50000).", "N", "50000"}, withDiscover},
        {{"hosts", "Targets from FILE: one ADDRESS[:PORT] a line, # for comments.", "FILE"}, all},
        {{"discover", "Targets from discovery (see --discovery-address)."}, all},
        {{"discovery-address", "Where --discover sends its request (default: the broadcast address).", "A"}, all},
        {{"wait", "How long discovery listens for answers, in ms (default 1000).", "MS", "1000"}, withDiscover},
        {{"address", "Where the request goes (default: the broadcast address); may be repeated.", "A"}, {"discover"}},
        {{"fields", "Table columns: report fields separated by commas.", "LIST"}, {"status"}},
        {{{"o", "output"}, "Folder for the photos (made when missing).", "DIR"}, {"photo"}},
        {{"format", "jpeg, bmp, bmp24 (firmware 10 and above) or raw (below 10); default jpeg.", "F", "jpeg"}, {"photo"}},
        {{"quality", "Quality the photo request carries, 0-200 (default 100).", "Q", "100"}, {"photo"}},
        {{"ip", "IP address.", "A"}, {"network"}},
        {{"mask", "Network mask.", "M"}, {"network"}},
        {{"gateway", "Gateway (default none: 0.0.0.0).", "G"}, {"network"}},
        {{"yes", "Really restore the factory configuration."}, {"factory-reset"}},
        {{"listen", "Address and port of the HTTP endpoint, e.g. 127.0.0.1:9750.", "ADDR:PORT"}, {"exporter"}},
    };
}

void addOptions(QCommandLineParser& parser, const QString& command)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    for (const OptionEntry& entry : optionEntries())
        if (command.isEmpty() || entry.commands.contains(command))
            parser.addOption(entry.option);
}

// The sub-command: the first argument that is neither an option nor an option's value.
QString findCommand(const QStringList& arguments)
{
    // The command is not known yet, so the valued options of all commands are collected, spelt as
    // typed: -o but --output.
    QStringList valued;
    for (const OptionEntry& entry : optionEntries())
        if (!entry.option.valueName().isEmpty())
            for (const QString& name : entry.option.names())
                valued << (name.size() == 1 ? "-" : "--") + name;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (!a.startsWith('-'))
            return a;
        // Skips a separate value: in '--timeout 5000 status' the 5000 is passed over and status is
        // returned. '--timeout=5000' is a single argument, matches nothing here and skips nothing.
        if (valued.contains(a))
            ++i;
    }
    return {};
}

QString generalHelp()
{
    QString text = QStringLiteral(
        "Usage: zerlok-cli COMMAND [OPTIONS] [TARGETS]\n\n"
        "Asks every ZERLOK camera of a site at once, in one process and without a display.\n\nCommands:\n");
    for (const CommandEntry& c : kCommands)
        text += QStringLiteral("  %1%2\n").arg(c.name.leftJustified(15), c.summary);
    text += QStringLiteral(
        "\nTARGETS: ADDRESS[:PORT]..., --hosts FILE or --discover.\n"
        "Exit status: 0 when every camera did what was asked, 1 when one did not, 2 for a command line\n"
        "that cannot run, 130 after Ctrl-C.\n"
        "'zerlok-cli COMMAND --help' lists the options of a command; the manual page zerlok-cli(1) has\n"
        "the keys of set and the fields of the reports.\n");
    return text;
}

// The keys of `set`, one a line: name, values, meaning.
QString keysHelp()
{
    QString text = QStringLiteral("\nKeys (a dash may stand for an underscore):\n");
    for (const SettingKey& key : settingKeys())
        text += QStringLiteral("  %1%2%3\n").arg(key.name.leftJustified(24), rangeText(key).leftJustified(32), key.help);
    return text;
}

QString commandHelp(QCommandLineParser& parser, const CommandEntry& command)
{
    QString help = parser.helpText() + (command.name == "set" ? keysHelp() : QString());
    // Qt's text opens with its own usage line, replaced here by one with the command's arguments
    // and its summary as a sentence: for status, 'Usage: zerlok-cli status TARGETS [OPTIONS]' and
    // then 'Every setting, live value and message of each camera.' If the pattern does not match,
    // Qt's line stays.
    help.replace(QRegularExpression("^Usage: \\S+ \\[options\\]"),
                 QStringLiteral("Usage: zerlok-cli %1 %2 [OPTIONS]\n\n%3%4.")
                     .arg(command.name, command.arguments, command.summary.left(1).toUpper(), command.summary.mid(1)));
    return help;
}

// The command line's values, for the options the command has (reading another one warns).
class Options {
public:
    // All names of an option are taken, so o and output both count as defined for photo. The
    // parser is kept by reference and has to outlive this object.
    Options(const QCommandLineParser& parser, const QString& command) : parser_(parser)
    {
        for (const OptionEntry& entry : optionEntries())
            if (entry.commands.contains(command))
                defined_ += entry.option.names();
    }

    bool isSet(const QString& name) const { return defined_.contains(name) && parser_.isSet(name); }
    // Empty when the option was not given, even if the table holds a default for it, because Qt's
    // isSet() is true only for options on the command line.
    QString value(const QString& name) const { return isSet(name) ? parser_.value(name) : QString(); }
    QStringList values(const QString& name) const { return isSet(name) ? parser_.values(name) : QStringList(); }

    // Leaves out untouched and returns true when the option is absent, so the caller's value
    // remains. Text that is no whole number, a number too large for int and one outside low to
    // high all give false with error filled in; both limits are allowed.
    bool readNumber(const QString& name, int low, int high, int& out, QString& error) const
    {
        if (!isSet(name))
            return true;
        bool ok = false;
        const int v = value(name).toInt(&ok);
        if (!ok || v < low || v > high) {
            error = QStringLiteral("--%1: a number from %2 to %3 expected, not '%4'").arg(name).arg(low).arg(high).arg(value(name));
            return false;
        }
        out = v;
        return true;
    }

private:
    const QCommandLineParser& parser_;
    QStringList defined_;
};

// Returns an empty string on success, otherwise the first number error. Only numbers are checked
// here; the format, addresses and settings are copied as text.
QString readInvocation(const QCommandLineParser& parser, Invocation& in)
{
    const Options p(parser, in.command);
    QString error;
    // readNumber() writes an int, so the port goes through one; the upper limit of 65535 makes the
    // later cast lossless.
    int port = in.port;
    if (!p.readNumber("jobs", 1, 4096, in.jobs, error) || !p.readNumber("timeout", 1, 600000, in.timeoutMs, error) ||
        !p.readNumber("port", 1, 65535, port, error) || !p.readNumber("wait", 0, 600000, in.waitMs, error) ||
        !p.readNumber("quality", 0, 200, in.quality, error))
        return error;
    in.port = static_cast<quint16>(port);
    in.json = p.isSet("json");
    in.hostsFile = p.value("hosts");
    in.discoverTargets = p.isSet("discover");
    in.discoveryAddresses = in.command == "discover" ? p.values("address") : p.values("discovery-address");
    if (p.isSet("fields"))
        in.fields = p.value("fields").split(',', Qt::SkipEmptyParts);
    in.outputDir = p.value("output");
    // Without this test an absent --format would replace jpeg with an empty string.
    if (p.isSet("format"))
        in.format = p.value("format");
    in.ip = p.value("ip");
    in.mask = p.value("mask");
    in.gateway = p.value("gateway");
    in.yes = p.isSet("yes");
    in.listen = p.value("listen");
    // The first positional argument is the command itself. In 'set A K=3' A becomes a target and
    // K=3 a setting; other commands take an argument with '=' as a target.
    for (const QString& a : parser.positionalArguments().mid(1))
        (in.command == "set" && a.contains('=') ? in.settings : in.targets) << a;
    return {};
}

} // namespace

QStringList commandNames()
{
    QStringList names;
    for (const CommandEntry& c : kCommands)
        names << c.name;
    return names;
}

// Help and version are looked at before any error, so 'status --bogus --help' still prints the
// help with exit code 0. A missing or unknown command is reported ahead of a parser error, and
// number ranges are checked last.
ParsedCommandLine parseCommandLine(const QStringList& arguments)
{
    const QString name = findCommand(arguments);
    const auto entry = std::find_if(kCommands.begin(), kCommands.end(), [&](const CommandEntry& c) { return c.name == name; });
    QCommandLineParser parser;
    addOptions(parser, entry == kCommands.end() ? QString() : name);
    const bool parsed = parser.parse(arguments);
    if (parser.isSet("version"))
        return {std::nullopt, QStringLiteral("zerlok-cli %1\n").arg(QCoreApplication::applicationVersion()), 0};
    // The program name alone gives the general help and 0; options without a command, such as
    // --json alone, end as 'no command' with kUsageError.
    if (parser.isSet("help") || arguments.size() == 1)
        return {std::nullopt, entry == kCommands.end() ? generalHelp() : commandHelp(parser, *entry), 0};
    if (entry == kCommands.end()) {
        const QString why = name.isEmpty() ? QStringLiteral("no command") : QStringLiteral("unknown command '%1'").arg(name);
        return {std::nullopt, QStringLiteral("zerlok-cli: %1 (one of: %2)\n").arg(why, commandNames().join(", ")), kUsageError};
    }
    if (!parsed)
        return {std::nullopt, QStringLiteral("zerlok-cli %1: %2\n").arg(name, parser.errorText()), kUsageError};
    Invocation invocation;
    invocation.command = name;
    if (const QString error = readInvocation(parser, invocation); !error.isEmpty())
        return {std::nullopt, QStringLiteral("zerlok-cli %1: %2\n").arg(name, error), kUsageError};
    return {invocation, {}, 0};
}

} // namespace zerlok::cli
