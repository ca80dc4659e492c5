#pragma once

#include <QList>

#include "cli/CameraJob.h"

namespace zerlok::cli {

// `watch`: once the camera's status has come, every change of a status field and every message of
// the camera, as it comes, one line each (JSON Lines with --json), until Ctrl-C or the link is
// lost. The session polls the live values once a second, as the window does.
class WatchJob : public CameraJob {
    Q_OBJECT
public:
    WatchJob(Target target, int timeoutMs, bool json, QObject* parent = nullptr);

protected:
    void statusComplete() override;
    bool watchesLiveValues() const override { return true; }

private:
    void statusChanged();
    void message(const QString& text);
    Report event(const QString& kind) const;
    void print(const Report& event, const QString& text) const;

    bool json_;
    Report shown_; // the status as last printed
};

// Watches every target at once until Ctrl-C (exit 0) or until every link is lost (exit 1).
int runWatch(bool json, const QList<Target>& targets, int timeoutMs);

} // namespace zerlok::cli
