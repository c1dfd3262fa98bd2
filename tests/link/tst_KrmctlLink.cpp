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
    void detectProbesBoardOneUnlessTold();
    void boardsPrintsCount_data();
    void boardsPrintsCount();
    void boardsNoneFails();
    void sendPrintsAcceptedReads_data();
    void sendPrintsAcceptedReads();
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

void tst_KrmctlLink::detectProbesBoardOneUnlessTold()
{
    PtyDevice chain;
    chain.model.boards = 1;
    // Frames default to all boards, but a probe answers for one board: board 1.
    for (const QStringList &board : {QStringList(), QStringList{"--board", "all"}}) {
        const Run r = krmctl(QStringList{"detect", "--port", chain.slaveName()} + board);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    }
    const Run two = krmctl({"detect", "--port", chain.slaveName(), "--board", "2"});
    QCOMPARE(two.exitCode, 1);
    QVERIFY2(two.err.contains(QStringLiteral("board 2")), qPrintable(two.err));
}

void tst_KrmctlLink::boardsPrintsCount_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("head"); // stdout up to the version records
    QTest::newRow("count alone") << QStringList{"boards"} << "3\n";
    QTest::newRow("--info: count, entries, then each board")
        << QStringList{"boards", "--info"} << "3\n全部\n板卡1\n板卡2\n板卡3\n";
}

void tst_KrmctlLink::boardsPrintsCount()
{
    QFETCH(QStringList, args);
    QFETCH(QString, head);
    PtyDevice chain;
    chain.model.boards = 3;
    const Run r = krmctl(args + QStringList{"--scan-extra", chain.slaveName()});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.out.startsWith(head), qPrintable(r.out));
    if (!args.contains("--info")) {
        QCOMPARE(r.out, head);
        return;
    }
    // Then each board's record, in board order.
    const QString records = r.out.mid(head.size());
    int at = 0;
    for (int b = 1; b <= 3; ++b) {
        at = records.indexOf(QStringLiteral("板卡%1,FPGA版本:").arg(b), at);
        QVERIFY2(at >= 0, qPrintable(records));
    }
}

void tst_KrmctlLink::boardsNoneFails()
{
    PtyDevice silent;
    silent.model.silent = true;
    const Run r = krmctl({"boards", "--port", silent.slaveName()});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());
}

void tst_KrmctlLink::sendPrintsAcceptedReads_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("badReplies"); // read replies with a wrong checksum before the good one
    QTest::addColumn<QString>("board");  // where the read goes
    QTest::newRow("all boards (default): read from board 1") << QStringList() << 0 << "01";
    QTest::newRow("board 2") << QStringList{"--board", "2"} << 0 << "02";
    QTest::newRow("a refused reply is not printed") << QStringList() << 2 << "01";
    QTest::newRow("--verbose: whole frames on stderr") << QStringList{"--verbose"} << 1 << "01";
}

void tst_KrmctlLink::sendPrintsAcceptedReads()
{
    QFETCH(QStringList, options);
    QFETCH(int, badReplies);
    QFETCH(QString, board);
    PtyDevice chain;
    chain.model.boards = 2;
    int bad = badReplies;
    QString refused;
    chain.model.hook = [&](const QString &request) {
        if (request.mid(6, 4) != QLatin1String("5000"))
            return QString();
        QString r = ChainModel::reply("5000", request.mid(12, 2), "00", "d002");
        if (bad-- > 0) {
            r.replace(r.size() - 6, 2, r.midRef(r.size() - 6, 2) == QLatin1String("00") ? "01" : "00");
            refused = r;
        }
        return r;
    };
    // A write (nothing printed), a read, a write.
    const Run r = krmctl(QStringList{"send", "--port", chain.slaveName()} + options
                         + QStringList{"55aa000002fe0100ffffff01000000000001000f",
                                       "55AA005000FE0100FFFFFF0000400000000200",
                                       "55aa000102fe0100ffffff010000000000010001"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out, QStringLiteral("5000 d002\n"));
    const QString goodBytes = FrameCodec::bytesToViewText(FrameCodec::textToBytes(
        ChainModel::reply("5000", board, "00", "d002")));
    if (!options.contains("--verbose")) {
        QVERIFY2(!r.err.contains(goodBytes), qPrintable(r.err));
        return;
    }
    // Every frame of the exchange, the refused reply included, as the command view shows it.
    QVERIFY2(r.err.contains(QStringLiteral("     IN        ") + goodBytes), qPrintable(r.err));
    QVERIFY2(r.err.contains(FrameCodec::bytesToViewText(FrameCodec::textToBytes(refused))), qPrintable(r.err));
    QCOMPARE(r.err.count(QStringLiteral("     OUT     ")), 4); // three frames, one asked again
}

void tst_KrmctlLink::sendAbortsOnTimeout()
{
    PtyDevice silent;
    silent.model.silent = true;
    // A write to one board waits for its reply (to all boards of an HDMI system it would not).
    const Run r = krmctl({"send", "--port", silent.slaveName(), "--board", "1",
                          "55aa000002fe0100ffffff01000000000001000f"});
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
                          "55aa000502fe0100ffffff0000000000000200"},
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
    QCOMPARE(r.out, QStringLiteral("0502 0000\n"));
}

QTEST_GUILESS_MAIN(tst_KrmctlLink)
#include "tst_KrmctlLink.moc"
