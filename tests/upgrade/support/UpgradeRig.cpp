/*
 * Builds the window-side objects of an upgrade test around a krmsim process on a pty. startSim
 * must come first: it starts the simulator and points the detector at that pty alone; connect then
 * detects board 1 and sets the engine's context as start-up detection would.
 */
#include "UpgradeRig.h"

#include <QtTest>

#include "detect/SystemDetector.h"
#include "engine/CommandEngine.h"
#include "link/SerialLink.h"
#include "upgrade/UpgradeRunner.h"

UpgradeRig::UpgradeRig()
    : m_link(std::make_unique<SerialLink>()), m_engine(std::make_unique<CommandEngine>()),
      m_detector(std::make_unique<SystemDetector>(m_link.get()))
{
    // The engine and the detector share one link and the test's scripted prompter.
    m_engine->setSerialLink(m_link.get());
    m_engine->setPrompter(&prompter);
    // Reply times of 3 s become 150 ms: enough on a loaded machine.
    m_engine->setTimeScale(0.05);
    m_detector->setEngine(m_engine.get());
    m_detector->setPrompter(&prompter);
    // Probes long enough to span the simulator's reboot in a few attempts.
    m_detector->setTimeScale(0.5);
    m_runner = std::make_unique<UpgradeRunner>(m_engine.get());
    m_runner->setMsPerBoard(0);
    m_runner->setDetector(m_detector.get());
}

UpgradeRig::~UpgradeRig()
{
    // Objects holding raw pointers go first, the runner before the detector, engine and link it
    // uses, and the simulator stops only once the link is gone.
    m_runner.reset();
    m_detector.reset();
    m_engine.reset();
    m_link.reset();
    m_sim.stop();
}

bool UpgradeRig::startSim(const QStringList &extra)
{
    const bool ready = m_sim.start(
        QStringList{QStringLiteral("--boards"), QStringLiteral("1"), QStringLiteral("--dump-firmware"), dumpDir()} + extra,
        QStringLiteral("ttyKRM"));
    if (!ready) {
        qWarning("%s", qPrintable(m_sim.errorString()));
        return false;
    }
    const QString pty = m_sim.port();
    // Detection probes only the simulator's pty.
    m_detector->setPortSource([pty] { return QStringList{pty}; });
    return true;
}

bool UpgradeRig::connect()
{
    bool done = false, found = false;
    m_detector->detectBoard(1, [&](bool ok) {
        done = true;
        found = ok;
    });
    // qWaitFor runs the event loop up to 20 s for the detector's callback; a timeout or a failed
    // detection returns false before the engine is touched.
    if (!QTest::qWaitFor([&] { return done; }, 20000) || !found)
        return false;
    m_engine->setSystemConnected(true);
    m_engine->context().connectedBoardCount = 1;
    m_engine->context().boardSelection = 1;
    return true;
}
