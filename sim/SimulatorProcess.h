#pragma once

#include <functional>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace zerlok::sim {

// zerlok-camsim run as a process of its own on a free loopback port, for end-to-end tests and
// benchmarks. The port is read from the simulator's log; the process is stopped when this goes.
class SimulatorProcess {
public:
    SimulatorProcess(const QString& program, const QStringList& options = {});
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // The TCP (and UDP) port it listens on; 0 when it did not start.
    quint16 port() const { return port_; }
    // Everything it has logged so far.
    QString log();
    // Reads its log as it comes until `done` holds for all of it; false when that has not
    // happened within `timeoutMs` or the simulator ended first.
    bool waitForLog(const std::function<bool(const QString& log)>& done, int timeoutMs);
    // Asks it to stop (SIGTERM); true when it then exits cleanly.
    bool stop();

private:
    QProcess process_;
    QString log_;
    quint16 port_ = 0;
};

} // namespace zerlok::sim
