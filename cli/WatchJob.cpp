/*
 * Keeps a camera's job open after its first full status and prints what changes from then on.
 * statusComplete() prints the starting values and stores them in shown_; each update of the
 * session then leads to statusChanged(), which compares a new snapshot with shown_ and replaces
 * it. Messages are printed as they come, without a comparison. runWatch() runs one such job per
 * target in a SiteRun and makes the exit code from the failures.
 */
#include "cli/WatchJob.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <cstdio>

#include "cli/SiteRun.h"
#include "cli/StatusReport.h"

namespace zerlok::cli {
namespace {

// Fields that change with every reply or have events of their own.
bool isWatched(const QString& field)
{
    return field != "reply_ms" && field != "messages" && field != "camera" && field != "ok";
}

Report snapshot(const CameraState& state)
{
    Report report;
    addStatus(report, state, 0);
    return report;
}

// The pointer leads into the report's own fields, so it holds only while that report is left
// unchanged.
const Report::Field* fieldNamed(const Report& report, const QString& name)
{
    for (const Report::Field& field : report.fields())
        if (field.name == name)
            return &field;
    return nullptr;
}

} // namespace

WatchJob::WatchJob(Target target, int timeoutMs, bool json, QObject* parent)
    : CameraJob(std::move(target), timeoutMs, parent), json_(json)
{
}

void WatchJob::statusComplete()
{
    keepOpen();
    setWaitingFor(QStringLiteral("changes"));
    // Filled before the updates are connected: compared with an empty report, every watched field
    // would count as a change.
    shown_ = snapshot(state());
    Report connected = event(QStringLiteral("connected"));
    for (const Report::Field& field : shown_.fields())
        if (isWatched(field.name))
            connected.add(field.name, field.json, field.text);
    print(connected, QStringLiteral("connected: version %1, %2, MAC %3")
                         .arg(shown_.text("version"), shown_.text("model"), shown_.text("mac")));
    connect(&session(), &CameraSession::updated, this, &WatchJob::statusChanged);
    connect(&session(), &CameraSession::messageReceived, this, &WatchJob::message);
}

void WatchJob::statusChanged()
{
    const Report now = snapshot(state());
    for (const Report::Field& field : now.fields()) {
        const Report::Field* before = fieldNamed(shown_, field.name);
        // The JSON values decide, not the texts. A field that was not there before counts as
        // changed, with "-" as its old text and no "previous" in JSON.
        if (!isWatched(field.name) || (before && before->json == field.json))
            continue;
        Report change = event(QStringLiteral("change"));
        change.add(QStringLiteral("field"), field.name);
        change.add(QStringLiteral("value"), field.json, field.text);
        if (before)
            change.add(QStringLiteral("previous"), before->json, before->text);
        print(change, QStringLiteral("%1: %2 -> %3").arg(field.name, before ? before->text : "-", field.text));
    }
    // Replaced only after the loop, since `before` points into the old snapshot.
    shown_ = now;
}

void WatchJob::message(const QString& text)
{
    Report report = event(QStringLiteral("message"));
    report.add(QStringLiteral("text"), text);
    print(report, QStringLiteral("message: ") + text);
}

Report WatchJob::event(const QString& kind) const
{
    Report report;
    report.add(QStringLiteral("time"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    report.add(QStringLiteral("camera"), target().text());
    report.add(QStringLiteral("event"), kind);
    return report;
}

void WatchJob::print(const Report& event, const QString& text) const
{
    const QString line = json_ ? event.jsonLine() : QStringLiteral("%1  %2  %3").arg(event.text("time"), target().text(), text);
    std::fputs((line + '\n').toUtf8().constData(), stdout);
    // Output to a pipe is otherwise held back in blocks, and a reader would see events late.
    std::fflush(stdout);
}

int runWatch(bool json, const QList<Target>& targets, int timeoutMs)
{
    // As many places as targets: a watch lasts as long as its link, so a target waiting for a free
    // place might never be started.
    SiteRun run(targets, static_cast<int>(targets.size()),
                [=](const Target& t) { return new WatchJob(t, timeoutMs, json); });
    // Failures go to the error stream, which leaves only events on standard output.
    QObject::connect(&run, &SiteRun::reportReady, [&](qsizetype index, const Report&, const QString& failure) {
        std::fprintf(stderr, "zerlok-cli: %s: %s\n", qPrintable(targets[index].text()), failure.toUtf8().constData());
    });
    QObject::connect(&run, &SiteRun::finished, QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    // Started from inside the event loop, because with no targets finished() comes at once, and a
    // quit before exec() would have no effect.
    QTimer::singleShot(0, &run, &SiteRun::start);
    QCoreApplication::exec();
    return run.failures() > 0 ? 1 : 0;
}

} // namespace zerlok::cli
