/*
 * Turns the program's arguments into a checked configuration, or into a text and an exit code.
 * parseCommandLine() registers the options, deals with syntax errors, help and version, and then
 * runs three readers, for the server, the camera and the site. Each reader fills its own part of
 * the configuration and stops at its first bad value, leaving the message in the result's text.
 * Limits on single numbers are checked by readNumber(); rules that tie options together are
 * checked in the readers.
 */
#include "sim/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include "sim/FolderImages.h"
#include "sim/SiteAddresses.h"

namespace zerlok::sim {
namespace {

// Declares the options once, so that registration and lookup use the same objects. An option with
// a value name, such as "N", takes a value; one without is a plain switch read with isSet(). The
// defaults are strings and pass through the same checks as typed values.
struct Options {
    QCommandLineOption port{"port", "TCP and UDP port (0: any free port). Default 50000.", "N", "50000"};
    QCommandLineOption bind{"bind", "Address to listen on. Default 127.0.0.1.", "ADDR", "127.0.0.1"};
    QCommandLineOption address{"address", "IPv4 address the camera reports (discovery, network status). "
                                           "Default: the bind address.", "A.B.C.D"};
    QCommandLineOption images{"images", "Serve the JPEG/BMP files of DIR in turn instead of the road scene.", "DIR"};
    QCommandLineOption size{"size", "Scene size: small (752x480) or large (1600x1200). Raw Bayer stays 752x480.",
                            "small|large", "small"};
    QCommandLineOption videoCode{"video-code", "Reply code of video frames: 0x01 or 0x0B.", "CODE", "0x01"};
    QCommandLineOption versionMajor{"version-major", "Firmware major version reported. Default 11.", "N", "11"};
    QCommandLineOption versionMinor{"version-minor", "Firmware minor version reported. Default 4.", "N", "4"};
    QCommandLineOption messages{"messages", "Send a text message every N seconds.", "N", "0"};
    QCommandLineOption bmpTrailer{"bmp-trailer", "Follow BMP photos with the seven plate characters."};
    QCommandLineOption realisticPlates{"realistic-plates", "Draw plates as a real camera sees them: a real font, "
                                                           "turned, foreshortened, blurred, noisy, some by night."};
    QCommandLineOption chunk{"chunk", "Write the stream in pieces of 1 to 7 bytes."};
    QCommandLineOption latency{"latency-ms", "Hold every answer back N milliseconds.", "N", "0"};
    QCommandLineOption ackZero{"ack-zero", "Acknowledge commands with status 0."};
    QCommandLineOption badJpegEnd{"bad-jpeg-end", "End JPEG photos with FF D0 instead of FF D9."};
    QCommandLineOption replyCrc{"reply-crc", "Put two CRC bytes after every reply."};
    QCommandLineOption garbage{"garbage", "Put random bytes (never 0xAA) between replies."};
    QCommandLineOption dropMidImage{"drop-mid-image", "Close the link halfway through the next image (once)."};
    QCommandLineOption hugeLength{"huge-length", "Announce 512 MiB for the next image, send it, close the link (once)."};
    QCommandLineOption verbose{"verbose", "Log every frame, not only commands and connections."};
    QCommandLineOption cameras{"cameras", "Play N cameras, each with its own address, MAC, settings and plates: "
                                          "camera i on 127.0.1.i (254 to a /24 network: camera 255 is 127.0.2.1), "
                                          "all on --port. A discovery request to --bind gets one reply per answering camera. "
                                          "--list or the log names each camera's address. Default 1: the camera "
                                          "on --bind.", "N", "1"};
    QCommandLineOption silent{"silent", "K cameras accept connections but answer nothing, neither on the link nor "
                                        "to discovery: the last K, or with --refuse the K just before the "
                                        "refusing ones.", "K", "0"};
    QCommandLineOption refuse{"refuse", "The last K cameras refuse connections: nothing listens on their address. "
                                        "Needs --cameras 2 or more.", "K", "0"};
    QCommandLineOption list{"list", "Print each camera's number, address:port, MAC and behaviour (answers, "
                                    "silent, refuses), tab-separated, and exit."};

    void addTo(QCommandLineParser& parser) const
    {
        // A new option must be added here as well as declared above, or the parser rejects it as
        // unknown. The order here is the order in the help text.
        parser.addOptions({port, bind, address, cameras, silent, refuse, list, images, size, videoCode, versionMajor,
                           versionMinor, messages, bmpTrailer, realisticPlates, chunk, latency, ackZero, badJpegEnd,
                           replyCrc, garbage, dropMidImage, hugeLength, verbose});
    }
};

// A whole number from `low` to `high`, decimal or 0x-hexadecimal.
bool readNumber(const QCommandLineParser& parser, const QCommandLineOption& option, unsigned low, unsigned high,
                unsigned& value, QString& error)
{
    bool ok = false;
    // Base 0 lets the prefix choose the base: "11" and "0x0B" both give 11, while a leading zero
    // means octal, so "010" gives 8. A negative number or stray text clears ok. The value is
    // written even on failure, so callers use it only after a true result.
    value = parser.value(option).toUInt(&ok, 0);
    if (ok && value >= low && value <= high)
        return true;
    // Quotes the text as typed rather than the number, since text that did not convert leaves only
    // 0 in value.
    error = QStringLiteral("--%1: expected a number from %2 to %3, got \"%4\"")
                .arg(option.names().first())
                .arg(low)
                .arg(high)
                .arg(parser.value(option));
    return false;
}

bool readServer(const QCommandLineParser& p, const Options& o, ServerOptions& s, QString& error)
{
    unsigned port = 0, seconds = 0, latency = 0;
    // The || chain stops at the first failure, so the error names the earliest bad option and is
    // not overwritten by a later one. The upper limits also make the narrowing casts below
    // lossless.
    if (!readNumber(p, o.port, 0, 65535, port, error) || !readNumber(p, o.messages, 0, 86400, seconds, error) ||
        !readNumber(p, o.latency, 0, 60000, latency, error))
        return false;
    s.port = static_cast<quint16>(port);
    s.messageInterval = std::chrono::seconds(seconds);
    // Takes a literal address only; QHostAddress does not look up host names, so "localhost" ends
    // in this error.
    if (!s.bind.setAddress(p.value(o.bind))) {
        error = QStringLiteral("--bind: not an address: \"%1\"").arg(p.value(o.bind));
        return false;
    }
    // When the option is absent, s.address is left untouched.
    if (p.isSet(o.address)) {
        QHostAddress a;
        // IPv6 text parses too, so the protocol is tested as well: the value has to fit the four
        // bytes of an Ipv4.
        if (!a.setAddress(p.value(o.address)) || a.protocol() != QAbstractSocket::IPv4Protocol) {
            error = QStringLiteral("--address: not an IPv4 address: \"%1\"").arg(p.value(o.address));
            return false;
        }
        const quint32 v = a.toIPv4Address();
        s.address = Ipv4{std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    }
    s.verbose = p.isSet(o.verbose);
    s.recordReceived = false;
    // Filled by position, so the order must follow the members of the faults structure. Several
    // neighbours are plain switches, and swapping two of them would still compile.
    s.faults = {p.isSet(o.chunk), static_cast<int>(latency), p.isSet(o.replyCrc), p.isSet(o.garbage),
                p.isSet(o.dropMidImage), p.isSet(o.hugeLength)};
    return true;
}

bool readCamera(const QCommandLineParser& p, const Options& o, CameraOptions& c, QString& error)
{
    unsigned major = 0, minor = 0, video = 0;
    // The range for the video code is only a first sieve, from 1 to 11. A value of 12 gets the
    // general number message, while 5 passes here and is turned down by the test that follows.
    if (!readNumber(p, o.versionMajor, 0, 255, major, error) || !readNumber(p, o.versionMinor, 0, 255, minor, error) ||
        !readNumber(p, o.videoCode, 1, 11, video, error))
        return false;
    if (video != 0x01 && video != 0x0B) {
        error = QStringLiteral("--video-code: expected 0x01 or 0x0B");
        return false;
    }
    const QString size = p.value(o.size);
    // The match is exact, including case: "Large" is refused. After this test, anything other than
    // "large" must be "small", which the choice of ImageSize below relies on.
    if (size != "small" && size != "large") {
        error = QStringLiteral("--size: expected small or large, got \"%1\"").arg(size);
        return false;
    }
    c.version = {static_cast<std::uint8_t>(major), static_cast<std::uint8_t>(minor)};
    c.videoCode = static_cast<std::uint8_t>(video);
    c.size = size == "large" ? ImageSize::Large : ImageSize::Small;
    c.bmpTrailer = p.isSet(o.bmpTrailer);
    c.realisticPlates = p.isSet(o.realisticPlates);
    c.ackZero = p.isSet(o.ackZero);
    c.badJpegEnd = p.isSet(o.badJpegEnd);
    if (p.isSet(o.images)) {
        // The folder is searched during parsing, so one without usable files is reported at once,
        // before any camera starts.
        c.imageFiles = listImageFiles(p.value(o.images).toStdString());
        if (c.imageFiles.empty()) {
            error = QStringLiteral("--images: no JPEG or BMP files in \"%1\"").arg(p.value(o.images));
            return false;
        }
    }
    return true;
}

bool readSite(const QCommandLineParser& p, const Options& o, SiteOptions& site, QString& error)
{
    unsigned cameras = 0, silent = 0, refuse = 0;
    // The camera count has to be read first, because it is the upper limit for the two options
    // after it. With --cameras 4, --silent 5 already fails here.
    if (!readNumber(p, o.cameras, 1, kMaxSiteCameras, cameras, error) ||
        !readNumber(p, o.silent, 0, cameras, silent, error) || !readNumber(p, o.refuse, 0, cameras, refuse, error))
        return false;
    // Each count may fit alone while the two together do not: with 5 cameras, --silent 3 --refuse
    // 3 passes the limits above but makes 6. The sum cannot overflow, as both are at most the
    // camera count.
    if (silent + refuse > cameras) {
        error = QStringLiteral("--silent and --refuse: %1 cameras misbehave, but there are only %2").arg(silent + refuse).arg(cameras);
        return false;
    }
    // --cameras 1 --refuse 1 satisfies the sum test, so this case needs its own check.
    if (refuse > 0 && cameras == 1) {
        error = QStringLiteral("--refuse: needs --cameras 2 or more");
        return false;
    }
    // One reported address cannot serve several cameras. The test looks at whether the option was
    // given, so even a correct address is refused for a site.
    if (p.isSet(o.address) && cameras > 1) {
        error = QStringLiteral("--address: each camera of a site reports its own address; use it with one camera");
        return false;
    }
    // Filled by position: cameras, silent, refusing.
    site = {static_cast<int>(cameras), static_cast<int>(silent), static_cast<int>(refuse)};
    return true;
}

} // namespace

CommandLineResult parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Plays a ZERLOK camera on the network: the TCP link, UDP discovery, photos "
                                     "and video, with fault knobs for testing clients.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const Options options;
    options.addTo(parser);

    CommandLineResult result;
    // parse() only reports a problem and leaves printing and exiting to the caller, unlike
    // process(), which would end the program itself. A syntax error is handled before help, and
    // help before version.
    if (!parser.parse(arguments)) {
        result.text = parser.errorText();
    } else if (parser.isSet(help)) {
        result.text = parser.helpText();
    } else if (parser.isSet(version)) {
        result.text = QCoreApplication::applicationName() + " " + QCoreApplication::applicationVersion() + "\n";
    } else if (!parser.positionalArguments().isEmpty()) {
        // No positional arguments are declared, so a bare word, such as a value whose option name
        // was forgotten, is an error rather than being ignored.
        result.text = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
    } else if (readServer(parser, options, result.config.server, result.text) &&
               readCamera(parser, options, result.config.camera, result.text) &&
               readSite(parser, options, result.config.site, result.text)) {
        // Reached only when all three readers succeeded. After a failure, config may be partly
        // filled, so the caller must look at run before using it.
        result.config.list = parser.isSet(options.list);
        result.run = true;
        return result;
    }
    // Every path that does not run the simulator comes here. Help and version are answers the user
    // asked for and give exit code 0; a bad value or a stray argument without them gives 2.
    const bool failed = !parser.isSet(help) && !parser.isSet(version);
    result.exitCode = failed ? 2 : 0;
    return result;
}

} // namespace zerlok::sim
