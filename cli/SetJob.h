#pragma once

#include <QList>

#include <map>

#include "cli/CameraJob.h"
#include "cli/SettingRequest.h"
#include "session/PendingCommand.h"

namespace zerlok::cli {

// `set`: the settings sent to one camera as the window sends them, one frame at a time, each done
// only when the camera's acknowledgement or status shows it. Values that share a frame (saturation,
// brightness, contrast) go out together, the others of the frame as the camera reports them; the
// modes go first. When the camera's model refuses any value, nothing is sent to it.
class SetJob : public CameraJob {
    Q_OBJECT
public:
    SetJob(Target target, int timeoutMs, QList<SettingRequest> requests, QObject* parent = nullptr);

protected:
    void statusComplete() override;
    Report failureReport(const QString& reason) const override;

private:
    struct KeyResult {
        QString previous;
        QString result = QStringLiteral("not_sent");
        QString error;
    };

    bool refusedByModel();
    bool buildFrames();
    void sendNext();
    void frameFinished(PendingCommand* command);
    Report settingsReport(bool ok) const;
    QString unconfirmedText() const;

    QList<SettingRequest> requests_;
    std::vector<KeyResult> results_;            // by request
    std::map<SettingFrame, SettingValues> frames_; // in the order they go out
    std::optional<SettingFrame> sending_;
};

} // namespace zerlok::cli
