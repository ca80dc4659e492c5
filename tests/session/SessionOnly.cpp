#include <QCoreApplication>

#include "session/CameraSession.h"
#include "session/PhotoPipeline.h"

// Built from the session library alone: it must link and run without Qt Gui or Widgets (a test
// reads this program's needed libraries).
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    zerlok::CameraSession session;
    zerlok::PhotoPipeline photos({[] { return false; }, [](std::span<const std::uint8_t>) { return QString(); }});
    session.setPhotoPipeline(&photos);
    session.statusPoll(); // offline: nothing is sent
    return session.isConnected() ? 1 : 0;
}
