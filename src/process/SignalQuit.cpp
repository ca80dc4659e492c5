/*
 * Carries a signal number from the handler through a pipe into the Qt event loop, where ordinary
 * code may run; quitRequested then ends the application.
 */
#include "process/SignalQuit.h"

#include <csignal>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <fcntl.h>
#include <unistd.h>

namespace zerlok {
namespace {

int pipeFds[2] = {-1, -1};

// Only async-signal-safe calls are allowed here, and write is one.
extern "C" void writeSignalByte(int signalNumber)
{
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
}

} // namespace

SignalQuit::SignalQuit(QObject* parent) : QObject(parent)
{
    // The pipe is shared by the process and reused by a later instance. Non-blocking ends keep the
    // handler from stalling on a full pipe and let the read loop end on an empty one.
    if (pipeFds[0] < 0 && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = writeSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalQuit::onSignal);
    connect(this, &SignalQuit::quitRequested, QCoreApplication::instance(), &QCoreApplication::quit,
            Qt::QueuedConnection);
}

SignalQuit::~SignalQuit()
{
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
}

void SignalQuit::onSignal()
{
    unsigned char byte = 0;
    int last = 0;
    // Drains the pipe, so several signals give one request, with the last number.
    while (::read(pipeFds[0], &byte, 1) == 1)
        last = byte;
    if (last != 0)
        emit quitRequested(last);
}

} // namespace zerlok
