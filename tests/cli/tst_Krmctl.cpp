/*
 * Runs the krmctl binary named by the KRMCTL environment variable as a child process and checks
 * its exit code, standard output and standard error. The frame command and the option parser are
 * driven through data-driven rows, and send is checked with --dry-run, so no row needs a real
 * port. Each test calls the krmctl helper, which hands the arguments to ProgramRun with a fixed
 * timeout. initTestCase must pass first, since every helper call uses the program path it stores.
 */
#include <QtTest>

#include "common/ProgramRun.h"

namespace {

using Run = ProgramRun;

} // namespace

// Each slot pair follows the QtTest pattern: the _data slot declares columns and rows, and the
// slot of the same name runs once per row, fetching that row's values.
class tst_Krmctl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void frame_data();
    void frame();
    void usageErrors_data();
    void usageErrors();
    void globalOptionsAccepted_data();
    void globalOptionsAccepted();
    void sendStampsAllBoardsByDefault_data();
    void sendStampsAllBoardsByDefault();
    void helpListsEveryCommand();
    void commandHelp();
    void helpStatesTheOutputContract();

private:
    Run krmctl(const QStringList &args);
    QString m_program;
};

void tst_Krmctl::initTestCase()
{
    // Test mode keeps any QStandardPaths lookups made inside this test process away from the
    // user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    // An empty or non-executable path fails initTestCase, which makes QtTest skip every later test
    // instead of letting each one fail on its own.
    m_program = qEnvironmentVariable("KRMCTL");
    QVERIFY2(!m_program.isEmpty() && QFileInfo(m_program).isExecutable(),
             "KRMCTL must name the krmctl binary (ctest sets it)");
}

Run tst_Krmctl::krmctl(const QStringList &args)
{
    ProgramRun::Options options;
    // Thirty seconds per run is long enough for a slow machine, and it still stops a hung krmctl
    // from blocking the whole suite.
    options.timeoutMs = 30000;
    return ProgramRun::run(m_program, args, options);
}

// Each row lists the arguments and the exact standard output expected. The output is the input
// text in lower case followed by the characters frame adds, then a newline. Several texts give one
// line each, in the order given.
void tst_Krmctl::frame_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::newRow("connection test") << QStringList{"frame", "55aa000100fe0100000000010000000000010000"}
                                     << "55aa000100fe0100000000010000000000010000575600\n";
    QTest::newRow("shorter than five") << QStringList{"frame", "55aa"} << "55aa555500\n";
    QTest::newRow("empty text") << QStringList{"frame", ""} << "555500\n";
    QTest::newRow("upper case in, lower case out")
        << QStringList{"frame", "55AA000100FE0100000000010000000000010000"}
        << "55aa000100fe0100000000010000000000010000575600\n";
    QTest::newRow("one line per text") << QStringList{"frame", "55aa", "55aa01"} << "55aa555500\n55aa01565500\n";
    QTest::newRow("0203 text groups")
        << QStringList{"frame", "55aa000203fe0100ffffff01000000000008000006\\u4e2d\\u6587"}
        << "55aa000203fe0100ffffff01000000000008000006\\u4e2d\\u6587aa5c00\n";
    QTest::newRow("3302 text groups") << QStringList{"frame", "55aa003302fe0100ffffff0100000000000300\\u4e2d"}
                                      << "55aa003302fe0100ffffff0100000000000300\\u4e2df45a00\n";
    // Global options may come before or after the command name, in either the spaced or the =
    // form. They do not change what frame prints.
    QTest::newRow("options around the command")
        << QStringList{"--board", "all", "frame", "--dry-run", "55aa", "--product=bnc"} << "55aa555500\n";
    // Anything after -- is taken as a text, even if it starts with a dash.
    QTest::newRow("-- ends the options") << QStringList{"frame", "--", "55aa"}
                                                           << "55aa555500\n";
}

void tst_Krmctl::frame()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    const Run r = krmctl(args);
    // Comparing standard error to an empty string proves that accepted input produces no warnings
    // at all, not just a zero exit code.
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, out);
    QCOMPARE(r.exitCode, 0);
}

// The message column is a substring that standard error must contain. It is usually the offending
// word, so the row shows that the error names what was wrong.
void tst_Krmctl::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList{} << "no command";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "frobnicate";
    QTest::newRow("unknown option") << QStringList{"--colour", "frame", "55aa"} << "--colour";
    QTest::newRow("frame without text") << QStringList{"frame"} << "missing";
    // A bad character is quoted in single quotes. The blank row below shows that spaces inside a
    // text are refused too, not skipped.
    QTest::newRow("non-hex character") << QStringList{"frame", "55aa00zz"} << "'z'";
    QTest::newRow("blank inside") << QStringList{"frame", "55aa 0001"} << "' '";
    // Escapes in the text of any other code are refused, and the message names 0203.
    QTest::newRow("\\u for another code") << QStringList{"frame", "55aa000c02fe0100ffffff0100000000000300\\u4e2d"}
                                          << "0203";
    // The hex before the escape has an odd number of digits, so the escape falls inside a byte.
    QTest::newRow("\\u off the byte grid") << QStringList{"frame", "55aa000203fe0100ffffff01000000000003000\\u4e2d"}
                                           << "does not start a byte";
    // The first text is valid, but standard output must stay empty. Every text is therefore
    // checked before anything is printed.
    QTest::newRow("valid text before invalid one") << QStringList{"frame", "55aa", "xyz"} << "xyz";
    // Together with the board 254 row in globalOptionsAccepted, these rows fix the numeric board
    // range at 1 to 254.
    QTest::newRow("board 0") << QStringList{"--board", "0", "frame", "55aa"} << "--board";
    QTest::newRow("board 255") << QStringList{"--board=255", "frame", "55aa"} << "--board";
    QTest::newRow("board word") << QStringList{"--board", "first", "frame", "55aa"} << "--board";
    QTest::newRow("product") << QStringList{"--product", "dvi", "frame", "55aa"} << "--product";
    QTest::newRow("wait negative") << QStringList{"--wait", "-1", "frame", "55aa"} << "--wait";
    QTest::newRow("wait word") << QStringList{"--wait", "soon", "frame", "55aa"} << "--wait";
    QTest::newRow("listen port too large") << QStringList{"--listen", "70000", "frame", "55aa"} << "--listen";
    QTest::newRow("listen host not an address") << QStringList{"--listen", "ctrl:5200", "frame", "55aa"}
                                                << "--listen";
    QTest::newRow("option value missing") << QStringList{"frame", "55aa", "--port"} << "--port";
    QTest::newRow("flag with a value") << QStringList{"--yes=no", "frame", "55aa"} << "--yes";
    QTest::newRow("help for unknown command") << QStringList{"help", "frobnicate"} << "frobnicate";
    // Refused before any port is touched: the default addresses all boards.
    QTest::newRow("3302 to all boards") << QStringList{"send", "55aa003302fe0100ffffff0100000000000100aa"}
                                        << "give --board N";
    // --dry-run does not lift this refusal. The check runs on the text's code before the dry-run
    // choice matters.
    QTest::newRow("3403 to all boards, dry run")
        << QStringList{"--dry-run", "send", "55aa000002fe0100ffffff01000000000001000f",
                       "55aa003403fe0100ffffff0000000000000100"}
        << "code 3403";
    QTest::newRow("send: unknown option") << QStringList{"send", "--verbosely", "55aa000002fe0100ffffff0000000000000100"}
                                          << "--verbosely";
}

void tst_Krmctl::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run r = krmctl(args);
    // Exit code 2 marks a usage error, and nothing may reach standard output. A failing row prints
    // the whole standard error through QVERIFY2 for diagnosis.
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("usage: krmctl")), qPrintable(r.err));
}

// Rows of global options that must parse cleanly. --board all is case-insensitive, --scan-extra
// takes a comma list and may repeat, and an IPv6 host is given in brackets.
void tst_Krmctl::globalOptionsAccepted_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::newRow("port") << QStringList{"--port", "/dev/pts/7"};
    QTest::newRow("scan extra") << QStringList{"--scan-extra", "/tmp/a,/tmp/b", "--scan-extra=/tmp/c"};
    QTest::newRow("listen port") << QStringList{"--listen", "5200"};
    QTest::newRow("listen host and port") << QStringList{"--listen=127.0.0.1:0"};
    QTest::newRow("listen ipv6") << QStringList{"--listen", "[::1]:5200"};
    QTest::newRow("wait fraction") << QStringList{"--wait", "2.5"};
    QTest::newRow("board all") << QStringList{"--board", "ALL"};
    QTest::newRow("board 254") << QStringList{"--board", "254"};
    QTest::newRow("product hdmi") << QStringList{"--product", "hdmi"};
    QTest::newRow("flags") << QStringList{"--yes", "--dry-run"};
}

void tst_Krmctl::globalOptionsAccepted()
{
    QFETCH(QStringList, options);
    // frame is used as a command that needs no port, so the row checks only parsing: the output
    // must equal that of a plain frame 55aa.
    const Run r = krmctl(options + QStringList{"frame", "55aa"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.out, QStringLiteral("55aa555500\n"));
    QCOMPARE(r.exitCode, 0);
}

// writeBoard and readBoard are the two hex characters expected at column 12 of the printed write
// frame and the printed read frame. With all boards selected, the write is stamped ff, but the
// read goes to board 01.
void tst_Krmctl::sendStampsAllBoardsByDefault_data()
{
    QTest::addColumn<QStringList>("board");
    QTest::addColumn<QString>("writeBoard");
    QTest::addColumn<QString>("readBoard");
    QTest::newRow("default") << QStringList() << "ff" << "01";
    QTest::newRow("all") << QStringList{"--board", "all"} << "ff" << "01";
    QTest::newRow("board 2") << QStringList{"--board", "2"} << "02" << "02";
    // When --board is given twice, the later value wins.
    QTest::newRow("all after a number") << QStringList{"--board", "7", "--board=all"} << "ff" << "01";
}

void tst_Krmctl::sendStampsAllBoardsByDefault()
{
    QFETCH(QStringList, board);
    QFETCH(QString, writeBoard);
    QFETCH(QString, readBoard);
    // With --dry-run, send prints each frame it would send, one per line. Two texts must give
    // exactly two non-empty lines.
    const Run r = krmctl(board + QStringList{"send", "--dry-run", "55aa000002fe0100ffffff01000000000001000f",
                                             "55aa005000fe0100ffffff0000400000000200"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).mid(12, 2), writeBoard);
    QCOMPARE(lines.at(1).mid(12, 2), readBoard);
}

void tst_Krmctl::helpListsEveryCommand()
{
    // All three spellings of general help must print the same contract: the usage line first, then
    // on standard output with exit code 0.
    for (const QStringList &args : {QStringList{"--help"}, QStringList{"-h"}, QStringList{"help"}}) {
        const Run r = krmctl(args);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QString());
        QVERIFY(r.out.startsWith(QStringLiteral("usage: krmctl [options] <command> [arguments]")));
        // A command line is indented two spaces, and its description follows after at least one
        // more space.
        QVERIFY(r.out.contains(QRegularExpression(QStringLiteral("\\n  frame TEXT\\.\\.\\. +\\S"))));
        QVERIFY(r.out.contains(QRegularExpression(QStringLiteral("\\n  help \\[COMMAND\\] +\\S"))));
        for (const char *option : {"--port NAME", "--scan-extra NAMES", "--listen [HOST:]PORT", "--wait SECONDS",
                                   "--board all|N", "--product hdmi|bnc", "--yes", "--dry-run"})
            QVERIFY2(r.out.contains(QLatin1String(option)), option);
    }
}

// Help for one command can be asked for in two ways. The test requires both to give byte-for-byte
// the same text, which mentions the 0203 escape rule.
void tst_Krmctl::commandHelp()
{
    const Run a = krmctl({"frame", "--help"});
    const Run b = krmctl({"help", "frame"});
    QCOMPARE(a.exitCode, 0);
    QVERIFY(a.out.startsWith(QStringLiteral("usage: krmctl [options] frame TEXT...")));
    QVERIFY(a.out.contains(QStringLiteral("0203")));
    QCOMPARE(b.out, a.out);
    QCOMPARE(b.exitCode, 0);
}

void tst_Krmctl::helpStatesTheOutputContract()
{
    const Run general = krmctl({"--help"});
    QVERIFY2(general.out.contains(QStringLiteral("all boards (default)")), qPrintable(general.out));
    QVERIFY2(general.out.contains(QStringLiteral("System/ProdType")), qPrintable(general.out));
    const Run boards = krmctl({"boards", "--help"});
    // The \n inside the quoted phrase checks the exact wrapping of the boards help, not just its
    // words.
    QVERIFY2(boards.out.contains(QStringLiteral("prints the count, a\nnumber alone on the first line")),
             qPrintable(boards.out));
    const Run send = krmctl({"send", "--help"});
    QVERIFY(send.out.startsWith(QStringLiteral("usage: krmctl [options] send [--verbose] TEXT...")));
    for (const char *text : {"\"<code> <data>\"", "\"5000 d002\"", "--verbose also", "need --board N"})
        QVERIFY2(send.out.contains(QLatin1String(text)), text);
}

// QTEST_GUILESS_MAIN gives a core application without a GUI, which is enough to run child
// processes.
QTEST_GUILESS_MAIN(tst_Krmctl)
#include "tst_Krmctl.moc"
