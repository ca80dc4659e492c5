/*
 * Turns the argument list into a CommandLine, without printing or exiting. parse() lets Qt split
 * the arguments, then readOptions() converts and checks the values through completeIpv4() and
 * portNumber(). Problems end up as text in `error`, while the fields read before them stay filled,
 * so a caller must look at `error` before relying on the rest. The help text is written by hand
 * and does not come from the option table.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>

#include "protocol/NetworkTexts.h"

namespace zerlok {
namespace {

// The same objects register the options and look them up afterwards, so a name is spelled only
// here. A new option also has to be added to addOptions(), readOptions() and usage().
struct Options {
    QCommandLineOption help{{"h", "help"}};
    QCommandLineOption version{{"v", "version"}};
    QCommandLineOption video{"video"};
    QCommandLineOption screenshot{"screenshot", QString(), "FILE"};
    QCommandLineOption screenshotDialogs{"screenshot-dialogs"};
    QCommandLineOption discoveryAddress{"discovery-address", QString(), "ADDRESS"};
    QCommandLineOption port{"port", QString(), "N"};
    QCommandLineOption noSettings{"no-settings"};
};

// Four dot-separated decimal numbers up to 255, as the network dialog takes them, and nothing
// else. Stricter than the system's parsers, which read "192.168.1" as 192.168.0.1, "10" as
// 0.0.0.10 and "010" as octal: a typing slip is an error, not a request sent to another host.
std::optional<QHostAddress> completeIpv4(const QString& text)
{
    if (!isCompleteAddress(text))
        return std::nullopt;
    quint32 address = 0;
    for (const std::uint8_t octet : addressOctets(text))
        address = address << 8 | octet;
    return QHostAddress(address);
}

std::optional<quint16> portNumber(const QString& text)
{
    bool ok = false;
    const uint port = text.toUInt(&ok);
    // The range is checked before narrowing: 70000 parses as a uint but would become port 4464 in
    // the cast.
    if (!ok || port == 0 || port > 65535)
        return std::nullopt;
    return static_cast<quint16>(port);
}

void readOptions(const QCommandLineParser& parser, const Options& o, CommandLine& line)
{
    line.help = parser.isSet(o.help);
    line.version = parser.isSet(o.version);
    line.startVideo = parser.isSet(o.video);
    line.rememberSettings = !parser.isSet(o.noSettings);
    line.screenshotPath = parser.value(o.screenshot);
    line.screenshotDialogs = parser.isSet(o.screenshotDialogs);
    // An empty FILE counts as no --screenshot at all. Reading goes on after this error, so a later
    // one about an address or the port replaces it.
    if (line.screenshotDialogs && line.screenshotPath.isEmpty())
        line.error = "--screenshot-dialogs goes with --screenshot FILE";
    for (const QString& text : parser.values(o.discoveryAddress)) {
        const auto address = completeIpv4(text);
        if (!address) {
            line.error = "--discovery-address: expected a complete IPv4 address such as 192.168.0.255, got \"" +
                         text + "\"";
            // The first bad address ends the reading: the targets before it stay in the list, and
            // --port is not looked at.
            return;
        }
        line.discoveryTargets.push_back(*address);
    }
    if (parser.isSet(o.port)) {
        // `port` is empty both when the option is absent and when its value is bad; only `error`
        // tells the two apart. If the option is repeated, the last value counts.
        line.port = portNumber(parser.value(o.port));
        if (!line.port)
            line.error = "--port: expected a number from 1 to 65535, got \"" + parser.value(o.port) + "\"";
    }
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    const Options options;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions); // -video is not -v -i -d ...
    parser.addOptions({options.help, options.version, options.video, options.screenshot,
                       options.screenshotDialogs, options.discoveryAddress,
                       options.port, options.noSettings});
    CommandLine line;
    // Qt skips the first element as the program's name, which `arguments` does not contain;
    // without one put in front, the first real argument would be lost. parse() reports a failure
    // by its result, where process() would print a message and end the program.
    if (!parser.parse(QStringList{"zerlok-tool"} + arguments)) {
        line.error = parser.errorText();
        // Options and positional arguments keep their defaults here, since readOptions() has not
        // run.
        return line;
    }
    readOptions(parser, options, line);
    // Handed on as typed: neither their number nor their form is checked here.
    line.positional = parser.positionalArguments();
    return line;
}

QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage: zerlok-tool [OPTIONS] [ADDRESS [PORT]]\n"
        "\n"
        "Service tool for ZERLOK traffic cameras.\n"
        "\n"
        "  ADDRESS                    connect at once to the camera at this IP address or host name\n"
        "                             (the address field then takes any text)\n"
        "  PORT                       TCP port of the camera and UDP port of discovery (default 50000)\n"
        "  --port N                   use port N for the camera and for discovery, without connecting\n"
        "  --discovery-address ADDR   send the discovery request of \"Atualizar lista\" to this IPv4 address\n"
        "                             instead of 255.255.255.255 (a subnet's broadcast address such as\n"
        "                             192.168.0.255, or 127.0.0.1 for the simulator); may be repeated\n"
        "  --video                    start video as soon as the camera is connected\n"
        "  --no-settings              neither read nor write what the tool remembers (the last\n"
        "                             addresses, the last \"Diretório\", the window's position)\n"
        "  --screenshot FILE          save a picture of the main window after a few seconds, then quit\n"
        "  --screenshot-dialogs       with --screenshot: also save both dialogs over the main window,\n"
        "                             to FILE-ajustes.png and FILE-rede.png (FILE without .png)\n"
        "  -v, --version              print the version and exit\n"
        "  -h, --help                 print this help and exit\n");
}

} // namespace zerlok
