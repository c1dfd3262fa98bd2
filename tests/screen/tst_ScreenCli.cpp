/*
 * Runs krmctl's screen subcommands as child programs against one krmsim, started once for the
 * whole test with four HDMI boards. Dry runs print one frame per line. These lines are compared
 * with fixed frames, or with frames that ScreenFrames builds in-process from the same layout and
 * stamped checksums. Refused command lines are checked for exit code, a key part of stderr and an
 * empty stdout. A real send and read back go through the simulator's serial port. Pictures are
 * compared with WallPicture and WallSvg built from the same file. Every file lives in the
 * simulator's folder.
 */
#include <QtTest>

#include "common/KrmsimProcess.h"

#include "protocol/FrameCodec.h"
#include "screen/ConnectionFile.h"
#include "screen/ScreenFrames.h"
#include "screen/WallPicture.h"
#include "screen/WallSvg.h"

// krmctl screen: the frames of --dry-run, refusals, send then read back against krmsim
// (four HDMI cards: boards 1..4 of the chain), and the wiring picture.
class tst_ScreenCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dryRunFrames_data();
    void dryRunFrames();
    void fileWithPortLists();
    void refusals_data();
    void refusals();
    void sendThenReadBack();
    void picture();

private:
    // Each call runs krmctl once and returns its exit code, stdout and stderr.
    ProgramRun krmctl(const QStringList &args);
    QString path(const QString &name) const { return m_sim.path(name); }
    // A 3 x 2 grid of 128 x 64 cards starting at 1920 / 0.
    static StandardScreen grid();
    // Drops empty lines, so a trailing newline adds no empty frame.
    static QStringList lines(const QString &out) { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // Under all boards (the default) the engine leaves these frames' board bytes as built.
    static QStringList stamped(QStringList frames);

    // Started once in initTestCase; every test talks to the same simulator and uses its folder.
    KrmsimProcess m_sim;
};

StandardScreen tst_ScreenCli::grid()
{
    StandardScreen s;
    s.startX = 1920;
    s.columns = 3;
    s.rows = 2;
    s.cardWidth = 128;
    s.cardHeight = 64;
    return s;
}

QStringList tst_ScreenCli::stamped(QStringList frames)
{
    for (QString &f : frames)
        f = FrameCodec::withChecksum(f);
    return frames;
}

void tst_ScreenCli::initTestCase()
{
    // Test mode keeps QStandardPaths away from the user's real locations during the run.
    QStandardPaths::setTestModeEnabled(true);
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMCTL or KRMSIM is not set (ctest sets them)");
    QVERIFY(!m_sim.folder().isEmpty());
    // Four boards, which is the count sendThenReadBack finds when it reads without --cards.
    QVERIFY2(m_sim.start({"--boards", "4", "--product", "hdmi"}), qPrintable(m_sim.errorString()));
}

ProgramRun tst_ScreenCli::krmctl(const QStringList &args)
{
    return m_sim.krmctl(args);
}

void tst_ScreenCli::dryRunFrames_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("frames");

    const QString file = path("two.ini");
    StandardScreen s = grid();
    // The screen has no cells, so the two cells exist only in the common keys, and send must take
    // them from CoordXList and CoordYList.
    QVERIFY(ConnectionFile::save(s, {QPoint(1, 0), QPoint(0, 0)}, file, nullptr));

    // Start X 1920 travels as "8007", the next card's 2048 as "0008".
    QTest::newRow("simple 2 x 1, pattern 0")
        << QStringList{"screen", "simple", "--columns", "2", "--rows", "1", "--card-width", "128", "--card-height",
                       "64", "--pattern", "0", "--x", "1920"}
        << QStringList{"55aa001d01feff01010000010000000000040080070008065800",
                       "55aa001e01feff01010000010000000000040000000000785700",
                       "55aa001f01feff01010000010000000000040080008000795800",
                       "55aa002001feff01010000010000000000040040004000fa5700"};
    // The file's cells in file order on port 3: 2048 first, then 1920.
    QTest::newRow("send a common-keys file on BNC port 3")
        << QStringList{"screen", "send", file, "--output", "bnc", "--port", "3"}
        << QStringList{"55aa001d01feff03010000010000000000040000088007085800",
                       "55aa001e01feff030100000100000000000400000000007a5700",
                       "55aa001f01feff030100000100000000000400800080007b5800",
                       "55aa002001feff03010000010000000000040040004000fc5700"};
    // Screen-wide reads go to board 1; each card's reads to its own number.
    QTest::newRow("read one card")
        << QStringList{"screen", "read", "--out", path("never.ini"), "--cards", "1"}
        << QStringList{"55aa001701fe010001000000000000000002006f5600", "55aa001801fe01000100000000000000000200705600",
                       "55aa002801fe01000100000000000000000200805600", "55aa002701fe010001000000000000000002007f5600",
                       "55aa002201fe01000100000000000000000100795600", "55aa002301fe010001000000000000000001007a5600",
                       "55aa002401fe010001000000000000000001007b5600", "55aa003801fe01000100000000000000000200905600",
                       "55aa003901fe01000100000000000000000200915600", "55aa003201fe010001000000000000000002008a5600",
                       "55aa003301fe010001000000000000000002008b5600"};

    // Blocks in any order on the command line: port 1's 2 x 1 on top, port 2's 1 x 1 below it.
    StandardScreen blocks = grid();
    // No --x is given on that command line, so the expected layout starts at 0.
    blocks.startX = 0;
    blocks.cells[1] = {QPoint(0, 0), QPoint(1, 0)};
    blocks.cells[2] = {QPoint(0, 1)};
    QTest::newRow("simple with blocks")
        << QStringList{"screen", "simple", "--columns", "2", "--rows", "2", "--card-width", "128", "--card-height",
                       "64", "--pattern", "0", "--block", "2:1:1", "--block=1:2:1"}
        << stamped(ScreenFrames::bnc(blocks.layout(false), nullptr));
}

void tst_ScreenCli::dryRunFrames()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, frames);
    // --dry-run keeps every case off the serial port. Success means exit 0, the frames alone on
    // stdout and nothing on stderr.
    const ProgramRun r = krmctl(args << "--dry-run");
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(lines(r.out), frames);
    QVERIFY(r.err.isEmpty());
}

// A file with our per-port keys: bnc without --port sends every port that has cells, with
// --port only that one; hdmi sends the cells that are on no BNC port.
void tst_ScreenCli::fileWithPortLists()
{
    StandardScreen s = grid();
    // HDMI holds 2.1, numbered from 5. Port 1 holds two cells and port 3 holds one; ports 2 and 4
    // stay empty.
    s.cells[0] = {QPoint(2, 1)};
    s.cells[1] = {QPoint(1, 0), QPoint(0, 0)};
    s.cells[3] = {QPoint(0, 1)};
    s.startNumbers[0] = 5;
    const QString file = path("ports.ini");
    // The page's click order over all outputs.
    QVERIFY(ConnectionFile::save(s, {QPoint(1, 0), QPoint(2, 1), QPoint(0, 1), QPoint(0, 0)}, file, nullptr));

    ProgramRun r = krmctl({"screen", "send", file, "--output", "bnc", "--dry-run"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(lines(r.out), stamped(ScreenFrames::bnc(s.layout(false), nullptr)));

    StandardScreen port3 = s;
    // With --port 3 only port 3 is sent, so the expectation is the same screen with port 1
    // emptied.
    port3.cells[1].clear();
    r = krmctl({"screen", "send", file, "--output", "bnc", "--port", "3", "--dry-run"});
    QCOMPARE(lines(r.out), stamped(ScreenFrames::bnc(port3.layout(false), nullptr)));

    r = krmctl({"screen", "send", file, "--output", "bnc", "--port", "2", "--dry-run"});
    // Port 2 has no cells, so the send fails with exit 1 and prints no frames.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("no cells on BNC port 2"), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());

    r = krmctl({"screen", "send", file, "--output", "hdmi", "--dry-run"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(lines(r.out), stamped(ScreenFrames::hdmi(s.layout(true), nullptr)));
    QCOMPARE(lines(r.out).at(7).mid(FrameCodec::kBoardPos, 2), QStringLiteral("05")); // its start number
}

void tst_ScreenCli::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");

    const QString bad = path("bad.ini");
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Width 0 is bad.ini's only fault. Rows whose arguments are refused report the argument fault
    // instead of RecCardWidth.
    f.write("[StdScreen]\nCoordX=0\nCoordY=0\nRecCardColumns=2\nRecCardRows=1\nHideLine=false\nRecCardWidth=0\n"
            "RecCardHeight=64\nCoordXList=0\nCoordYList=0\n");
    f.close();
    const QStringList simple{"screen", "simple", "--columns", "2", "--rows", "1", "--card-width", "128",
                             "--card-height", "64"};

    QTest::newRow("unknown subcommand") << QStringList{"screen", "wall"} << 2 << "unknown subcommand 'wall'";
    QTest::newRow("send without --output") << QStringList{"screen", "send", bad} << 2 << "--output hdmi";
    QTest::newRow("port 5") << QStringList{"screen", "send", bad, "--output", "bnc", "--port", "5"} << 2
                            << "BNC port 1..4, not '5'";
    QTest::newRow("port with hdmi") << QStringList{"screen", "send", bad, "--output", "hdmi", "--port", "1"} << 2
                                    << "goes with --output bnc";
    QTest::newRow("width 0 in the file") << QStringList{"screen", "send", bad, "--output", "hdmi"} << 1
                                         << "RecCardWidth";
    QTest::newRow("missing file") << QStringList{"screen", "send", path("none.ini"), "--output", "hdmi"} << 1
                                  << "none.ini";
    QTest::newRow("simple without pattern") << simple << 2 << "needs --pattern";
    // Pattern 8 is refused with exit 1, and the value is named.
    QTest::newRow("pattern 8") << (QStringList(simple) << "--pattern" << "8") << 1 << "8";
    QTest::newRow("not a number") << (QStringList(simple) << "--pattern" << "0" << "--x" << "1e3") << 2
                                  << "--x expects a whole number, not '1e3'";
    // 65500 + 128 would wrap to 92 in a plain 16-bit conversion.
    QTest::newRow("second card beyond 65535") << (QStringList(simple) << "--pattern" << "0" << "--x" << "65500") << 1
                                              << "65628";
    // 256 columns, even of 1 x 1 cards, is refused with exit 1, naming 256.
    QTest::newRow("256 columns") << QStringList{"screen", "simple", "--columns", "256", "--rows", "1", "--card-width",
                                                "1", "--card-height", "1", "--pattern", "0"}
                                 << 1 << "256";
    QTest::newRow("block port 5") << (QStringList(simple) << "--pattern" << "0" << "--block" << "5:1:1") << 1 << "5";
    QTest::newRow("block twice") << (QStringList(simple) << "--pattern" << "0" << "--block" << "1:1:1" << "--block"
                                                         << "1:2:1")
                                 << 2 << "port 1 given twice";
    QTest::newRow("block not three numbers") << (QStringList(simple) << "--pattern" << "0" << "--block" << "1:1")
                                             << 2 << "PORT:COLUMNS:ROWS";
    // A read of 255 cards is refused with exit 1, naming 255.
    QTest::newRow("read 255 cards") << QStringList{"screen", "read", "--out", path("r.ini"), "--cards", "255"} << 1
                                    << "255";
    QTest::newRow("picture without --out") << QStringList{"screen", "picture", bad} << 2 << "--out FILE.png";
    QTest::newRow("picture --output vga") << QStringList{"screen", "picture", bad, "--out", path("w.png"), "--output", "vga"}
                                          << 2 << "--output hdmi or --output bnc";
    QTest::newRow("picture width 0 in the file") << QStringList{"screen", "picture", bad, "--out", path("w.png")} << 1
                                                 << "RecCardWidth";
    // A dry-run read counts no boards, so without --cards it is refused with exit 2.
    QTest::newRow("read dry run counts nothing") << QStringList{"screen", "read", "--out", path("r.ini")} << 2
                                                 << "--cards N";
}

void tst_ScreenCli::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    // Every refusal runs with --dry-run added and must print nothing on stdout.
    const ProgramRun r = krmctl(args << "--dry-run");
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
}

void tst_ScreenCli::sendThenReadBack()
{
    StandardScreen s = grid();
    s.hideLine = true;
    // Four cells, one per simulated board, in an order that is not row order.
    const QVector<QPoint> cells{QPoint(2, 1), QPoint(0, 0), QPoint(1, 1), QPoint(2, 0)};
    const QString sent = path("sent.ini");
    QVERIFY(ConnectionFile::save(s, cells, sent, nullptr));
    // The serial port before the command name: after it, --port is the BNC port.
    ProgramRun r = krmctl({"--port", path("tty"), "screen", "send", sent, "--output", "hdmi"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    // The card count from counting the boards.
    const QString read = path("read.ini");
    // No --cards is given; stdout must be just the path of the file written.
    r = krmctl({"--port", path("tty"), "screen", "read", "--out", read});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(lines(r.out), QStringList{read});
    ConnectionFile::Content got;
    QString error;
    QVERIFY2(ConnectionFile::load(read, &got, &error), qPrintable(error));
    // The read file gives back the cells in the order they were sent.
    QCOMPARE(got.cells, cells);
    QCOMPARE(got.screen, s); // grid, card size, hide-line flag; no BNC cells

    // What was read is a file screen send takes, and it sends what was sent.
    r = krmctl({"screen", "send", read, "--output", "hdmi", "--dry-run"});
    QCOMPARE(r.exitCode, 0);
    const ProgramRun first = krmctl({"screen", "send", sent, "--output", "hdmi", "--dry-run"});
    // Both dry runs must print the same frames, so reading back loses nothing that send uses.
    QCOMPARE(r.out, first.out);
}

// Drawn from the cells send would send, without a display (the variable unset as on a site
// laptop) and without a controller; a refused picture leaves the earlier file as it was.
void tst_ScreenCli::picture()
{
    StandardScreen s = grid();
    s.cells[0] = {QPoint(2, 1)};
    s.cells[1] = {QPoint(1, 0), QPoint(0, 0)};
    s.cells[3] = {QPoint(0, 1)};
    s.startNumbers[0] = 5;
    const QString file = path("drawn.ini");
    QVERIFY(ConnectionFile::save(s, {QPoint(1, 0), QPoint(2, 1), QPoint(0, 1), QPoint(0, 0)}, file, nullptr));
    ConnectionFile::Content content;
    QVERIFY(ConnectionFile::load(file, &content, nullptr));

    const QString png = path("wall.png");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Unset for the child only and restored right after, so krmctl must draw without a display
    // platform named.
    qunsetenv("QT_QPA_PLATFORM");
    ProgramRun r = krmctl({"screen", "picture", file, "--out", png});
    qputenv("QT_QPA_PLATFORM", platform);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(lines(r.out), QStringList{png});
    // Without --output the PNG follows the HDMI layout: same size, and a pixel one step inside the
    // first cell's corner is pure blue.
    const WallPicture hdmi = WallPicture::fromLayout(ConnectionFile::layoutOn(content, true, 0));
    const QImage image(png);
    QCOMPARE(image.size(), hdmi.size);
    QCOMPARE(QColor(image.pixel(hdmi.cells.first().rect.topLeft() + QPoint(1, 1))), QColor(0, 0, 0xFF));

    const QString svgPath = path("wall.svg");
    // The SVG is written even under --dry-run, and the file name's suffix selects SVG output.
    r = krmctl({"screen", "picture", file, "--output", "bnc", "--out", svgPath, "--dry-run"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QFile svg(svgPath);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    // The SVG must match WallSvg's text for the screen's BNC layout byte for byte.
    QCOMPARE(svg.readAll(), WallSvg::write(WallPicture::fromLayout(s.layout(false))));

    QFile before(png);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray earlier = before.readAll();
    before.close();
    // One refusal is for an empty port and one for an unaccepted suffix; neither may change
    // wall.png or create the .bak file.
    const QStringList refused[] = {{"screen", "picture", file, "--output", "bnc", "--port", "2", "--out", png},
                                   {"screen", "picture", file, "--out", path("wall.PNG.bak")}};
    const char *messages[] = {"no cells on BNC port 2", ".svg"};
    for (int i = 0; i < 2; ++i) {
        r = krmctl(refused[i]);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QLatin1String(messages[i])), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }
    QVERIFY(before.open(QIODevice::ReadOnly));
    // wall.png must hold the same bytes it held before the refusals.
    QCOMPARE(before.readAll(), earlier);
    QVERIFY(!QFile::exists(path("wall.PNG.bak")));
}

QTEST_GUILESS_MAIN(tst_ScreenCli)
#include "tst_ScreenCli.moc"
