#include "app/CommandLine.h"

namespace zerlok {

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--help")
            line.help = true;
        else if (argument == "--version")
            line.version = true;
        else if (argument == "--video")
            line.startVideo = true;
        else if (argument == "--screenshot" && i + 1 < arguments.size())
            line.screenshotPath = arguments[++i];
        else
            line.positional.push_back(argument);
    }
    return line;
}

QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage: zerlok-tool [ADDRESS [PORT]]\n"
        "\n"
        "Service tool for ZERLOK traffic cameras.\n"
        "\n"
        "  ADDRESS            connect at once to the camera at this IP address or host name\n"
        "  PORT               TCP port of the camera and UDP port of discovery (default 50000)\n"
        "  --video            start video as soon as the camera is connected\n"
        "  --screenshot FILE  save a picture of the main window after a few seconds, then quit\n"
        "  --version          print the version and exit\n"
        "  --help             print this help and exit\n");
}

} // namespace zerlok
