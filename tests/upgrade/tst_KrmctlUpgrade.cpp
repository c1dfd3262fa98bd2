/*
 * Runs the krmctl program as its own process and checks its upgrade command: the dry run's frame
 * list, argument and file refusals, whole MCU and FPGA upgrades against krmsim on a pty and over
 * TCP, and the messages of failed upgrades. Firmware images are seeded pseudo-random bytes, and
 * the simulator dumps what it received to files compared byte for byte with the image. UpgradeRig
 * serves only to start krmsim and hand out its pty and folders; the upgrade itself is done by
 * krmctl.
 */
#include <QtNetwork/QTcpServer>
#include <QtTest>

#include "common/ProgramRun.h"

#include "engine/BoardStamper.h"
#include "support/UpgradeRig.h"
#include "upgrade/FirmwareFile.h"
#include "upgrade/UpgradeFrames.h"

namespace {

using Run = ProgramRun;

// One seed gives the same bytes on every run, and varied content makes a dropped or misplaced
// section show in the dump comparison.
QByteArray image(int size, quint32 seed)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator rng(seed);
    for (char &c : b)
        c = char(rng.bounded(256));
    return b;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // An unreadable file reads as empty, so a missing dump differs from any non-empty image.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_KrmctlUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dryRunPrintsTheDialogsList();
    void refusals_data();
    void refusals();
    void upgradeAgainstTheSimulator_data();
    void upgradeAgainstTheSimulator();
    void failures_data();
    void failures();
    void upgradeOverTheNetwork();

private:
    Run krmctl(const QStringList &args, int timeoutMs = 60000);
    QString m_program;
    QTemporaryDir m_dir;
};

void tst_KrmctlUpgrade::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    m_program = qEnvironmentVariable("KRMCTL");
    // QSKIP in initTestCase skips every test of the class.
    if (m_program.isEmpty() || qEnvironmentVariableIsEmpty("KRMSIM"))
        QSKIP("KRMCTL and KRMSIM are not set (run through ctest)");
}

Run tst_KrmctlUpgrade::krmctl(const QStringList &args, int timeoutMs)
{
    ProgramRun::Options options;
    options.timeoutMs = timeoutMs;
    return ProgramRun::run(m_program, args, options);
}

void tst_KrmctlUpgrade::dryRunPrintsTheDialogsList()
{
    const QString file = m_dir.filePath(QStringLiteral("dry.rbf"));
    const QByteArray bytes = image(12000, 1);
    QVERIFY(writeFile(file, bytes));
    // --dry-run prints the frames for board 2 on standard output instead of sending them.
    const Run r = krmctl({"--board", "2", "--dry-run", "upgrade", "fpga", file, "--target", "sending"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QString());

    UpgradeModel m;
    m.kind = FirmwareKind::Fpga;
    m.target = UpgradeTarget::SendingCard;
    m.image = bytes;
    m.counter = 1;
    QString error;
    // The list is rebuilt with the program's builders for board 2 and counter 1; 12000 bytes in
    // 5120-byte sections make 3 sections (5120, 5120, 1760), plus start and end, 5 frames.
    const QStringList expected = BoardStamper::stamp(UpgradeFrames::build(m, &error), 2).frames;
    QCOMPARE(r.out.split('\n', Qt::SkipEmptyParts), expected);
    QCOMPARE(expected.size(), 5);
    // The fixed prefix checks the first frame without the builders, so a fault shared by krmctl
    // and UpgradeFrames still shows.
    QCOMPARE(expected.first().left(14), QStringLiteral("55aa002302fe02"));
}

void tst_KrmctlUpgrade::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QString file = m_dir.filePath(QStringLiteral("ok.bin"));
    const QString empty = m_dir.filePath(QStringLiteral("empty.bin"));
    writeFile(file, QByteArray(100, 'x'));
    writeFile(empty, QByteArray());
    // File problems exit with 1 and bad options with 2; each row needs its message only somewhere
    // in standard error.
    QTest::newRow("missing file") << QStringList{"upgrade", "mcu", m_dir.filePath("none.bin")} << 1
                                  << FirmwareFile::openFailedText();
    QTest::newRow("empty file") << QStringList{"upgrade", "mcu", empty} << 1 << FirmwareFile::emptyText();
    QTest::newRow("unknown kind") << QStringList{"upgrade", "dsp", file} << 2 << "mcu or fpga";
    QTest::newRow("unknown target") << QStringList{"upgrade", "mcu", file, "--target", "both"} << 2 << "sending or receiving";
    QTest::newRow("sending card with small sections")
        << QStringList{"upgrade", "mcu", file, "--target", "sending", "--section-size", "512"} << 2 << "5120-byte";
    // 65536 is one more than the largest 16-bit value.
    QTest::newRow("section beyond the length field")
        << QStringList{"upgrade", "mcu", file, "--section-size", "65536"} << 2 << "--section-size";
}

void tst_KrmctlUpgrade::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Run r = krmctl(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // A refusal prints nothing on standard output.
    QCOMPARE(r.out, QString());
}

void tst_KrmctlUpgrade::upgradeAgainstTheSimulator_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("dumpName");
    // Also the image's seed, so each row gets its own content.
    QTest::addColumn<int>("size");
    // The engine waits for the reset itself after an MCU end frame.
    QTest::newRow("MCU, sending card") << QStringList{"mcu", "--target", "sending"} << "board1-mcu-sending.bin" << 300001;
    // The FPGA upgrade of the receiving cards, in small sections.
    QTest::newRow("FPGA, receiving cards, small sections")
        << QStringList{"fpga", "--section-size", "512"} << "board1-fpga-receiving.bin" << 100000;
}

void tst_KrmctlUpgrade::upgradeAgainstTheSimulator()
{
    QFETCH(QStringList, args);
    QFETCH(QString, dumpName);
    QFETCH(int, size);
    UpgradeRig sim;
    QVERIFY(sim.startSim({"--boards", "2", "--reset-ms", "1000"}));
    const QString file = sim.filePath(QStringLiteral("program.bin"));
    const QByteArray bytes = image(size, quint32(size));
    QVERIFY(writeFile(file, bytes));
    args.insert(1, file);
    const Run r = krmctl(QStringList{"--port", sim.ptyPath(), "upgrade"} + args + QStringList{"--time-scale", "0.05"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The dump named by board, kind and target must equal the image.
    QVERIFY(readFile(QDir(sim.dumpDir()).filePath(dumpName)) == bytes);
    const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
    QVERIFY(lines.contains(QStringLiteral("upgrade: 重新连接系统成功！")));
    // The backreference \1 makes the done count equal the total, so only the line of the finished
    // upgrade matches.
    const QRegularExpression whole(QStringLiteral("^upgrade: (\\d+)/\\1 sections, 100%, [0-9.]+ s$"));
    QVERIFY2(!lines.filter(whole).isEmpty(), qPrintable(r.err));
}

void tst_KrmctlUpgrade::failures_data()
{
    QTest::addColumn<QStringList>("simArgs");
    QTest::addColumn<QString>("message");
    // An hour's reset, longer than the 60 s krmctl is given, so krmctl must give up on the
    // reconnection itself.
    QTest::newRow("never comes back") << QStringList{"--reset-ms", "3600000"} << "重新连接系统失败！";
    QTest::newRow("no board answers") << QStringList{"--fault", "silent"} << "请先重新连接系统获取板卡数量再进行程序升级!";
    // Every section refused: counted and named, no reset wait, no success.
    QTest::newRow("sections refused") << QStringList{"--fault", "status:ack=22,code=2102"}
                                      << "ACK:0x16 共4条";
    // An image over the simulated card's limit: the start frame is refused and nothing more goes out.
    QTest::newRow("start refused") << QStringList{"--fault", "status:ack=8,code=2202"} << "板卡拒绝了升级开始指令";
}

void tst_KrmctlUpgrade::failures()
{
    QFETCH(QStringList, simArgs);
    QFETCH(QString, message);
    UpgradeRig sim;
    QVERIFY(sim.startSim(simArgs));
    const QString file = sim.filePath(QStringLiteral("program.bin"));
    // 20000 bytes in 5120-byte sections are 4 sections (3 * 5120 = 15360, 4640 left), the count
    // the refused-sections row expects; its ack=22 shows as 0x16.
    QVERIFY(writeFile(file, image(20000, 9)));
    // Board 1 itself: frames to all boards of an HDMI system get no reply to refuse them with.
    const Run r = krmctl({"--port", sim.ptyPath(), "--board", "1", "upgrade", "mcu", file, "--target", "sending",
                          "--time-scale", "0.05"});
    // Every failure row exits with 1.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // A refused start is one warning, not one per section.
    if (message == QLatin1String("板卡拒绝了升级开始指令"))
        QVERIFY2(!r.err.contains(QStringLiteral("按回车键忽略ACK值")), qPrintable(r.err));
}

void tst_KrmctlUpgrade::upgradeOverTheNetwork()
{
    // The controller connects to krmctl's server; after its reset it answers the connection
    // test over the same link again.
    QTcpServer probe;
    // Port 0 on localhost lets the system pick a free port; closing it at once leaves the number
    // for krmctl to listen on.
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    QTemporaryDir dir;
    QProcess sim;
    // Here krmsim connects out to krmctl's server, the reverse of the pty tests, dumping firmware
    // into the temporary folder.
    sim.start(qEnvironmentVariable("KRMSIM"),
              {"--connect", QStringLiteral("127.0.0.1:%1").arg(port), "--boards", "2", "--reset-ms", "1000",
               "--dump-firmware", dir.filePath("fw")});
    QVERIFY(sim.waitForStarted(10000));
    const QString file = dir.filePath(QStringLiteral("program.rbf"));
    const QByteArray bytes = image(60000, 77);
    QVERIFY(writeFile(file, bytes));
    const Run r = krmctl({"--listen", QString::number(port), "--wait", "20", "--board", "1", "upgrade", "fpga", file, "--target",
                          "sending", "--time-scale", "0.05"});
    // The simulator is stopped before the checks, so a failing QVERIFY does not leave it running.
    sim.terminate();
    sim.waitForFinished(5000);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.err.contains(QStringLiteral("upgrade: 重新连接系统成功！")));
    QVERIFY(readFile(QDir(dir.filePath("fw")).filePath("board1-fpga-sending.bin")) == bytes);
}

QTEST_GUILESS_MAIN(tst_KrmctlUpgrade)
#include "tst_KrmctlUpgrade.moc"
