/*
 * Runs the command-line tool as a child process against one simulator started in initTestCase,
 * which keeps its board state in a JSON file in its folder. Dry-run rows compare the printed
 * frames with literal hex after board stamping. Refusal rows compare the exit code, an error
 * fragment and the state file before and after the run. The simulator tests send commands, then
 * read back through the tool or inspect the board objects in the state file. All tests share one
 * simulator, so later tests start from whatever the earlier ones left.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "common/KrmsimProcess.h"
#include "engine/BoardStamper.h"

// krmctl poscal, seam and the correction's located-card flash read and coordinate reset: the
// frames of --dry-run byte for byte (spelled out from the documented layouts, not built by
// the program's builders), the refusals (nothing reaches the simulator), and against krmsim a
// joint table set and read back, a position table held, the switch, save, flash loads and resets.
class tst_SeamCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dryRunFrames_data();
    void dryRunFrames();
    void refusalsSendNothing_data();
    void refusalsSendNothing();
    void seamSetThenReadAgainstTheSimulator();
    void positionTableAgainstTheSimulator();
    void switchSaveFlashLoadsAndResetsAgainstTheSimulator();

private:
    // Every run targets board 1 on the simulator's port, and the given arguments follow those
    // options.
    ProgramRun krmctl(const QStringList &args);
    QString path(const QString &name) const { return m_sim.path(name); }
    // Returns the written file's path, or an empty string when opening or writing fails;
    // initTestCase checks for the empty string.
    QString write(const QString &name, const QByteArray &content) const;
    // The state file as raw bytes, empty when it cannot be read; the refusal rows compare it byte
    // for byte.
    QByteArray simState() const;
    // board is 1-based; a board missing from the file yields an empty object.
    QJsonObject simBoard(int board) const;
    static QStringList lines(const QString &out) { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    KrmsimProcess m_sim;
};

namespace {

// Entries of one coefficient on the given joints (index as 4 hex digits, low byte first),
// red, green and blue each: the documented six bytes.
QString whiteEntries(const QStringList &joints, const QString &direction, const QString &coefficient)
{
    QString out;
    // Joints come in the order given, and each joint lists colours 00, 01 and 02, so n joints give
    // 3n entries.
    for (const QString &j : joints)
        for (const char *colour : {"00", "01", "02"})
            out += j + direction + QLatin1String(colour) + coefficient;
    return out;
}

// The header frame that seam save is expected to send first for product name P3.9, padded with 56
// zero digits.
const QString kHeaderP39 = QStringLiteral("55aa003402fe0100ffffff0100000000002000" "50332e39") + QString(56, QLatin1Char('0'));

} // namespace

void tst_SeamCli::initTestCase()
{
    // Test mode keeps standard paths used by this process apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMCTL or KRMSIM is not set (ctest sets them)");
    QVERIFY(!m_sim.folder().isEmpty());
    // Position files for the send and refusal rows: a valid table, one entry too many for Depth 3,
    // and an entry of 65536.
    QVERIFY(!write(QStringLiteral("three.dat"), "[PosCal]\nDepth=3\nPosCalList=1, 256, 65535\n").isEmpty());
    QVERIFY(!write(QStringLiteral("one-too-many.dat"), "[PosCal]\nDepth=3\nPosCalList=1, 256, 65535, 7\n").isEmpty());
    QVERIFY(!write(QStringLiteral("too-large.dat"), "[PosCal]\nDepth=2\nPosCalList=1, 65536\n").isEmpty());
    // Two boards with two receivers; --state-file makes the simulator write the JSON that
    // simState() reads.
    QVERIFY2(m_sim.start({"--boards", "2", "--receivers", "2", "--state-file", path("state.json")}), qPrintable(m_sim.errorString()));
}

ProgramRun tst_SeamCli::krmctl(const QStringList &args)
{
    return m_sim.krmctl(QStringList{"--port", m_sim.port(), "--board", "1"} + args);
}

QString tst_SeamCli::write(const QString &name, const QByteArray &content) const
{
    QFile f(path(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return QString();
    return f.fileName();
}

QByteArray tst_SeamCli::simState() const
{
    QFile f(path(QStringLiteral("state.json")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject tst_SeamCli::simBoard(int board) const
{
    return QJsonDocument::fromJson(simState()).object().value(QStringLiteral("boards")).toArray().at(board - 1).toObject();
}

void tst_SeamCli::dryRunFrames_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("frames");
    // The common prefix of the exchange and state frames; the last byte is the key's rank 01..06
    // or the state number.
    const QString exchange = QStringLiteral("55aa001d00fe0100ffffff01001c0000000100");
    QTest::newRow("poscal send: depth 3 with 1, 256, 65535")
        << QStringList{"poscal", "send", path("three.dat")}
        << QStringList{"55aa001000fe0100ffffff010000000000" "0600" "01000001ffff"};
    // key = 100 x S3 + 10 x S1 + S2 with blue 0, green 1, red 2.
    QTest::newRow("colour key 12") << QStringList{"poscal", "colour", "green", "red", "blue"} << QStringList{exchange + "01"};
    QTest::newRow("colour key 21") << QStringList{"poscal", "colour", "red", "green", "blue"} << QStringList{exchange + "02"};
    QTest::newRow("colour key 102") << QStringList{"poscal", "colour", "blue", "red", "green"} << QStringList{exchange + "03"};
    QTest::newRow("colour key 120") << QStringList{"poscal", "colour", "red", "blue", "green"} << QStringList{exchange + "04"};
    QTest::newRow("colour key 201") << QStringList{"poscal", "colour", "blue", "green", "red"} << QStringList{exchange + "05"};
    QTest::newRow("colour key 210") << QStringList{"poscal", "colour", "green", "blue", "red"} << QStringList{exchange + "06"};
    // State 3 sends the same frame as key 102.
    QTest::newRow("state 3") << QStringList{"poscal", "state", "3"} << QStringList{exchange + "03"};
    QTest::newRow("seam switch on") << QStringList{"seam", "switch", "on"}
                                    << QStringList{"55aa003501fe0100ffffff010000000000010001"};
    QTest::newRow("seam switch off") << QStringList{"seam", "switch", "off"}
                                     << QStringList{"55aa003501fe0100ffffff010000000000010000"};
    QTest::newRow("seam save") << QStringList{"seam", "save", "--product-name", "P3.9"}
                               << QStringList{kHeaderP39, "55aa003502fe0100ffffff010000000000010001"};
    QTest::newRow("seam solidify") << QStringList{"seam", "solidify"}
                                   << QStringList{"55aa004001fe0100000000010070000000010000", "55aa004001fe0100000000010070000000010001",
                                                  "55aa004101fe0100ffffff0100e0000000010000", "55aa004101fe0100ffffff0100e0000000010001"};
    // 3 x 4 units of 64 x 32; the second row boundary holds row joints 4..7.
    const QString grid = QStringLiteral("55aa003503fe0100ffffff0100000000000800" "0300" "0400" "4000" "2000");
    // row:2 is the second row boundary, joints 4..7. A coefficient without --colour covers all
    // three colours, so 4 joints give 12 entries.
    QTest::newRow("seam set: a row of joints at 1.100")
        << QStringList{"seam", "set", "--rows", "3", "--columns", "4", "--unit-width", "64", "--unit-height", "32",
                       "--joint", "row:2", "--coefficient", "1.100"}
        << QStringList{grid, "55aa003504fe0100ffffff0100000000004800"
                                 + whiteEntries({"0400", "0500", "0600", "0700"}, "00", "4c04")};
    // The --name=value form works like the spaced one. Only blue is set, so there is one entry per
    // joint. Row joint 6 (row:2.3) comes before column joint 2 (column:3.1), although --joint
    // named the column first.
    QTest::newRow("seam set: a row joint and a column joint, blue at 0.95")
        << QStringList{"seam", "set", "--rows", "3", "--columns", "4", "--unit-width=64", "--unit-height=32", "--colour", "blue",
                       "--joint", "column:3.1", "--joint", "row:2.3", "--coefficient", "0.95"}
        << QStringList{grid, "55aa003504fe0100ffffff0100000000000c00" "0600" "00" "02" "b603" "0200" "01" "02" "b603"};
    // 1.000 is the default coefficient, so no entry frame follows the grid. Without --unit-width
    // and --unit-height, the grid frame carries zero sizes.
    QTest::newRow("seam set: everything back to 1.000")
        << QStringList{"seam", "set", "--rows", "3", "--columns", "4", "--joint", "all", "--coefficient", "1"}
        << QStringList{"55aa003503fe0100ffffff0100000000000800" "0300" "0400" "0000" "0000"};
    QTest::newRow("seam read: the grid first") << QStringList{"seam", "read"}
                                               << QStringList{"55aa003503fe0100ffffff0000000000000a00"};
    // Receiver: output port, then the card number low byte first.
    QTest::newRow("board-read of two cards")
        << QStringList{"correction", "board-read", "--port", "1", "--card", "2", "--port=4", "--card=258"}
        << QStringList{"55aa004002fe0100" "010200" "0100" "34000000" "0100" "01",
                       "55aa004002fe0100" "040201" "0100" "34000000" "0100" "01"};
    QTest::newRow("reset-coord") << QStringList{"correction", "reset-coord"}
                                 << QStringList{"55aa003801fe0101ffffff010000000000010001",
                                                "55aa003901fe0101ffffff010000000000010001"};
}

// The dry run prints one frame per line. The literal frames go through BoardStamper::stamp for
// board 1, the --board that krmctl() adds, before they are compared.
void tst_SeamCli::dryRunFrames()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, frames);
    const ProgramRun r = krmctl(args + QStringList{"--dry-run"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(lines(r.out), BoardStamper::stamp(frames, 1).frames);
}

// In these rows, exit code 1 comes with bad table data, a missing file or a repeated colour, and 2
// with malformed or out-of-range arguments. message is a fragment the error text must contain.
void tst_SeamCli::refusalsSendNothing_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("a list one longer than Depth") << QStringList{"poscal", "send", path("one-too-many.dat")} << 1
                                                  << "位置校正表数据长度错误！";
    QTest::newRow("entry 65536") << QStringList{"poscal", "send", path("too-large.dat")} << 1 << "第2项“65536”";
    QTest::newRow("no such file") << QStringList{"poscal", "send", path("missing.dat")} << 1 << "missing.dat";
    QTest::newRow("red twice") << QStringList{"poscal", "colour", "red", "red", "blue"} << 1 << "各不相同";
    QTest::newRow("purple") << QStringList{"poscal", "colour", "red", "green", "purple"} << 2 << "state 3: 'purple'";
    QTest::newRow("state 0") << QStringList{"poscal", "state", "0"} << 2 << "1, 2 or 3";
    const QStringList set{"seam", "set", "--rows", "3", "--columns", "4"};
    QTest::newRow("four decimals") << set + QStringList{"--joint", "row:1", "--coefficient", "1.2345"} << 2 << "'1.2345'";
    // A coefficient may have at most three decimals and must lie in 0.000..65.535.
    QTest::newRow("65.536") << set + QStringList{"--joint", "row:1", "--coefficient", "65.536"} << 2 << "0.000..65.535";
    QTest::newRow("a word") << set + QStringList{"--joint", "row:1", "--coefficient", "bright"} << 2 << "'bright'";
    QTest::newRow("a negative") << set + QStringList{"--joint", "row:1", "--coefficient", "-1"} << 2 << "'-1'";
    QTest::newRow("row boundary 3 of 3 rows") << set + QStringList{"--joint", "row:3", "--coefficient", "1.1"} << 2
                                              << "row boundaries are 1..2";
    QTest::newRow("position 5 of 4 columns") << set + QStringList{"--joint", "row:1.5", "--coefficient", "1.1"} << 2
                                             << "positions 1..4";
    QTest::newRow("a diagonal") << set + QStringList{"--joint", "diagonal:1", "--coefficient", "1.1"} << 2 << "'diagonal:1'";
    QTest::newRow("one column, a column joint")
        << QStringList{"seam", "set", "--rows", "3", "--columns", "1", "--joint", "column:1", "--coefficient", "1.1"} << 2
        << "no column boundary";
    // 300 rows give 299 row boundaries of 300 joints each, 89700 row joints, more than 16-bit
    // joint numbers can reach.
    QTest::newRow("joint numbers past 16 bits")
        << QStringList{"seam", "set", "--rows", "300", "--columns", "300", "--joint", "all", "--coefficient", "1.1"} << 2
        << "89700 row";
    QTest::newRow("no joint") << set + QStringList{"--coefficient", "1.1"} << 2 << "set needs";
    QTest::newRow("a port without its card") << QStringList{"correction", "board-read", "--port", "1"} << 2 << "no --card";
    QTest::newRow("a card before its port") << QStringList{"correction", "board-read", "--card", "1", "--port", "1"} << 2
                                            << "needs its --port";
    QTest::newRow("card 0") << QStringList{"correction", "board-read", "--port", "1", "--card", "0"} << 2 << "1..65535";
    QTest::newRow("--port after correction save") << QStringList{"correction", "save", "--port", "/dev/ttyS0"} << 2
                                                    << "krmctl --port NAME correction";
}

// A refused run prints nothing on standard output and leaves the state file byte for byte as it
// was.
void tst_SeamCli::refusalsSendNothing()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QByteArray before = simState();
    const ProgramRun r = krmctl(args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QCOMPARE(simState(), before);
}

// Only board 1 is set, so board 2's seam entries stay at 0. read prints the grid line, then each
// entry as direction line.position, its colour and its coefficient with three decimals.
void tst_SeamCli::seamSetThenReadAgainstTheSimulator()
{
    ProgramRun r = krmctl({"seam", "set", "--rows", "3", "--columns", "4", "--unit-width", "64", "--unit-height", "32",
                           "--joint", "row:2", "--joint", "column:3.1", "--colour", "green", "--coefficient", "1.1"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = krmctl({"seam", "read"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out, QStringLiteral("grid rows 3 columns 4 unit-width 64 unit-height 32 entries 5\n"
                                   "row 2.1 green 1.100\nrow 2.2 green 1.100\nrow 2.3 green 1.100\nrow 2.4 green 1.100\n"
                                   "column 3.1 green 1.100\n"));
    QCOMPARE(simBoard(1).value(QStringLiteral("seam")).toObject().value(QStringLiteral("entries")).toInt(), 5);
    QCOMPARE(simBoard(2).value(QStringLiteral("seam")).toObject().value(QStringLiteral("entries")).toInt(), 0);

    // 6 x 8 units, every joint, three colours: 246 entries, four frames each way.
    r = krmctl({"seam", "set", "--rows", "6", "--columns", "8", "--joint", "all", "--coefficient", "0.95"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // 5 row boundaries of 8 joints plus 7 column boundaries of 6 joints make 82 joints; three
    // colours each make 246. The unit sizes read back as 0 because this set gave none.
    QString expected = QStringLiteral("grid rows 6 columns 8 unit-width 0 unit-height 0 entries 246\n");
    const auto add = [&expected](const QString &joint) {
        for (const char *colour : {"red", "green", "blue"})
            expected += joint + QLatin1Char(' ') + QLatin1String(colour) + QStringLiteral(" 0.950\n");
    };
    // The expected text follows the read's order: row boundaries one by one, then column joints
    // row by row, with the boundary changing fastest.
    for (int line = 1; line <= 5; ++line)
        for (int column = 1; column <= 8; ++column)
            add(QStringLiteral("row %1.%2").arg(line).arg(column));
    for (int row = 1; row <= 6; ++row)
        for (int line = 1; line <= 7; ++line)
            add(QStringLiteral("column %1.%2").arg(line).arg(row));
    // With --out, the entries go to the file and standard output holds only its path.
    r = krmctl({"seam", "read", "--out", path("seams.txt")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out, path("seams.txt") + QLatin1Char('\n'));
    QFile f(path("seams.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), expected);

    // Back to 1.000: the grid alone.
    r = krmctl({"seam", "set", "--rows", "6", "--columns", "8", "--joint", "all", "--coefficient", "1.000"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = krmctl({"seam", "read"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out, QStringLiteral("grid rows 6 columns 8 unit-width 0 unit-height 0 entries 0\n"));
}

// poscal send stores depth 3 on board 1. The raw read frame's reply then shows the same entry
// bytes the send frame carried.
void tst_SeamCli::positionTableAgainstTheSimulator()
{
    ProgramRun r = krmctl({"poscal", "send", path("three.dat")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(simBoard(1).value(QStringLiteral("position")).toObject().value(QStringLiteral("depth")).toInt(), 3);
    // The table read back as the cards hold it.
    r = krmctl({"send", "55aa001000fe0100ffffff0000000000000600"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out, QStringLiteral("1000 01000001ffff\n"));

    // state 2 sets the colour order to 2; blue, green, red is key 201, stored as 5.
    r = krmctl({"poscal", "state", "2"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(simBoard(1).value(QStringLiteral("position")).toObject().value(QStringLiteral("colourOrder")).toInt(), 2);
    r = krmctl({"poscal", "colour", "blue", "green", "red"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(simBoard(1).value(QStringLiteral("position")).toObject().value(QStringLiteral("colourOrder")).toInt(), 5);
}

void tst_SeamCli::switchSaveFlashLoadsAndResetsAgainstTheSimulator()
{
    // Each command must succeed. The board-read repeats port 1 card 2, which the state later shows
    // as a single flashLoads record with loads 2.
    for (const QStringList &args : {QStringList{"seam", "switch", "on"}, QStringList{"seam", "save", "--product-name", "P3.9"},
                                    QStringList{"seam", "solidify"}, QStringList{"correction", "reset-coord"},
                                    QStringList{"correction", "board-read", "--port", "1", "--card", "2", "--port", "1", "--card", "2"}}) {
        const ProgramRun r = krmctl(args);
        QVERIFY2(r.exitCode == 0, qPrintable(args.join(QLatin1Char(' ')) + QLatin1Char(' ') + r.err));
    }
    // Card 3 behind a board of two.
    const ProgramRun r = krmctl({"correction", "board-read", "--port", "1", "--card", "3"});
    // The refused read exits with 1, reports how many reads were refused, and adds no flashLoads
    // record.
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("refused 1 of 1")), qPrintable(r.err));

    // The state then shows the switch on, the seam saved, the product name from seam save, and
    // coordinateResets as column 1 and row 1.
    const QJsonObject board = simBoard(1);
    const QJsonObject seam = board.value(QStringLiteral("seam")).toObject();
    QCOMPARE(seam.value(QStringLiteral("switch")).toBool(), true);
    QCOMPARE(seam.value(QStringLiteral("saved")).toBool(), true);
    const QJsonObject correction = board.value(QStringLiteral("correction")).toObject();
    QCOMPARE(correction.value(QStringLiteral("productName")).toString(), QStringLiteral("P3.9"));
    QCOMPARE(correction.value(QStringLiteral("flashLoads")).toArray(),
             (QJsonArray{QJsonObject{{"port", 1}, {"card", 2}, {"loads", 2}}}));
    QCOMPARE(correction.value(QStringLiteral("coordinateResets")).toObject(), (QJsonObject{{"column", 1}, {"row", 1}}));
}

QTEST_GUILESS_MAIN(tst_SeamCli)
#include "tst_SeamCli.moc"
