/*
 * Runs krmctl config as a separate program against a krmsim instance that KrmsimProcess starts
 * once for all cases, sharing its folder and pty. Dry runs are compared frame by frame with
 * batches built in process, after addressing them to board ff and adding checksums. Real sends are
 * checked through the MBI5353 trace files krmsim writes and through config read, whose saved file
 * must rebuild the same basic batch. Cases share the simulator's state, so a later case sees what
 * an earlier one sent.
 */
#include <QtTest>

#include "common/KrmsimProcess.h"

#include "cardconfig/BasicBatch.h"
#include "cardconfig/ParamChoices.h"
#include "cardconfig/RcfgFile.h"
#include "cardconfig/TransferBatches.h"
#include "protocol/FrameCodec.h"

// krmctl config against krmsim on a pty: what "send" writes, "read" brings back.
class tst_ConfigCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dryRun_data();
    void dryRun();
    void usageAndFileErrors_data();
    void usageAndFileErrors();
    void productTypeFromTheWindowSetting();
    void sendThenReadBack();
    void readFileSendsTheValuesRead();

private:
    using Run = ProgramRun;
    Run krmctl(const QStringList &args);
    // Every file name is resolved inside the simulator's folder, so all cases share one place on
    // disk.
    QString path(const QString &name) const { return m_sim.path(name); }
    static CardConfigModel sample();
    // Finds every MBI5353.txt under the simulator's data folder, in any subfolder; krmsim leaves
    // one only for what was really sent.
    QStringList traceFiles() const;

    KrmsimProcess m_sim;
};

CardConfigModel tst_ConfigCli::sample()
{
    CardConfigModel m;
    BasicParams &b = m.basic;
    b.refreshFreq = QStringLiteral("1920");
    b.refreshRate = QStringLiteral("2");
    b.dclkFreq = QStringLiteral("20.8");
    b.singleLineGclkCnt = QStringLiteral("512");
    b.gclkFreq = QStringLiteral("25.0");
    b.dclkPhase = QStringLiteral("5");
    b.dutyRatio = QStringLiteral("25");
    b.tDead = 30;
    b.gclkDouble = true;
    b.newLine = 3;
    b.afterGlow = 12;
    b.grayLevels = QStringLiteral("15");
    b.brightness = QStringLiteral("91.20%");
    b.connectIcAmount = 20;
    b.moduleChip2 = ParamChoices::kChip2Mbi5353;
    b.scan2 = ParamChoices::kScan2Lines40;
    m.registers.mbi5353[4] = QStringLiteral("1234");
    m.registers.mbi5353Extra = QStringLiteral("0A0B");
    m.productHdmi[0] = QStringLiteral("户外P10");
    return m;
}

QStringList tst_ConfigCli::traceFiles() const
{
    QStringList out;
    // The pattern matches file names only, and Subdirectories makes the search recursive.
    QDirIterator it(path("data"), {QStringLiteral("MBI5353.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    return out;
}

void tst_ConfigCli::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Without both program paths the whole test is skipped instead of failing.
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMCTL or KRMSIM is not set (ctest sets them)");
    QVERIFY(!m_sim.folder().isEmpty());
    // The simulator starts with no extra arguments; a failure shows its error text.
    QVERIFY2(m_sim.start({}), qPrintable(m_sim.errorString()));
}

tst_ConfigCli::Run tst_ConfigCli::krmctl(const QStringList &args)
{
    return m_sim.krmctl(args);
}

void tst_ConfigCli::dryRun_data()
{
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("product");
    QTest::newRow("send hdmi") << "send" << "hdmi";
    QTest::newRow("send bnc") << "send" << "bnc";
    QTest::newRow("solidify") << "solidify" << "hdmi";
    QTest::newRow("init") << "init" << "hdmi";
}

void tst_ConfigCli::dryRun()
{
    QFETCH(QString, sub);
    QFETCH(QString, product);
    CardConfigModel m = sample();
    // The product type decides which frames the send batch holds, so the expected batch is built
    // for the same product as the command line asks for.
    m.productType = product == QLatin1String("bnc") ? PROD_TYPE_BNC : PROD_TYPE_HDMI;
    const QString file = path("dry.rcfg");
    QVERIFY(RcfgFile::save(sample(), file));
    QStringList args{"config", sub, "--dry-run", "--product", product};
    QStringList expected;
    if (sub == QLatin1String("send")) {
        args << file;
        CardConfigModel loaded;
        loaded.productType = m.productType;
        QVERIFY(RcfgFile::load(file, loaded).ok);
        // Loading into a model that already has the product type mirrors what krmctl does with the
        // file before sending it.
        expected = TransferBatches::sendBatch(loaded).frames;
    } else {
        // init and solidify send fixed batches that need no file.
        expected = sub == QLatin1String("init") ? TransferBatches::cardInitBatch() : TransferBatches::solidifyBatch();
    }
    for (QString &f : expected) {
        // As the engine writes them under all boards, the default: writes to board ff.
        if (f.mid(FrameCodec::kDirectionPos, 2) != QLatin1String("00"))
            f.replace(FrameCodec::kBoardPos, 2, QStringLiteral("ff"));
        f = FrameCodec::withChecksum(f);
    }
    const Run r = krmctl(args);
    QCOMPARE(r.exitCode, 0);
    // Output is one frame per line; empty lines are dropped before comparing.
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    // Nothing was sent, so nothing was traced.
    QVERIFY(traceFiles().isEmpty());
}

void tst_ConfigCli::usageAndFileErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    // Usage errors end with exit code 2 and file errors with 1, each with a hint on stderr.
    QTest::newRow("no subcommand") << QStringList{"config", "--dry-run", "bogus"} << 2 << "unknown subcommand";
    QTest::newRow("read without --out") << QStringList{"config", "read", "--dry-run"} << 2 << "--out";
    QTest::newRow("send two files") << QStringList{"config", "send", "a", "b", "--dry-run"} << 2 << "one FILE";
    QTest::newRow("missing file") << QStringList{"config", "send", "/nonexistent/x.rcfg", "--dry-run"} << 1 << "x.rcfg";
}

void tst_ConfigCli::usageAndFileErrors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    const Run r = krmctl(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    // A refused command prints no frames at all.
    QVERIFY(r.out.isEmpty());
}

void tst_ConfigCli::productTypeFromTheWindowSetting()
{
    const QString file = path("product.rcfg");
    QVERIFY(RcfgFile::save(sample(), file));
    // Collects the four-character code of each printed frame, in order.
    const auto codes = [](const QString &out) {
        QStringList c;
        for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            c << line.mid(FrameCodec::kCodePos, 4);
        return c;
    };
    // HDMI-only frames: chip, scan, connected IC amount.
    const QStringList hdmiOnly{"0300", "0a00", "6f01"};
    // With no --product and no saved setting the HDMI-only frames are present.
    Run r = krmctl({"config", "send", file, "--dry-run"});
    QCOMPARE(r.exitCode, 0);
    for (const QString &code : hdmiOnly)
        QVERIFY2(codes(r.out).contains(code), qPrintable(code)); // no setting: HDMI

    // The window's choice, where the window keeps it.
    const QString conf = path("config/Tarvo/TarvoKRM.conf");
    {
        // The settings object is closed at the end of this block, so the value is written to disk
        // before krmctl runs.
        QSettings window(conf, QSettings::IniFormat);
        window.setValue(QStringLiteral("System/ProdType"), 1);
    }
    // ProdType 1 leaves out every HDMI-only code, while some frames are still sent.
    r = krmctl({"config", "send", file, "--dry-run"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(!r.out.isEmpty());
    for (const QString &code : hdmiOnly)
        QVERIFY2(!codes(r.out).contains(code), qPrintable(code));
    // --product still decides when given.
    r = krmctl({"config", "send", file, "--dry-run", "--product", "hdmi"});
    QCOMPARE(r.exitCode, 0);
    QVERIFY(codes(r.out).contains(QStringLiteral("0a00")));
    // Removing the settings file keeps later cases on the HDMI default.
    QVERIFY(QFile::remove(conf));
}

void tst_ConfigCli::sendThenReadBack()
{
    const QString sent = path("sent.rcfg");
    QVERIFY(RcfgFile::save(sample(), sent));
    Run r = krmctl({"config", "send", sent, "--port", path("tty")});
    QCOMPARE(r.exitCode, 0);
    // Earlier cases only ran dry, so the real send must leave exactly one trace file.
    QCOMPARE(traceFiles().size(), 1);
    r = krmctl({"config", "solidify", "--port", path("tty")});
    QCOMPARE(r.exitCode, 0);

    const QString read = path("read.rcfg");
    // Read brings the card's values back into a new file; stderr must stay empty.
    r = krmctl({"config", "read", "--out", read, "--port", path("tty")});
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    CardConfigModel fromCard;
    QVERIFY(RcfgFile::load(read, fromCard).ok);
    CardConfigModel fromFile;
    QVERIFY(RcfgFile::load(sent, fromFile).ok);
    // The product texts are not part of the read lists; everything the basic batch carries is.
    QCOMPARE(BasicBatch::build(fromCard).frames, BasicBatch::build(fromFile).frames);
    // What was read is a file that config send takes.
    r = krmctl({"config", "send", read, "--dry-run"});
    QCOMPARE(r.exitCode, 0);
}

// 94.46 % travels as 9445 (24e5); the label that value reads back as, "94.45%", would parse to
// 9444. What config read saves, config send must send as read, trip after trip.
void tst_ConfigCli::readFileSendsTheValuesRead()
{
    // Collects the four data characters of every brightness frame (code 5800) in a dry-run output.
    auto brightnessSent = [](const QString &dryRunOut) {
        QStringList values;
        for (const QString &f : dryRunOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (f.mid(FrameCodec::kCodePos, 4) == QLatin1String("5800"))
                values << f.mid(FrameCodec::kDataPos, 4);
        return values;
    };
    CardConfigModel m = sample();
    m.basic.brightness = QStringLiteral("94.46%");
    const QString first = path("efficiency.rcfg");
    QVERIFY(RcfgFile::save(m, first));
    Run r = krmctl({"config", "send", first, "--port", path("tty")});
    QCOMPARE(r.exitCode, 0);

    QString previous = first;
    // Two trips show the value stays put after being read, sent and read again.
    for (int trip = 1; trip <= 2; ++trip) {
        const QString read = path(QStringLiteral("efficiency-read-%1.rcfg").arg(trip));
        r = krmctl({"config", "read", "--out", read, "--port", path("tty")});
        QCOMPARE(r.exitCode, 0);
        r = krmctl({"config", "send", read, "--dry-run"});
        QCOMPARE(r.exitCode, 0);
        // Exactly one brightness frame is sent and it carries 0x24e5 = 9445, not the 9444 the
        // label would give.
        QCOMPARE(brightnessSent(r.out), QStringList{QStringLiteral("24e5")});
        CardConfigModel fromCard;
        QVERIFY(RcfgFile::load(read, fromCard).ok);
        CardConfigModel sent;
        QVERIFY(RcfgFile::load(previous, sent).ok);
        // Each read must rebuild the batch of the file sent before it.
        QCOMPARE(BasicBatch::build(fromCard).frames, BasicBatch::build(sent).frames);
        // Sent again for real: the next read must find the same value on the card.
        r = krmctl({"config", "send", read, "--port", path("tty")});
        QCOMPARE(r.exitCode, 0);
        previous = read;
    }
}

QTEST_GUILESS_MAIN(tst_ConfigCli)
#include "tst_ConfigCli.moc"
