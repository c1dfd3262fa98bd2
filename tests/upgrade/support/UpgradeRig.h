#pragma once

#include <QStringList>
#include <memory>

#include "common/KrmsimProcess.h"
#include "common/ScriptedPrompter.h"

class CommandEngine;
class SerialLink;
class SystemDetector;
class UpgradeRunner;

// krmsim on a pty in a process of its own, and the window's side of the link: SerialLink,
// CommandEngine, SystemDetector and the UpgradeRunner, wired as the window wires them,
// with the engine's and the detector's times scaled down.
class UpgradeRig
{
public:
    UpgradeRig();
    ~UpgradeRig();

    // Starts krmsim with these extra options (one board, firmware dumped to dumpDir()).
    bool startSim(const QStringList &extra);
    // Finds board 1 and marks the system connected, as start-up detection does.
    bool connect();

    QString ptyPath() const { return m_sim.port(); }
    QString dumpDir() const { return m_sim.path(QStringLiteral("fw")); }
    QString filePath(const QString &name) const { return m_sim.path(name); }
    QByteArray simOutput() const { return m_sim.output() + m_sim.errorOutput(); }

    CommandEngine *engine() const { return m_engine.get(); }
    SystemDetector *detector() const { return m_detector.get(); }
    UpgradeRunner *runner() const { return m_runner.get(); }
    SerialLink *link() const { return m_link.get(); }
    ScriptedPrompter prompter;

private:
    KrmsimProcess m_sim;
    std::unique_ptr<SerialLink> m_link;
    std::unique_ptr<CommandEngine> m_engine;
    std::unique_ptr<SystemDetector> m_detector;
    std::unique_ptr<UpgradeRunner> m_runner;
};
