#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QtTest>

#include "common/ChainModel.h"
#include "common/PtyDevice.h"
#include "common/TcpDevice.h"
#include "protocol/FrameCodec.h"

// krmctl's link commands against a chain behind a pty (and TCP) answered by this process.
class tst_KrmctlLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void detectSkipsSilentPort();
    void boardsListsChain();
    void boardsNoneFails();
    void sendPrintsReplies();
    void sendAbortsOnTimeout();
    void sendOverNetwork();

private:
    struct Run
    {
        int exitCode = -1;
        QString out, err;
    };
    // Runs krmctl without blocking the event loop, so the devices here can answer.
    Run krmctl(const QStringList &args, const std::function<void(QProcess &)> &started = {});
    QString m_program;
};

void tst_KrmctlLink::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<QProcess::ExitStatus>();
    m_program = qEnvironmentVariable("KRMCTL");
    if (m_program.isEmpty())
        QSKIP("KRMCTL is not set (ctest sets it)");
}

tst_KrmctlLink::Run tst_KrmctlLink::krmctl(const QStringList &args, const std::function<void(QProcess &)> &started)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The machine's own ports answer nothing; keep the scan to what the test names.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir::tempPath() + QStringLiteral("/krm-krmctl-link-test"));
    p.setProcessEnvironment(env);
    QSignalSpy finished(&p, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    p.start(m_program, args);
    Run r;
    if (!p.waitForStarted(10000))
        return r;
    if (started)
        started(p);
    if (finished.isEmpty() && !finished.wait(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

void tst_KrmctlLink::detectSkipsSilentPort()
{
    PtyDevice silent;
    silent.model.silent = true;
    PtyDevice chain;
    const Run r = krmctl({"detect", "--port", silent.slaveName()});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("未检测到系统")), qPrintable(r.err));
    const Run found = krmctl({"detect", "--scan-extra", silent.slaveName() + "," + chain.slaveName()});
    QCOMPARE(found.exitCode, 0);
    QVERIFY2(found.out.trimmed().endsWith(chain.slaveName()), qPrintable(found.out + found.err));
}

void tst_KrmctlLink::boardsListsChain()
{
    PtyDevice chain;
    chain.model.boards = 3;
    const Run r = krmctl({"boards", "--scan-extra", chain.slaveName()});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QStringLiteral("全部\n板卡1\n板卡2\n板卡3\n"));
}

void tst_KrmctlLink::boardsNoneFails()
{
    PtyDevice silent;
    silent.model.silent = true;
    const Run r = krmctl({"boards", "--port", silent.slaveName()});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
}

void tst_KrmctlLink::sendPrintsReplies()
{
    PtyDevice chain;
    chain.model.boards = 2;
    chain.model.hook = [](const QString &request) {
        if (request.mid(6, 4) == QLatin1String("0502"))
            return ChainModel::reply("0502", request.mid(12, 2), "00", "3412");
        return QString();
    };
    const Run r = krmctl({"send", "--port", chain.slaveName(), "--board", "2",
                          "55aa000002fe0100ffffff01000000000001000f", "55aa000502fe0100ffffff0000000000000200"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out.split('\n', Qt::SkipEmptyParts),
             (QStringList{ChainModel::reply("0002", "02", "01", "00"), ChainModel::reply("0502", "02", "00", "3412")}));
}

void tst_KrmctlLink::sendAbortsOnTimeout()
{
    PtyDevice silent;
    silent.model.silent = true;
    const Run r = krmctl({"send", "--port", silent.slaveName(), "55aa000002fe0100ffffff01000000000001000f"});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("指令发送失败！ 请重新连接系统。")), qPrintable(r.err));
}

void tst_KrmctlLink::sendOverNetwork()
{
    // Find a free port, then let krmctl listen on it.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    std::unique_ptr<TcpDevice> device;
    bool peerConnected = false;
    const Run r = krmctl({"send", "--listen", QString::number(port), "--wait", "20",
                          "55aa000002fe0100ffffff01000000000001000f"},
                         [&](QProcess &) {
                             // krmctl listens a moment after it starts: a refused socket is
                             // replaced by a fresh one until the server takes it.
                             peerConnected = QTest::qWaitFor(
                                 [&] {
                                     if (!device || device->state() == QAbstractSocket::UnconnectedState) {
                                         device = std::make_unique<TcpDevice>();
                                         device->pieceSize = 3;
                                         device->connectTo(port);
                                     }
                                     return device->isConnected();
                                 },
                                 20000);
                         });
    QVERIFY(peerConnected);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out.trimmed(), ChainModel::reply("0002", "01", "01", "00"));
}

QTEST_GUILESS_MAIN(tst_KrmctlLink)
#include "tst_KrmctlLink.moc"
