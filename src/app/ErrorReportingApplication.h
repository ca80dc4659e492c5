#pragma once

#include <QApplication>

namespace zerlok {

class UserMessages;

// The application object. An error that escapes an event handler is shown in an error box and
// the program goes on.
class ErrorReportingApplication : public QApplication {
public:
    ErrorReportingApplication(int& argc, char** argv);

    void setMessages(UserMessages* messages) { messages_ = messages; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    UserMessages* messages_ = nullptr;
};

} // namespace zerlok
