/*
 * Passes events on to Qt and catches what their handlers throw, so that an exception becomes an
 * error box instead of ending the event loop. Until setMessages() has been given an object, it is
 * dropped silently.
 */
#include "app/ErrorReportingApplication.h"

#include <exception>

#include "ui/UserMessages.h"

namespace zerlok {

ErrorReportingApplication::ErrorReportingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ErrorReportingApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (messages_)
            messages_->showError(QString::fromUtf8(error.what())); // the program's own texts are UTF-8
    } catch (...) {
        if (messages_)
            messages_->showError(QString());
    }
    return false;
}

} // namespace zerlok
