#include "app/ErrorReportingApplication.h"

#include <exception>

#include "app/UserMessages.h"

namespace zerlok {

ErrorReportingApplication::ErrorReportingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ErrorReportingApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (messages_)
            messages_->showError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        if (messages_)
            messages_->showError(QString());
    }
    return false;
}

} // namespace zerlok
