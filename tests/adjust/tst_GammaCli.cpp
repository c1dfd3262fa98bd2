/*
 * Runs the krmctl program, found through the KRMCTL environment variable, in a temporary root and
 * checks its gamma subcommands from outside. dryRunFrames compares the frames printed under
 * --dry-run, one per line, with frames built in-process by GammaFrames and stamped by BoardStamper
 * with 0, or with one frame written out by hand. hdrPrint and hdrFileThenSend check an HDR table
 * printed as numbers, and one saved and then sent from a file, which is also loaded back with
 * GammaFile. refusals checks the exit code, that stderr holds the expected message and that stdout
 * stays empty.
 */
#include <QtTest>

#include "common/ProgramRun.h"

#include "adjust/GammaFile.h"
#include "adjust/GammaFrames.h"
#include "adjust/GammaLimits.h"
#include "settings/TextFileCheck.h"
#include "engine/BoardStamper.h"
#include "protocol/FrameCodec.h"

// krmctl gamma: the frames of --dry-run, the HDR table on stdout and in a file, refusals.
class tst_GammaCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dryRunFrames_data();
    void dryRunFrames();
    void hdrPrint();
    void hdrFileThenSend();
    void refusals_data();
    void refusals();

private:
    // Every run gets the temporary directory as its isolatedRoot, the same directory that path()
    // names files in.
    ProgramRun krmctl(const QStringList &args);
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Splits stdout into lines and drops empty ones, so a trailing newline adds no element.
    static QStringList lines(const QString &out) { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // As the engine sends them under all boards (the default).
    static QStringList stamped(const QStringList &frames) { return BoardStamper::stamp(frames, 0).frames; }

    QString m_program;
    QTemporaryDir m_dir;
};

void tst_GammaCli::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Without KRMCTL the whole test is skipped, not failed.
    m_program = qEnvironmentVariable("KRMCTL");
    if (m_program.isEmpty())
        QSKIP("KRMCTL is not set (ctest sets it)");
    QVERIFY(m_dir.isValid());
}

ProgramRun tst_GammaCli::krmctl(const QStringList &args)
{
    ProgramRun::Options options;
    options.isolatedRoot = m_dir.path();
    return ProgramRun::run(m_program, args, options);
}

void tst_GammaCli::dryRunFrames_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("frames");

    // gamma fixed --gamma 2.2 corresponds to the curve built with 22, the gamma times ten.
    GammaTable fixed;
    QVERIFY(GammaCurves::fixed(22, GammaCurves::FixedMode::A, &fixed, nullptr));
    // The whole frame of the common 2.2 table: its header, then 0, 64 ("4000"), ... 65472 ("c0ff").
    const QString fixedFrame =
        FrameCodec::withChecksum(QStringLiteral("55aa000c02feff00ffffff0100000000000002") + fixed.text());
    // The header is 38 hex digits and each entry adds four, so entry i starts at 38 + 4 × i; these
    // two checks pin the first two entries and the last one.
    QVERIFY(fixedFrame.mid(38, 8) == QLatin1String("00004000"));
    QVERIFY(fixedFrame.mid(38 + 255 * 4, 4) == QLatin1String("c0ff"));
    // This row's expected frame is spelled out with its header and checksum, instead of being
    // built through GammaFrames and BoardStamper like the other rows.
    QTest::newRow("fixed 2.2 A") << QStringList{"gamma", "fixed", "--gamma", "2.2", "--mode", "A"} << QStringList{fixedFrame};
    // Option values may also follow an equals sign, and the mode letter is accepted in lower case.
    QTest::newRow("fixed 1.8 b")
        << QStringList{"gamma", "fixed", "--gamma=1.8", "--mode=b"}
        << stamped(GammaFrames::fixedList(18, GammaCurves::FixedMode::B, nullptr));

    // The fields follow the option order: curve, Xmin, Xmax, Ymin, Ymax, value and picture
    // quality.
    const CustomGammaParams p{0, 16, 235, 64, 4095, 24, 1};
    QTest::newRow("custom, quality 1")
        << QStringList{"gamma", "custom", "--curve", "0", "--xmin", "16", "--xmax", "235", "--ymin", "64", "--ymax",
                       "4095", "--value", "24", "--picture-quality", "1"}
        << stamped(GammaFrames::customList(p, nullptr));
    // Without --picture-quality the program uses 2, the last field here.
    const CustomGammaParams q{2, 0, 255, 0, 65535, 22, 2};
    QTest::newRow("custom, default quality")
        << QStringList{"gamma", "custom", "--curve", "2", "--xmin", "0", "--xmax", "255", "--ymin", "0", "--ymax",
                       "65535", "--value", "22"}
        << stamped(GammaFrames::customList(q, nullptr));

    GammaTable hlg;
    // With no --bits the HDR table is 10-bit, and the same table goes to red, green and blue.
    QVERIFY(HdrCurves::table(HdrCurves::Standard::Hlg, 2000, 5, GammaTable::Depth::Bits10, &hlg, nullptr));
    QTest::newRow("hdr hlg to the three colours")
        << QStringList{"gamma", "hdr", "hlg", "--peak", "2000", "--surround", "5"}
        << stamped(GammaFrames::colourList(hlg, hlg, hlg));
}

void tst_GammaCli::dryRunFrames()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, frames);
    // args is the fetched copy, so appending --dry-run changes only this run's list.
    const ProgramRun r = krmctl(args << "--dry-run");
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(lines(r.out), frames);
    // A successful run writes nothing to stderr.
    QVERIFY(r.err.isEmpty());
}

void tst_GammaCli::hdrPrint()
{
    // With --print, the 12-bit table is written as one decimal number per line, 4096 lines, with
    // no other non-empty line.
    const ProgramRun r = krmctl({"gamma", "hdr", "pq", "--peak", "1000", "--surround", "5", "--bits", "12", "--print"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    GammaTable pq;
    QVERIFY(HdrCurves::table(HdrCurves::Standard::Pq, 1000, 5, GammaTable::Depth::Bits12, &pq, nullptr));
    QStringList expected;
    for (quint16 v : pq.entries())
        expected << QString::number(v);
    QCOMPARE(lines(r.out), expected);
}

// The HDR table saved, then sent from the file: the table as the common table (no shift at
// Ymax 65535) and the parameters the file carries.
void tst_GammaCli::hdrFileThenSend()
{
    const QString file = path("hlg.gamdat");
    // --out writes the table file, and with it the program prints nothing on stdout.
    ProgramRun r = krmctl({"gamma", "hdr", "hlg", "--peak", "600", "--surround", "10", "--out", file});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    GammaFile::Content content;
    QString error;
    QVERIFY2(GammaFile::load(file, &content, &error), qPrintable(error));
    GammaTable hlg;
    // The loaded table must equal a fresh 10-bit HLG table for peak 600 and surround 10, and the
    // file also keeps the standard and both numbers.
    QVERIFY(HdrCurves::table(HdrCurves::Standard::Hlg, 600, 10, GammaTable::Depth::Bits10, &hlg, nullptr));
    QCOMPARE(content.table, hlg);
    QCOMPARE(content.hdrStandard, HdrCurves::Standard::Hlg);
    QCOMPARE(content.peak, 600.0);
    QCOMPARE(content.surround, 10.0);

    // --dry-run placed before the subcommand works as well as after it.
    r = krmctl({"--dry-run", "gamma", "send", file});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QStringList frames = lines(r.out);
    QCOMPARE(frames, stamped(GammaFrames::customList(content.params, hlg, nullptr)));
    // The length field 0008 is 0x0800, or 2048 bytes, which is 1024 two-byte entries, so the
    // 10-bit table is sent at its own size.
    QCOMPARE(frames.first().left(38), QStringLiteral("55aa000c02feff00ffffff0100000000000008"));
}

void tst_GammaCli::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // A custom command without Xmin and Xmax; each row below adds its own.
    const QStringList custom{"gamma", "custom", "--curve", "0", "--ymin", "0", "--ymax", "1023", "--value", "22"};
    // In these rows, exit 2 comes with option messages (format, choice, missing option, unknown
    // subcommand), and exit 1 comes with messages from GammaLimits, HdrCurves and TextFileCheck.
    QTest::newRow("gamma with two decimals") << QStringList{"gamma", "fixed", "--gamma", "2.25", "--mode", "A"} << 2
                                             << "--gamma expects a decimal";
    // The gamma is checked as the value times ten, so 0 is reported against the range 1 to 255.
    QTest::newRow("gamma 0") << QStringList{"gamma", "fixed", "--gamma", "0", "--mode", "A"} << 1
                             << GammaLimits::outOfRangeText(GammaLimits::gammaValueName(), 0, 1, 255);
    QTest::newRow("mode C") << QStringList{"gamma", "fixed", "--gamma", "2.2", "--mode", "C"} << 2 << "--mode expects A or B";
    // Both values are in range, so only their order fails: 200 before 100.
    QTest::newRow("Xmin >= Xmax") << (custom + QStringList{"--xmin", "200", "--xmax", "100"}) << 1
                                  << GammaLimits::xOrderText(200, 100);
    QTest::newRow("Xmax 300") << (custom + QStringList{"--xmin", "0", "--xmax", "300"}) << 1
                              << GammaLimits::outOfRangeText("Xmax", 300, 0, 255);
    QTest::newRow("no --xmax") << (custom + QStringList{"--xmin", "0"}) << 2 << "custom needs --xmax";
    QTest::newRow("peak 0") << QStringList{"gamma", "hdr", "hlg", "--peak", "0", "--surround", "5"} << 1
                            << HdrCurves::zeroText();
    // An empty --peak gets past option parsing and fails in the HDR check with exit 1.
    QTest::newRow("peak empty") << QStringList{"gamma", "hdr", "pq", "--peak", "", "--surround", "5"} << 1
                                << HdrCurves::emptyText();
    QTest::newRow("bits 8") << QStringList{"gamma", "hdr", "pq", "--peak", "1000", "--surround", "5", "--bits", "8"} << 2
                            << "--bits expects 10 or 12";
    // A file that does not exist is refused by the readability check, which names its full path.
    QTest::newRow("missing file") << QStringList{"gamma", "send", path("none.gamdat")} << 1
                                  << TextFileCheck::unreadableText(path("none.gamdat"));
    QTest::newRow("unknown subcommand") << QStringList{"gamma", "draw"} << 2 << "unknown subcommand 'draw'";
}

void tst_GammaCli::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Refusals also run under --dry-run and must leave stdout empty.
    const ProgramRun r = krmctl(args << "--dry-run");
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

QTEST_GUILESS_MAIN(tst_GammaCli)
#include "tst_GammaCli.moc"
