/*
 * Drives the real krmsim binary from outside: over a pty symlink, over TCP where the simulator
 * connects in, and as a command line whose options and errors are checked. SimProcess starts the
 * binary from the KRMSIM path in its own temporary folder and gathers its stdout so a test can
 * wait for the ready line. Peer sits on the opened QSerialPort or QTcpSocket, keeps every raw byte
 * and turns incoming text into whole replies through the engine's ReplyFramer. Frames are built
 * with SimTestFrames. The EXCHANGE macro sends one frame, waits for a reply and splits it into
 * ReplyFields. Every wait is bounded by kTimeoutMs.
 */
#include <QtNetwork>
#include <QtSerialPort>
#include <QtTest>

#include "protocol/FrameCodec.h"
#include "protocol/ReplyFramer.h"
#include "support/SimTestFrames.h"

namespace {

// Absolute, because some tests run it in a folder of their own.
QString krmsim()
{
    const QString path = qEnvironmentVariable("KRMSIM");
    // The path is made absolute because badOptionsAreRefused changes the child's working
    // directory, and a relative path would then resolve against the temporary folder.
    return path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

// The krmsim binary in a process of its own, with a private folder.
class SimProcess
{
public:
    bool start(const QStringList &args)
    {
        const QString program = krmsim();
        // Fails without starting anything when KRMSIM is unset or the private temporary folder
        // could not be created.
        if (program.isEmpty() || !m_dir.isValid())
            return false;
        // The stdout collector is connected before start so no early output, including the ready
        // line, is missed.
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { m_stdout += m_process.readAllStandardOutput(); });
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(program, args);
        return m_process.waitForStarted(10000);
    }
    // The ready line is searched for anywhere in the collected stdout, so it counts even when it
    // arrives split across reads.
    bool isReady() const { return m_stdout.contains("krmsim: ready on "); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QProcess &process() { return m_process; }
    // The child is killed if it is still running, so a failed test leaves no simulator behind
    // holding the pty or the port.
    ~SimProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    // Holds the pty link, log and dump files that tests name through path(). It is removed when
    // the SimProcess is destroyed.
    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_stdout;
};

// Our side of the link: raw bytes kept, replies framed by the engine's framer.
class Peer
{
public:
    void attach(QIODevice *device)
    {
        m_device = device;
        // Each chunk of bytes is both kept raw, for counts such as garbage, and fed to the framer.
        // The framer returns only replies it has completed, so a reply split over several reads is
        // added once it is whole.
        QObject::connect(device, &QIODevice::readyRead, [this] {
            const QByteArray b = m_device->readAll();
            m_raw += b;
            m_replies += m_framer.feed(FrameCodec::bytesToText(b));
        });
    }
    void send(const QByteArray &frame) { m_device->write(frame); }
    int replyCount() const { return m_replies.size(); }
    // The caller must first see replyCount above zero; the oldest reply is taken first.
    QString takeReply() { return m_replies.takeFirst(); }
    int rawSize() const { return m_raw.size(); }
    // Lets a test count only the bytes that arrive after a given point.
    void clearRaw() { m_raw.clear(); }

private:
    QIODevice *m_device = nullptr;
    ReplyFramer m_framer;
    QStringList m_replies;
    QByteArray m_raw;
};

constexpr int kTimeoutMs = 10000;

// Builds a read request asking for length bytes at the given address on the given board. Receiver
// and card selector keep the FrameSpec defaults.
SimTestFrames::FrameSpec readSpec(const QString &code, const QString &address, int length, int board = 1)
{
    SimTestFrames::FrameSpec s;
    s.code = code;
    s.board = board;
    s.write = false;
    s.address = address;
    s.readLength = length;
    return s;
}

} // namespace

// The do/while wrapper lets the macro stand as one statement. QTRY keeps the event loop running so
// Peer's readyRead handler can run. Only the first queued reply is taken, so any later ones stay
// queued for the next exchange.
#define EXCHANGE(peer, frame, reply)                                              \
    do {                                                                          \
        (peer).send(frame);                                                       \
        QTRY_VERIFY_WITH_TIMEOUT((peer).replyCount() > 0, kTimeoutMs);            \
        reply = ReplyFields::split((peer).takeReply());                           \
    } while (0)

class tst_KrmsimEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void helpDocumentsEveryOption();
    void badOptionsAreRefused_data();
    void badOptionsAreRefused();
    void chainOverPty();
    void faultsOnTheWire();
    void closeFaultReplugsThePty();
    void upgradeOverTcp();
};

void tst_KrmsimEndToEnd::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Every test here needs the binary, so none of them runs when KRMSIM is empty.
    if (qEnvironmentVariableIsEmpty("KRMSIM"))
        QSKIP("KRMSIM is not set (run through ctest)");
}

void tst_KrmsimEndToEnd::helpDocumentsEveryOption()
{
    QProcess p;
    p.start(krmsim(), {QStringLiteral("--help")});
    QVERIFY(p.waitForFinished(kTimeoutMs));
    QCOMPARE(p.exitCode(), 0);
    const QString help = QString::fromUtf8(p.readAllStandardOutput());
    // Every command-line option must be named in the --help output, which must also end with exit
    // code 0.
    for (const char *option : {"--pty", "--connect", "--boards", "--product", "--receivers", "--baud", "--log", "--fault",
                               "--seed", "--reset-ms", "--dump-firmware", "--fpga-version", "--mcu-version", "--cabinet-type",
                               "--cabinet-id", "--cabinet-columns", "--cabinet-rows", "--cabinet-description", "--config",
                               "--ready-file", "--meter-pty", "--meter-board", "--meter-peak", "--meter-time-ms",
                               "--meter-fault"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
    // Every fault kind the tests use must also be named in the help text.
    for (const char *kind : {"drop", "checksum", "status", "direction", "split", "garbage", "delay", "close", "silent"})
        QVERIFY2(help.contains(QLatin1String(kind)), kind);
}

void tst_KrmsimEndToEnd::badOptionsAreRefused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // A non-empty config is written into the child's working directory, which is why the rows
    // refer to it as plain cfg.ini.
    QTest::addColumn<QByteArray>("config"); // written to cfg.ini beside the test, when given
    QTest::newRow("no link") << QStringList{"--boards", "2"} << "exactly one of --pty" << QByteArray();
    QTest::newRow("too many boards") << QStringList{"--pty", "x", "--boards", "255"} << "--boards" << QByteArray();
    QTest::newRow("bad fault") << QStringList{"--pty", "x", "--fault", "drop:code=1"} << "drop:code=1" << QByteArray();
    // Port 99999 is above 65535, so the HOST:PORT value is refused.
    QTest::newRow("bad port") << QStringList{"--connect", "localhost:99999"} << "HOST:PORT" << QByteArray();
    QTest::newRow("bad version") << QStringList{"--pty", "x", "--fpga-version", "1.300"} << "300" << QByteArray();
    QTest::newRow("meter without a controller link") << QStringList{"--meter-pty", "m"} << "--meter-pty needs" << QByteArray();
    QTest::newRow("meter on the controller's path") << QStringList{"--pty", "x", "--meter-pty", "x"} << "different paths" << QByteArray();
    QTest::newRow("bad meter fault") << QStringList{"--pty", "x", "--meter-pty", "m", "--meter-fault", "refuse=MESS"} << "refuse=MESS"
                                     << QByteArray();
    QTest::newRow("meter board beyond the chain") << QStringList{"--pty", "x", "--boards", "2", "--meter-board", "3"} << "--meter-board"
                                                  << QByteArray();
    QTest::newRow("bad meter peak") << QStringList{"--pty", "x", "--meter-peak", "-5"} << "--meter-peak" << QByteArray();
    QTest::newRow("misspelt key in the config")
        << QStringList{"--pty", "x", "--config", "cfg.ini"} << "unknown key \"CabinetTyp\"" << QByteArray("[Board2]\nCabinetTyp=P4\n");
    QTest::newRow("record too long for 296 bytes")
        << QStringList{"--pty", "x", "--config", "cfg.ini"} << "board 1:" << QByteArray("[Board1]\nDescription=" + QByteArray(90, 'd') + "\n");
}

void tst_KrmsimEndToEnd::badOptionsAreRefused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QFETCH(QByteArray, config);
    QTemporaryDir dir;
    QProcess p;
    // A fresh empty directory per row keeps one row's cfg.ini from reaching another.
    p.setWorkingDirectory(dir.path());
    if (!config.isEmpty()) {
        QFile f(dir.filePath(QStringLiteral("cfg.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(config);
    }
    p.start(krmsim(), args);
    QVERIFY(p.waitForFinished(kTimeoutMs));
    // Exit code 2 marks a refused command line. The message is looked for on stderr only.
    QCOMPARE(p.exitCode(), 2);
    QVERIFY2(QString::fromUtf8(p.readAllStandardError()).contains(message), qPrintable(message));
}

void tst_KrmsimEndToEnd::chainOverPty()
{
    SimProcess sim;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyKRM"));
    const QString ready = dir.filePath(QStringLiteral("ready"));
    const QString config = dir.filePath(QStringLiteral("boards.ini"));
    {
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Board3]\nFpgaVersion=9.8.7\nCabinetType=\xe7\xae\xb1\n"); // 箱, in UTF-8
    }
    QVERIFY(sim.start({QStringLiteral("--pty"), link, QStringLiteral("--ready-file"), ready, QStringLiteral("--cabinet-type"),
                       QStringLiteral("P2.5"), QStringLiteral("--config"), config}));
    // The simulator creates the ready file once it is ready, so the port is opened only after it
    // exists.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ready), kTimeoutMs);

    QSerialPort port(link);
    port.setBaudRate(115200);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    Peer peer;
    peer.attach(&port);
    ReplyFields f;

    // Enumeration: boards 1..3 answer; board 4 stays silent, so board 3's answer to the
    // frame sent after it is the next reply on the line.
    for (int b = 1; b <= 3; ++b) {
        EXCHANGE(peer, SimTestFrames::detection(b), f);
        QCOMPARE(f.status, QStringLiteral("00"));
        QCOMPARE(f.board, FrameCodec::hexByte(b));
    }
    // With no reply expected for board 4, the next reply on the line has to come from the repeated
    // board 3 detection, and its board field proves it.
    peer.send(SimTestFrames::detection(4));
    EXCHANGE(peer, SimTestFrames::detection(3), f);
    QCOMPARE(f.board, QStringLiteral("03"));

    // Write, then read back from the same board; the other board keeps its default.
    SimTestFrames::FrameSpec w;
    w.code = QStringLiteral("5000");
    w.board = 2;
    w.address = QStringLiteral("40000000");
    w.data = QByteArray::fromHex("0780");
    EXCHANGE(peer, SimTestFrames::bytes(w), f);
    QCOMPARE(f.status, QStringLiteral("00"));
    // This reads back from board 2, the board that was just written. The two bytes 0780 must come
    // back unchanged.
    EXCHANGE(peer, SimTestFrames::bytes(readSpec(QStringLiteral("5000"), QStringLiteral("40000000"), 2, 2)), f);
    QCOMPARE(f.data, QStringLiteral("0780"));
    // Board 1 was never written and still returns its default, 0f00.
    EXCHANGE(peer, SimTestFrames::bytes(readSpec(QStringLiteral("5000"), QStringLiteral("40000000"), 2, 1)), f);
    QCOMPARE(f.data, QStringLiteral("0f00"));

    // The version and cabinet record, as the detection code reads it.
    EXCHANGE(peer, FrameCodec::textToBytes(FrameCodec::withChecksum(QStringLiteral("55aa000303fe0100ffffff0000000000002801"))), f);
    QCOMPARE(f.code, QStringLiteral("0303"));
    QCOMPARE(f.dataLength, 296);
    QVERIFY(f.data.contains(QStringLiteral("010cef0050ef0032ef002eef0035"))); // type 1, "P2.5"
    // Board 3 as its config group says.
    EXCHANGE(peer, FrameCodec::textToBytes(FrameCodec::withChecksum(QStringLiteral("55aa000303fe0300ffffff0000000000002801"))), f);
    // The data starts with 09 08 07, the FpgaVersion 9.8.7 from board 3's group in the config
    // file.
    QVERIFY(f.data.startsWith(QStringLiteral("090807")));
    QVERIFY(f.data.contains(QStringLiteral("0103ef7bb1"))); // type 1, U+7BB1

    // SIGTERM ends it cleanly and takes the symlink away.
    port.close();
    // The port is closed first, then SIGTERM is sent. The simulator must exit normally with code 0
    // and must have removed the pty symlink.
    sim.process().terminate();
    QVERIFY(sim.process().waitForFinished(kTimeoutMs));
    QCOMPARE(sim.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.process().exitCode(), 0);
    QVERIFY(!QFileInfo(link).isSymLink());
}

void tst_KrmsimEndToEnd::faultsOnTheWire()
{
    SimProcess sim;
    const QString link = sim.path(QStringLiteral("ttyKRM"));
    // Link and log live in the simulator's own temporary folder, so nothing is left behind after
    // the test.
    const QString log = sim.path(QStringLiteral("frames.log"));
    // Paced like a 115200 line, so the faults travel through the paced path too.
    QVERIFY(sim.start({QStringLiteral("--pty"), link, QStringLiteral("--log"), log, QStringLiteral("--baud"), QStringLiteral("115200"),
                       QStringLiteral("--fault"), QStringLiteral("checksum:code=5000,count=1"),
                       QStringLiteral("--fault"), QStringLiteral("status:ack=22,code=5200"),
                       QStringLiteral("--fault"), QStringLiteral("garbage:bytes=5,code=0100"),
                       QStringLiteral("--fault"), QStringLiteral("drop:code=5e00")}));
    // This waits for the ready line on stdout instead of a ready file.
    QTRY_VERIFY_WITH_TIMEOUT(sim.isReady(), kTimeoutMs);
    QSerialPort port(link);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    Peer peer;
    peer.attach(&port);
    ReplyFields f;
    QString reply;

    // First read of 5000: bad checksum; the retry is clean.
    const QByteArray refresh = SimTestFrames::bytes(readSpec(QStringLiteral("5000"), QStringLiteral("40000000"), 2));
    peer.send(refresh);
    QTRY_VERIFY_WITH_TIMEOUT(peer.replyCount() > 0, kTimeoutMs);
    // The first reply to 5000 is framed but fails its checksum, because count=1 spoils only this
    // one.
    QVERIFY(!FrameCodec::replyChecksumOk(peer.takeReply()));
    peer.send(refresh);
    QTRY_VERIFY_WITH_TIMEOUT(peer.replyCount() > 0, kTimeoutMs);
    reply = peer.takeReply();
    QVERIFY(FrameCodec::replyChecksumOk(reply));
    QCOMPARE(ReplyFields::split(reply).data, QStringLiteral("0f00"));
    // Raw bytes are cleared after each step so the count at the garbage check covers only that
    // exchange.
    peer.clearRaw();

    // A status the engine must show; the reply is otherwise sound.
    EXCHANGE(peer, SimTestFrames::bytes(readSpec(QStringLiteral("5200"), QStringLiteral("42000000"), 1)), f);
    // The fault sets ack 22, which arrives as status 16, the same value in hex.
    QCOMPARE(f.status, QStringLiteral("16"));
    peer.clearRaw();

    // Garbage before the detection reply: the raw bytes show it, the framer skips it.
    EXCHANGE(peer, SimTestFrames::detection(1), f);
    QCOMPARE(f.code, QStringLiteral("0100"));
    // Since the last clearRaw only the garbage and one reply have arrived: the five garbage bytes
    // of the fault plus 22 bytes of detection reply.
    QCOMPARE(peer.rawSize(), 5 + 22);

    // A dropped reply: the next frame's reply is the next one on the line.
    peer.send(SimTestFrames::bytes(readSpec(QStringLiteral("5e00"), QStringLiteral("54000000"), 1)));
    EXCHANGE(peer, SimTestFrames::detection(2), f);
    QCOMPARE(f.code, QStringLiteral("0100"));
    QCOMPARE(f.board, QStringLiteral("02"));

    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(logFile.readAll());
    // The log shows the 5000 request as received (IN) and the reply as sent (OUT), byte by byte in
    // hex.
    QVERIFY(text.contains(QLatin1String(" IN  55 AA 00 50 00 FE 01")));
    QVERIFY(text.contains(QLatin1String(" OUT AA 55 00 50 00 FE 01")));
    // The log also records which faults were applied to 5e00.
    QVERIFY(text.contains(QLatin1String("faults for 5e00: drop")));
}

void tst_KrmsimEndToEnd::closeFaultReplugsThePty()
{
    SimProcess sim;
    const QString link = sim.path(QStringLiteral("ttyKRM"));
    const QString log = sim.path(QStringLiteral("frames.log"));
    QVERIFY(sim.start({QStringLiteral("--pty"), link, QStringLiteral("--log"), log, QStringLiteral("--fault"),
                       QStringLiteral("close:code=0a00,count=1")}));
    QTRY_VERIFY_WITH_TIMEOUT(sim.isReady(), kTimeoutMs);
    // Counts the ready lines in the log; an unreadable log counts as 0. After one replug there
    // must be two.
    auto readyLines = [&log] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count("link ready") : 0;
    };
    {
        QSerialPort port(link);
        QVERIFY(port.open(QIODevice::ReadWrite));
        // Without the registered metatype QSignalSpy could not record the SerialPortError
        // argument.
        qRegisterMetaType<QSerialPort::SerialPortError>();
        QSignalSpy errors(&port, &QSerialPort::errorOccurred);
        Peer peer;
        peer.attach(&port);
        ReplyFields f;
        EXCHANGE(peer, SimTestFrames::detection(1), f);
        // The 0a00 request triggers the close fault once, and the simulator drops the pty.
        peer.send(SimTestFrames::bytes(readSpec(QStringLiteral("0a00"), QStringLiteral("08000000"), 1)));
        // The adapter is "unplugged": the port reports the device gone.
        QTRY_VERIFY_WITH_TIMEOUT(errors.contains({QVariant::fromValue(QSerialPort::ReadError)})
                                     || errors.contains({QVariant::fromValue(QSerialPort::ResourceError)}),
                                 kTimeoutMs);
        // Closing here, inside the block, and destroying the port and peer releases the old handle
        // before the new port opens the same path.
        port.close();
    }
    // It comes back at the same path and answers again.
    QTRY_COMPARE_WITH_TIMEOUT(readyLines(), 2, kTimeoutMs);
    QSerialPort port(link);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    Peer peer;
    peer.attach(&port);
    ReplyFields f;
    EXCHANGE(peer, SimTestFrames::detection(2), f);
    QCOMPARE(f.board, QStringLiteral("02"));
    // The close fault must not have ended the process.
    QCOMPARE(sim.process().state(), QProcess::Running);
}

void tst_KrmsimEndToEnd::upgradeOverTcp()
{
    // Take a free port, then start the simulator before anything listens there: it must
    // keep trying until the server is up, as it does when TarvoKRM starts after it.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    SimProcess sim;
    const QString dump = sim.path(QStringLiteral("firmware"));
    QVERIFY(sim.start({QStringLiteral("--connect"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--dump-firmware"), dump,
                       QStringLiteral("--reset-ms"), QStringLiteral("300"), QStringLiteral("--boards"), QStringLiteral("2")}));
    QTcpServer server;
    // The server starts listening only after the simulator is already running, so the simulator
    // must retry its connection until this succeeds.
    QVERIFY(server.listen(QHostAddress::LocalHost, port));
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), kTimeoutMs);
    QTcpSocket *socket = server.nextPendingConnection();
    Peer peer;
    peer.attach(socket);
    ReplyFields f;

    EXCHANGE(peer, SimTestFrames::detection(2), f);
    QCOMPARE(f.board, QStringLiteral("02"));

    QByteArray image(12000, '\0');
    // The fixed seed 42 makes the image the same on every run.
    QRandomGenerator random(42);
    for (char &c : image)
        c = char(random.bounded(256));
    // At 5120 bytes a section, the 12000-byte image needs three sections, the last of 1760 bytes.
    // Every frame of the upgrade must be answered with status 00.
    const QList<QByteArray> frames = SimTestFrames::upgradeFrames(QStringLiteral("2302"), 0, image, 5120);
    for (const QByteArray &frame : frames) {
        EXCHANGE(peer, frame, f);
        QCOMPARE(f.status, QStringLiteral("00"));
    }
    QFile dumped(QDir(dump).filePath(QStringLiteral("board1-fpga-sending.bin")));
    QVERIFY(dumped.open(QIODevice::ReadOnly));
    // The simulator's dump of the image it received must equal the sent image byte for byte.
    QCOMPARE(dumped.readAll(), image);

    // Board 1 reboots: its detection goes unanswered while board 2 answers at once...
    peer.send(SimTestFrames::detection(1));
    EXCHANGE(peer, SimTestFrames::detection(2), f);
    QCOMPARE(f.board, QStringLiteral("02"));
    // ...and after the reset time it answers again (asked the way the engine retries).
    bool back = false;
    // This is up to 50 tries of 200 ms each, about 10 s in all. Either a readyRead or an already
    // framed reply ends the loop.
    for (int attempt = 0; attempt < 50 && !back; ++attempt) {
        peer.send(SimTestFrames::detection(1));
        // The spy is created after the send. The reply cannot be handled before spy.wait runs the
        // event loop, so it is still seen.
        QSignalSpy spy(socket, &QIODevice::readyRead);
        back = spy.wait(200) || peer.replyCount() > 0;
    }
    QVERIFY(back);
    // readyRead may deliver only part of the reply, so this waits until the framer has a whole
    // one.
    QTRY_VERIFY_WITH_TIMEOUT(peer.replyCount() > 0, kTimeoutMs);
    QCOMPARE(ReplyFields::split(peer.takeReply()).board, QStringLiteral("01"));

    // SIGTERM while connected ends it cleanly.
    sim.process().terminate();
    QVERIFY(sim.process().waitForFinished(kTimeoutMs));
    QCOMPARE(sim.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.process().exitCode(), 0);
}

QTEST_GUILESS_MAIN(tst_KrmsimEndToEnd)
#include "tst_KrmsimEndToEnd.moc"
