/*
 * Checks the simulated light meter: its line protocol, fault rules and number formatting, the
 * light it computes from what a simulated chain shows, and its serial wrappers. SimMeter takes raw
 * bytes through feed and returns the writes it would make. Replies flagged endsMeasurement are
 * held back until finishMeasurement is called, here by the drive helper or by the link once the
 * measuring time passes. A meter built over a SimChain reads its light from that chain, so frames
 * written to the chain first decide what light() and MEDR report. The last test runs the simulator
 * as a process and talks to it over pseudo-terminals with QSerialPort.
 */
#include <QtSerialPort>
#include <QtTest>
#include <cmath>

#include "SimChain.h"
#include "SimLink.h"
#include "SimMeter.h"
#include "SimMeterLink.h"
#include "common/KrmsimProcess.h"
#include "protocol/FrameCodec.h"
#include "support/SimTestFrames.h"

namespace {

// Upper bound, in milliseconds, for each wait on a signal or a port.
constexpr int kTimeoutMs = 10000;

// Runs steps through a meter. A command (sent with CR LF) gives the writes that answer it at
// once, joined by "|", the final CR LF left off; "~" lets the measuring time pass and gives the
// end-of-measurement write. Measured values show as "DATA": the protocol, not the light.
QStringList drive(SimMeter &meter, const QStringList &steps)
{
    // A data reply is OK00 and three six-character fields of digits and points, then CR LF; any
    // other write is kept as it is.
    static const QRegularExpression data(QStringLiteral("^OK00,[0-9.]{6},[0-9.]{6},[0-9.]{6}\r\n$"));
    QStringList out;
    // End-of-measurement writes from a MEAS wait here until the next ~ step.
    QList<SimMeter::Reply> pending;
    for (const QString &step : steps) {
        QStringList writes;
        if (step == QLatin1String("~")) {
            // finishMeasurement is called once for each held reply before its bytes are taken, as
            // the measuring time running out would do.
            for (const SimMeter::Reply &r : pending) {
                meter.finishMeasurement();
                writes << QString::fromLatin1(r.bytes);
            }
            pending.clear();
        } else {
            for (const SimMeter::Reply &r : meter.feed(step.toLatin1() + "\r\n")) {
                if (r.endsMeasurement)
                    pending << r;
                else
                    writes << QString::fromLatin1(r.bytes).replace(data, QStringLiteral("OK00,DATA\r\n"));
            }
        }
        // Several writes for one step are joined with |, so a split reply shows where it was cut,
        // e.g. OK0|0; a step with no write gives an empty string.
        QString joined = writes.join(QLatin1Char('|'));
        if (joined.endsWith(QLatin1String("\r\n")))
            joined.chop(2);
        else if (!joined.isEmpty())
            joined += QLatin1String("<no CR LF>");
        out << joined;
    }
    return out;
}

// A write frame to the sending card of a board (receiver 00 00 00).
QByteArray writeFrame(const QString &code, const QByteArray &data, int board = 1)
{
    SimTestFrames::FrameSpec s;
    s.code = code;
    s.board = board;
    s.receiver = QStringLiteral("000000");
    s.data = data;
    return SimTestFrames::bytes(s);
}

// Two bytes, low byte first: 300 gives 2c 01.
QByteArray level(int value)
{
    return QByteArray(1, char(value & 0xff)) + char(value >> 8);
}

// 256 entries from 0 to 65535 in steps of 257, so entry 51 is 13107, one fifth of 65535.
QByteArray linearTable()
{
    QByteArray t;
    for (int i = 0; i < 256; ++i)
        t += level(i * 257);
    return t;
}

struct Values
{
    // -1 remains when parseData refuses a reply, so the range checks that follow fail.
    double x = -1, y = -1, lv = -1;
};

// The three values where a fixed-position reader takes them: characters 5, 12 and 19.
Values parseData(const QByteArray &reply)
{
    Values v;
    // Only a 27-byte reply is read: OK00 and a comma, then three 6-character fields with commas at
    // 11 and 18, then CR LF (5 + 6 + 1 + 6 + 1 + 6 + 2).
    if (reply.size() != 27 || !reply.startsWith("OK00,") || reply.at(11) != ',' || reply.at(18) != ',' || !reply.endsWith("\r\n"))
        return v;
    v.x = reply.mid(5, 6).toDouble();
    v.y = reply.mid(12, 6).toDouble();
    v.lv = reply.mid(19, 6).toDouble();
    return v;
}

} // namespace

class tst_SimMeter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void protocol_data();
    void protocol();
    void badFaultRulesAreRefused();
    void commandsInAnySplit();
    void sixCharacters_data();
    void sixCharacters();
    void lightFollowsTheWall_data();
    void lightFollowsTheWall();
    void noiseIsSmallAndSeeded();
    void linkMeasuresWhatTheControllerShows();
    void linkSplitCloseAndOpenFailures();
    void krmsimMeterPty();
};

void tst_SimMeter::protocol_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("replies");
    const QString rmts = QStringLiteral("RMTS,1"), spms = QStringLiteral("SPMS,1,0"), meas = QStringLiteral("MEAS,1"),
                  medr = QStringLiteral("MEDR,2,0,2");
    const QString ok = QStringLiteral("OK00"), er = QStringLiteral("ER00"), started = QStringLiteral("OK00,001"),
                  data = QStringLiteral("OK00,DATA");

    // MEAS answers OK00,001 at once and OK00 only when the time has passed, which the ~ step
    // stands for.
    QTest::newRow("the loop's sequence") << QStringList() << QStringList{rmts, spms, meas, "~", medr, medr, meas, "~", medr}
                                         << QStringList{ok, ok, started, ok, data, data, started, ok, data};
    QTest::newRow("set-up before remote mode") << QStringList() << QStringList{spms, rmts, spms} << QStringList{er, ok, ok};
    QTest::newRow("measure before set-up") << QStringList() << QStringList{meas, rmts, meas, medr} << QStringList{er, ok, er, er};
    QTest::newRow("read before any measurement") << QStringList() << QStringList{rmts, spms, medr} << QStringList{ok, ok, er};
    QTest::newRow("measure and read while measuring")
        << QStringList() << QStringList{rmts, spms, meas, meas, medr, "~", medr} << QStringList{ok, ok, started, er, er, ok, data};
    QTest::newRow("remote mode again keeps the set-up") << QStringList() << QStringList{rmts, spms, rmts, meas}
                                                        << QStringList{ok, ok, ok, started};
    // Commands must match exactly: a wrong argument, lower case, a missing argument or an empty
    // line each give ER00.
    QTest::newRow("unknown, misspelt and empty lines")
        << QStringList() << QStringList{"RMTS,0", "rmts,1", "MEAS", "", "SPMS,1", "MEDR,2,0,1", "HELLO"}
        << QStringList{er, er, er, er, er, er, er};

    // Fault rules are added before the first step; after a refused SPMS the set-up never happened,
    // so MEAS fails too.
    QTest::newRow("refuse=SPMS") << QStringList{"refuse=SPMS"} << QStringList{rmts, spms, meas} << QStringList{ok, er, er};
    // Rule names match in any case; the refused MEAS leaves nothing to end, so ~ writes nothing.
    QTest::newRow("refuse=meas, any case") << QStringList{"refuse=meas"} << QStringList{rmts, spms, meas, "~", medr}
                                           << QStringList{ok, ok, er, "", er};
    QTest::newRow("mute=MEDR") << QStringList{"mute=MEDR"} << QStringList{rmts, spms, meas, "~", medr, meas}
                               << QStringList{ok, ok, started, ok, "", started};
    // Only the first two commands are answered; the muted MEAS also gives no end at ~.
    QTest::newRow("mute-after=2") << QStringList{"mute-after=2"} << QStringList{rmts, spms, meas, "~", rmts}
                                  << QStringList{ok, ok, "", "", ""};
    // MEAS is the third command, so it and its end are answered, and MEDR, the fourth, is silent.
    QTest::newRow("mute-after=3: the answered measurement still ends")
        << QStringList{"mute-after=3"} << QStringList{rmts, spms, meas, "~", medr} << QStringList{ok, ok, started, ok, ""};
    // split cuts the named command's reply into two writes; other commands are unaffected.
    QTest::newRow("split=RMTS") << QStringList{"split=RMTS"} << QStringList{rmts, "HELLO"} << QStringList{"OK0|0", er};
    // Only the immediate MEAS reply is cut; the end OK00 comes whole.
    QTest::newRow("split=MEAS splits the start only") << QStringList{"split=MEAS"} << QStringList{rmts, spms, meas, "~"}
                                                      << QStringList{ok, ok, "OK00,|001", ok};
    QTest::newRow("split=MEDR with refuse=MEDR") << QStringList{"split=MEDR", "refuse=MEDR"} << QStringList{medr}
                                                 << QStringList{"ER0|0"};
    // slow sets the measuring time in ms, and MEAS reports it rounded up to whole seconds: 0 gives
    // 000, 1 gives 001, 1001 gives 002 and 999000 gives 999.
    QTest::newRow("slow=0") << QStringList{"slow=0"} << QStringList{rmts, spms, meas} << QStringList{ok, ok, "OK00,000"};
    QTest::newRow("slow=1") << QStringList{"slow=1"} << QStringList{rmts, spms, meas} << QStringList{ok, ok, "OK00,001"};
    QTest::newRow("slow=1001") << QStringList{"slow=1001"} << QStringList{rmts, spms, meas} << QStringList{ok, ok, "OK00,002"};
    QTest::newRow("slow=999000") << QStringList{"slow=999000"} << QStringList{rmts, spms, meas} << QStringList{ok, ok, "OK00,999"};
}

void tst_SimMeter::protocol()
{
    QFETCH(QStringList, faults);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, replies);
    SimMeter meter(nullptr, SimMeter::Config());
    for (const QString &rule : faults) {
        QString error;
        // Each row's rules must be accepted; the error text is printed when one is not.
        QVERIFY2(meter.addFault(rule, &error), qPrintable(error));
    }
    QCOMPARE(drive(meter, steps), replies);
}

void tst_SimMeter::badFaultRulesAreRefused()
{
    SimMeter meter(nullptr, SimMeter::Config());
    QString error;
    // A good rule first, so there is a state for the refused rules to leave unchanged.
    QVERIFY(meter.addFault(QStringLiteral("slow=2000"), &error));
    for (const char *rule : {"refuse=FOO", "mute", "mute-after=-1", "mute-after=x", "slow=1000000", "explode=MEAS", "split="}) {
        error.clear();
        QVERIFY2(!meter.addFault(QLatin1String(rule), &error), rule);
        QVERIFY2(error.contains(QLatin1String(rule)), qPrintable(error));
        // checkFault must refuse the same rule without a meter.
        QVERIFY(!SimMeter::checkFault(QLatin1String(rule), &error));
    }
    // The refused rules changed nothing.
    QCOMPARE(meter.measureMs(), 2000);
    // measureMs is still 2000 from slow=2000, so MEAS reports 002.
    QCOMPARE(drive(meter, {"RMTS,1", "SPMS,1,0", "MEAS,1"}), (QStringList{"OK00", "OK00", "OK00,002"}));
}

void tst_SimMeter::commandsInAnySplit()
{
    // Four commands; the last is a MEAS sent while measuring, so it gets ER00.
    const QByteArray line = "RMTS,1\r\nSPMS,1,0\r\nMEAS,1\r\nMEAS,1\r\n";
    const QByteArray expected = "OK00\r\nOK00\r\nOK00,001\r\nER00\r\n";
    QRandomGenerator random(7);
    for (int run = 0; run < 20; ++run) {
        SimMeter meter(nullptr, SimMeter::Config());
        QByteArray replies;
        int writes = 0;
        for (int pos = 0; pos < line.size();) {
            // Run 0 feeds one byte at a time; the other runs feed 1 to 8 bytes drawn from seed 7.
            const int n = run == 0 ? 1 : 1 + int(random.bounded(8));
            for (const SimMeter::Reply &r : meter.feed(line.mid(pos, n))) {
                if (!r.endsMeasurement) {
                    replies += r.bytes;
                    ++writes;
                }
            }
            pos += n;
        }
        QCOMPARE(replies, expected);
        QCOMPARE(writes, 4); // one write per reply, whatever the split
    }
}

void tst_SimMeter::sixCharacters_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // sixChars always gives six characters: negatives and NaN give 0.0000, decimals shrink as the
    // integer part grows, and anything over 999999 is clamped.
    QTest::newRow("0") << 0.0 << "0.0000";
    QTest::newRow("negative noise") << -0.0004 << "0.0000";
    QTest::newRow("NaN") << std::nan("") << "0.0000";
    QTest::newRow("x") << 0.3127 << "0.3127";
    QTest::newRow("0.01234") << 0.01234 << "0.0123";
    QTest::newRow("1.23456") << 1.23456 << "1.2346";
    // 9.99996 rounds to 10.0000, which has seven characters, so it is written with three decimals.
    QTest::newRow("rounds up into two digits") << 9.99996 << "10.000";
    QTest::newRow("12.3456") << 12.3456 << "12.346";
    QTest::newRow("123.4567") << 123.4567 << "123.46";
    QTest::newRow("1234.56") << 1234.56 << "1234.6";
    // 12345.6 rounds to 12346 and is padded with a zero to six characters.
    QTest::newRow("five integer digits") << 12345.6 << "012346";
    QTest::newRow("rounds up into six digits") << 99999.96 << "100000";
    QTest::newRow("123456.4") << 123456.4 << "123456";
    QTest::newRow("clamped") << 5e6 << "999999";
}

void tst_SimMeter::sixCharacters()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(SimMeter::sixChars(value), text);
}

void tst_SimMeter::lightFollowsTheWall_data()
{
    QTest::addColumn<QList<QByteArray>>("frames"); // written to the chain in this order
    QTest::addColumn<double>("lv");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // White at level 255 gives the peak of 800; the colour weights 0.2126, 0.7152 and 0.0722 sum
    // to 1.
    const double peak = 800.0;
    const QString white = QStringLiteral("1103"), red = QStringLiteral("0e03"), green = QStringLiteral("0f03"),
                  blue = QStringLiteral("1003");

    QTest::newRow("nothing shown yet: black") << QList<QByteArray>() << 0.0 << 0.3127 << 0.3290;
    QTest::newRow("white at the top level") << QList<QByteArray>{writeFrame(white, level(255))} << peak << 0.3127 << 0.3290;
    QTest::newRow("white at level 0") << QList<QByteArray>{writeFrame(white, level(0))} << 0.0 << 0.3127 << 0.3290;
    // The default table is a 2.2 power curve.
    QTest::newRow("white at level 128, default gamma")
        << QList<QByteArray>{writeFrame(white, level(128))} << peak * std::pow(128 / 255.0, 2.2) << 0.3127 << 0.3290;
    QTest::newRow("red") << QList<QByteArray>{writeFrame(red, level(255))} << peak * 0.2126 << 0.64 << 0.33;
    // Brightness 128 scales by 128/255: 800 * 0.502 * 0.7152 is about 287.2.
    QTest::newRow("green at brightness 128")
        << QList<QByteArray>{writeFrame(QStringLiteral("0002"), QByteArray(1, char(128))), writeFrame(green, level(255))}
        << peak * 128 / 255 * 0.7152 << 0.30 << 0.60;
    QTest::newRow("blue at channel brightness 100")
        << QList<QByteArray>{writeFrame(QStringLiteral("1002"), QByteArray(1, char(100))), writeFrame(blue, level(255))}
        << peak * 100 / 255 * 0.0722 << 0.15 << 0.06;
    // With green and blue channel brightness at 0, the mean over the three channels leaves a third
    // of the peak.
    QTest::newRow("white takes the mean of the channels")
        << QList<QByteArray>{writeFrame(QStringLiteral("0f02"), QByteArray(1, 0)), writeFrame(QStringLiteral("1002"), QByteArray(1, 0)),
                             writeFrame(white, level(255))}
        << peak / 3 << 0.3127 << 0.3290;
    QTest::newRow("a written gamma table") << QList<QByteArray>{writeFrame(QStringLiteral("0c02"), linearTable()), writeFrame(white, level(51))}
                                           << peak * 0.2 << 0.3127 << 0.3290;
    // Level 1000 lies past the 256-entry table, so its last entry gives the peak.
    QTest::newRow("a level beyond the table takes its last entry")
        << QList<QByteArray>{writeFrame(white, level(1000))} << peak << 0.3127 << 0.3290;
    QTest::newRow("the colour written last") << QList<QByteArray>{writeFrame(red, level(255)), writeFrame(blue, level(255))}
                                             << peak * 0.0722 << 0.15 << 0.06;
    // The chain has two boards; a frame to board 2 leaves board 1 black, and only board 1 is
    // measured.
    QTest::newRow("another board's wall is not measured")
        << QList<QByteArray>{writeFrame(white, level(255), 2)} << 0.0 << 0.3127 << 0.3290;
}

void tst_SimMeter::lightFollowsTheWall()
{
    QFETCH(QList<QByteArray>, frames);
    QFETCH(double, lv);
    QFETCH(double, x);
    QFETCH(double, y);
    SimChain::Config chainConfig;
    chainConfig.boards = 2;
    SimChain chain(chainConfig);
    for (const QByteArray &frame : frames)
        QCOMPARE(chain.handle(frame, 0).reply.at(2), '\0'); // status 00: taken
    SimMeter meter(&chain, SimMeter::Config());
    const SimMeter::Reading r = meter.light();
    // Relative tolerance of 0.1%, plus 1e-9 so rows expecting 0 pass with an exact zero.
    QVERIFY2(std::abs(r.lv - lv) <= lv * 0.001 + 1e-9, qPrintable(QStringLiteral("Lv %1, expected %2").arg(r.lv).arg(lv)));
    QCOMPARE(r.x, x);
    QCOMPARE(r.y, y);
}

void tst_SimMeter::noiseIsSmallAndSeeded()
{
    SimChain chain{SimChain::Config()};
    // Green at level 200 gives a nonzero Lv for the noise to vary.
    chain.handle(writeFrame(QStringLiteral("0f03"), level(200)), 0);
    // Each call builds a new meter with the given seed on the same chain and takes 30 readings.
    auto measure = [&chain](quint32 seed) {
        SimMeter::Config c;
        c.seed = seed;
        SimMeter meter(&chain, c);
        meter.feed("RMTS,1\r\nSPMS,1,0\r\n");
        QList<QByteArray> out;
        for (int i = 0; i < 30; ++i) {
            meter.feed("MEAS,1\r\n");
            meter.finishMeasurement();
            out << meter.feed("MEDR,2,0,2\r\n").first().bytes;
        }
        return out;
    };
    const QList<QByteArray> first = measure(5);
    QCOMPARE(measure(5), first);
    QVERIFY(measure(6) != first);
    // light() of a default-config meter gives the reference for the bounds below.
    const SimMeter::Reading exact = SimMeter(&chain, SimMeter::Config()).light();
    QSet<QByteArray> distinct;
    for (const QByteArray &reply : first) {
        const Values v = parseData(reply);
        QVERIFY2(v.lv >= 0, reply.constData());
        QVERIFY2(std::abs(v.lv - exact.lv) <= exact.lv * 0.002 + 0.006, reply.constData()); // noise + rounding to 3 decimals
        QVERIFY2(std::abs(v.x - exact.x) <= 0.00055 && std::abs(v.y - exact.y) <= 0.00055, reply.constData());
        distinct << reply;
    }
    // More than 20 distinct replies out of 30 shows the noise really varies.
    QVERIFY(distinct.size() > 20);
}

void tst_SimMeter::linkMeasuresWhatTheControllerShows()
{
    SimLink controller;
    SimMeterLink meter(controller.chain());
    // Scale 0.01 makes the one-second measurement take about 10 ms.
    meter.setTimeScale(0.01);
    QVERIFY(controller.open(QStringLiteral("sim")));
    QVERIFY(meter.open(QStringLiteral("COM7")));
    QSignalSpy fromController(&controller, &ControllerLink::bytesReceived);
    QSignalSpy fromMeter(&meter, &ControllerLink::bytesReceived);
    // ask passes only if no reply comes during the write itself, one comes within the timeout, a
    // second wait is made when too few have come, and the final count is exactly replies.
    auto ask = [&](const QByteArray &command, int replies) {
        fromMeter.clear();
        meter.write(command);
        const int atOnce = fromMeter.count();
        return atOnce == 0 && fromMeter.wait(kTimeoutMs) && (fromMeter.count() >= replies || fromMeter.wait(kTimeoutMs))
            && fromMeter.count() == replies;
    };
    QVERIFY(ask("RMTS,1\r\n", 1));
    QCOMPARE(fromMeter.first().first().toByteArray(), QByteArray("OK00\r\n"));
    QVERIFY(ask("SPMS,1,0\r\n", 1));

    double previous = 1e9;
    // Red at 255, 128 and 0 must keep x near 0.64 and give strictly falling Lv: about 170.08 at
    // 255 and 0 at 0.
    for (int gray : {255, 128, 0}) {
        // The loop's step frame, exactly as the program builds it, through the controller link.
        const QString step = QStringLiteral("55aa00") + "0e03" + "fe0100" + "00" + "0000" + "0100" + "bb000000" + "0200"
            + FrameCodec::bytesToText(level(gray));
        fromController.clear();
        controller.write(FrameCodec::textToBytes(FrameCodec::withChecksum(step)));
        QVERIFY(fromController.wait(kTimeoutMs));
        QVERIFY(ask("MEAS,1\r\n", 2)); // the start, then after the (scaled) second the end
        QCOMPARE(fromMeter.at(0).first().toByteArray(), QByteArray("OK00,001\r\n"));
        QCOMPARE(fromMeter.at(1).first().toByteArray(), QByteArray("OK00\r\n"));
        QVERIFY(ask("MEDR,2,0,2\r\n", 1));
        const Values v = parseData(fromMeter.first().first().toByteArray());
        QVERIFY2(std::abs(v.x - 0.64) <= 0.0006, qPrintable(QString::number(v.x)));
        QVERIFY2(v.lv < previous, qPrintable(QString::number(v.lv)));
        if (gray == 255)
            QVERIFY2(std::abs(v.lv - 800 * 0.2126) < 0.4, qPrintable(QString::number(v.lv)));
        if (gray == 0)
            QCOMPARE(v.lv, 0.0);
        previous = v.lv;
    }
}

void tst_SimMeter::linkSplitCloseAndOpenFailures()
{
    SimChain chain{SimChain::Config()};
    SimMeterLink meter(chain);
    meter.setTimeScale(0.01);
    // COM3 fails as busy and COM4 fails otherwise; lastOpenBusy tells the two apart.
    meter.failOpen(QStringLiteral("COM3"), true);
    meter.failOpen(QStringLiteral("COM4"), false);
    QVERIFY(!meter.open(QStringLiteral("COM3")));
    QVERIFY(meter.lastOpenBusy());
    QVERIFY(meter.errorString().contains(QLatin1String("COM3")));
    QVERIFY(!meter.open(QStringLiteral("COM4")));
    QVERIFY(!meter.lastOpenBusy());
    QVERIFY(!meter.isOpen());
    // A failed open leaves the link closed, so writes are refused.
    QVERIFY(!meter.write("RMTS,1\r\n"));

    QString error;
    QVERIFY(meter.addFault(QStringLiteral("split=SPMS"), &error));
    // SPMZ is not a command, so the rule is refused.
    QVERIFY(!meter.addFault(QStringLiteral("split=SPMZ"), &error));
    QVERIFY(meter.open(QStringLiteral("COM5")));
    QSignalSpy replies(&meter, &ControllerLink::bytesReceived);
    meter.write("RMTS,1\r\nSPMS,1,0\r\n");
    // RMTS answers in one write and the split SPMS reply in two, three writes in all.
    QTRY_COMPARE(replies.count(), 3);
    QCOMPARE(replies.at(1).first().toByteArray() + replies.at(2).first().toByteArray(), QByteArray("OK00\r\n"));

    // Closed while measuring: nothing arrives, but the measurement still ends, so after the
    // port is opened again its values can be read.
    replies.clear();
    meter.write("MEAS,1\r\n");
    meter.close();
    QTRY_VERIFY(!meter.meter().isMeasuring());
    QVERIFY(meter.open(QStringLiteral("COM5")));
    meter.write("MEDR,2,0,2\r\n");
    QTRY_COMPARE(replies.count(), 1);
    QCOMPARE(parseData(replies.first().first().toByteArray()).lv, 0.0); // data, not ER00
}

void tst_SimMeter::krmsimMeterPty()
{
    // Needs the simulator program; it is started with a meter pty, a 200 ms measuring time,
    // split=MEDR and a log file.
    if (KrmsimProcess::simProgram().isEmpty())
        QSKIP("KRMSIM is not set (run through ctest)");
    KrmsimProcess sim;
    const QString controllerPath = sim.path(QStringLiteral("ttyKRM"));
    const QString meterPath = sim.path(QStringLiteral("ttyMeter"));
    const QString log = sim.path(QStringLiteral("sim.log"));
    QVERIFY2(sim.start({QStringLiteral("--meter-pty"), meterPath, QStringLiteral("--meter-time-ms"), QStringLiteral("200"),
                        QStringLiteral("--meter-fault"), QStringLiteral("split=MEDR"), QStringLiteral("--log"), log},
                       QStringLiteral("ttyKRM")),
             qPrintable(sim.errorString()));
    QVERIFY(QFileInfo(meterPath).isSymLink());

    QSerialPort controller(controllerPath);
    QVERIFY2(controller.open(QIODevice::ReadWrite), qPrintable(controller.errorString()));
    QByteArray fromController;
    connect(&controller, &QSerialPort::readyRead, this, [&] { fromController += controller.readAll(); });
    controller.write(writeFrame(QStringLiteral("0e03"), level(255)));
    // Bytes coming back show the chain has taken the red write before the meter measures it.
    QTRY_VERIFY_WITH_TIMEOUT(fromController.size() >= 22, kTimeoutMs);

    QSerialPort port(meterPath);
    port.setBaudRate(9600);
    QVERIFY2(port.open(QIODevice::ReadWrite), qPrintable(port.errorString()));
    QByteArray fromMeter;
    connect(&port, &QSerialPort::readyRead, this, [&] { fromMeter += port.readAll(); });
// Counts CR LF pairs rather than writes, so a reply split over several writes still counts as one
// line.
#define METER_EXCHANGE(command, lines)                                                 \
    do {                                                                               \
        fromMeter.clear();                                                             \
        port.write(command);                                                           \
        QTRY_COMPARE_WITH_TIMEOUT(int(fromMeter.count("\r\n")), lines, kTimeoutMs);    \
    } while (0)
    METER_EXCHANGE("RMTS,1\r\n", 1);
    QCOMPARE(fromMeter, QByteArray("OK00\r\n"));
    METER_EXCHANGE("SPMS,1,0\r\n", 1);
    QCOMPARE(fromMeter, QByteArray("OK00\r\n"));
    METER_EXCHANGE("MEAS,1\r\n", 2);
    QCOMPARE(fromMeter, QByteArray("OK00,001\r\nOK00\r\n"));
    METER_EXCHANGE("MEDR,2,0,2\r\n", 1); // in two writes (split=MEDR), read as one line
#undef METER_EXCHANGE
    const Values v = parseData(fromMeter);
    // Red at 255 must read about 800 * 0.2126 = 170.08 with x near 0.64.
    QVERIFY2(std::abs(v.lv - 800 * 0.2126) < 0.4 && std::abs(v.x - 0.64) <= 0.0006, fromMeter.constData());

    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QByteArray text = logFile.readAll();
    // The log shows CR LF as escaped text and ends each entry with a real newline.
    QVERIFY(text.contains(" METER IN  MEAS,1\\r\\n\n"));
    QVERIFY(text.contains(" METER OUT OK00,001\\r\\n\n"));
    QVERIFY(text.contains("meter: split=MEDR"));

    port.close();
    controller.close();
    sim.process().terminate();
    QVERIFY(sim.process().waitForFinished(kTimeoutMs));
    QCOMPARE(sim.process().exitCode(), 0);
    // After a clean exit both pty symlinks must be gone.
    QVERIFY(!QFileInfo(meterPath).isSymLink());
    QVERIFY(!QFileInfo(controllerPath).isSymLink());
}

QTEST_GUILESS_MAIN(tst_SimMeter)
#include "tst_SimMeter.moc"
