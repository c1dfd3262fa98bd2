/*
 * Runs krmctl's correction subcommands as a separate process, either with --dry-run, where each
 * stdout line is a frame compared with hex texts completed by BoardStamper, or against a two-board
 * krmsim whose state file shows what reached each board. krmctl() puts the simulator's port, and
 * --board 1 unless told otherwise, before the correction subcommand. simCorrection reads one
 * board's correction object from the state file, and sentLog finds the log of sent blocks that
 * krmctl writes below the simulator folder's data directory. All slots share one simulator, so the
 * read-back and global slots see what earlier uploads left on board 1.
 */
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "common/KrmsimProcess.h"
#include "engine/BoardStamper.h"

// krmctl correction: the frames of --dry-run byte for byte, the checks and their order, bad
// coefficient files and databases, and against krmsim an upload read back, the global
// coefficients, the flash and the calibration switch.
class tst_CorrectionCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void uploadFramesOfThreeLines();
    void checksInTheirOrder_data();
    void checksInTheirOrder();
    void badSources_data();
    void badSources();
    void databaseCabinet();
    void uploadReadBackAgainstTheSimulator();
    void readRefusesAnExistingFile();
    void globalFlashAndSwitchAgainstTheSimulator();
    void dryRunOfTheFixedFrames_data();
    void dryRunOfTheFixedFrames();

private:
    // With board false no --board is passed, which krmctl treats as all boards.
    ProgramRun krmctl(const QStringList &args, bool board = true);
    QString path(const QString &name) const { return m_sim.path(name); }
    QString data(const QString &name) const { return m_data + QLatin1Char('/') + name; }
    // Returns the written file's path, or an empty string when it could not be written in full.
    QString write(const QString &name, const QByteArray &content) const;
    QJsonObject simCorrection(int board) const;
    QString sentLog() const;
    static QStringList lines(const QString &out) { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // Options that pass every check, after the file.
    static QStringList passing() { return {"--product-name", "P3.9", "--box-type", "T", "--box-description", "D", "--columns", "100", "--rows", "100"}; }

    // The coefficients folder under KRM_TEST_DATA.
    QString m_data;
    KrmsimProcess m_sim;
};

void tst_CorrectionCli::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMCTL or KRMSIM is not set (ctest sets them)");
    // sample.db must exist there, or the database slots cannot run.
    m_data = qEnvironmentVariable("KRM_TEST_DATA") + QStringLiteral("/coefficients");
    QVERIFY(QFile::exists(data(QStringLiteral("sample.db"))));
    QVERIFY(!m_sim.folder().isEmpty());
    // The state file is what simCorrection reads after each command.
    QVERIFY2(m_sim.start({"--boards", "2", "--state-file", path("state.json")}), qPrintable(m_sim.errorString()));
}

ProgramRun tst_CorrectionCli::krmctl(const QStringList &args, bool board)
{
    QStringList all{"--port", m_sim.port()};
    if (board)
        all << "--board" << "1";
    // Port and board options come before "correction"; the slot's arguments follow it.
    return m_sim.krmctl(all + QStringList{"correction"} + args);
}

QString tst_CorrectionCli::write(const QString &name, const QByteArray &content) const
{
    QFile f(path(name));
    // A short write counts as failure, so callers only need to test for an empty path.
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return QString();
    return f.fileName();
}

QJsonObject tst_CorrectionCli::simCorrection(int board) const
{
    QFile f(path(QStringLiteral("state.json")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray boards = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("boards")).toArray();
    // Boards are numbered from 1 here and stored from index 0; a missing file or board gives an
    // empty object.
    return boards.at(board - 1).toObject().value(QStringLiteral("correction")).toObject();
}

// The log of sent blocks in krmctl's trace folder (below its isolated data folder).
QString tst_CorrectionCli::sentLog() const
{
    // Searched recursively, taking the first match; no log at all means no block was sent, which
    // the slots use as proof that nothing went out.
    QDirIterator it(path(QStringLiteral("data")), {QStringLiteral("sendAdjustDataFromFile.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    if (!it.hasNext())
        return QString();
    QFile f(it.next());
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

void tst_CorrectionCli::uploadFramesOfThreeLines()
{
    const ProgramRun r = krmctl(QStringList{"upload", data("three-lines.txt")} + passing() + QStringList{"--dry-run"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Spelled out: N = 4 in front of every index, lengths low byte first, "P3.9" then zeros.
    const QStringList expected = BoardStamper::stamp(
        {"55aa003402fe0100ffffff0100000000002000" "50332e3900000000" + QString(48, QLatin1Char('0')),
         "55aa003202fe0100ffffff010000040000010002",
         "55aa003302fe0100ffffff010000040001030" "0a1a2a3",
         "55aa003302fe0100ffffff010000040002020" "0b1b2",
         "55aa003302fe0100ffffff010000040003040" "0c1c2c3c4",
         "55aa003202fe0100ffffff010000040004010001"},
        1).frames;
    // Frame for frame and in order.
    QCOMPARE(lines(r.out), expected);
    QVERIFY2(sentLog().isEmpty(), "a dry run logged blocks");
}

void tst_CorrectionCli::checksInTheirOrder_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const QString file = qEnvironmentVariable("KRM_TEST_DATA") + QStringLiteral("/coefficients/three-lines.txt");
    // Each row fails every check from its own on, so only the first may speak.
    QTest::newRow("nothing given") << QStringList{"--product-name", "P"} << "请配置箱体类型！";
    QTest::newRow("blank box type") << QStringList{"--product-name", "P", "--box-type", " "} << "请配置箱体类型！";
    QTest::newRow("no description") << QStringList{"--product-name", "P", "--box-type", "T", "--columns", "99"} << "请配置箱体描述！";
    QTest::newRow("99 columns") << QStringList{"--product-name", "P", "--box-type", "T", "--box-description", "D", "--columns", "99", "--rows", "99"}
                                << "像素列数不可小于100，请重新配置！";
    QTest::newRow("99 rows") << QStringList{"--product-name", "P", "--box-type", "T", "--box-description", "D", "--columns", "100", "--rows", "99"}
                             << "像素行数不可小于100，请重新配置！";
    QTest::newRow("no file") << QStringList{"--product-name", "P", "--box-type", "T", "--box-description", "D", "--columns", "100", "--rows", "100"}
                             << "请先选择亮色度校正文件！";
    // The only row that passes every check; without --board the command then stops with exit code
    // 2, naming --board N.
    QTest::newRow("100 and 100 with a file") << (QStringList{file} + passing()) << QString();
}

void tst_CorrectionCli::checksInTheirOrder()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // Under all boards: the checks come before the refusal of 3302 frames to every board.
    const ProgramRun r = krmctl(QStringList{"upload"} + args + QStringList{"--dry-run"}, false);
    if (message.isEmpty()) {
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(QStringLiteral("--board N")), qPrintable(r.err));
        return;
    }
    // A failed check exits with 1 and exactly one stderr line, the message behind "krmctl
    // correction: ", and prints no frame.
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(lines(r.err), QStringList{QStringLiteral("krmctl correction: ") + message});
    QVERIFY(r.out.isEmpty());
}

void tst_CorrectionCli::badSources_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");
    QTest::newRow("odd digits on line 2") << QByteArray("a1a2\r\nb1b\r\nc1c2\r\n") << "odd.txt" << "第2行";
    QTest::newRow("blank inside line 3") << QByteArray("a1\nb2\nc3 d4\n") << "blank.txt" << "第3行第3个字符";
    QTest::newRow("empty line 2") << QByteArray("a1\n\nc3\n") << "gap.txt" << "第2行为空";
    QTest::newRow("empty file") << QByteArray() << "empty.txt" << "校正系数文件为空";
    QTest::newRow("text named .db") << QByteArray("a1a2\n") << "coefficients.db" << "当前选择数据库打开失败";
    // A 16-byte SQLite header padded with zeros: it looks like a database file, yet opening must
    // still fail.
    QTest::newRow("database without a catalogue")
        << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0') << "damaged.db" << "当前选择数据库打开失败";
}

void tst_CorrectionCli::badSources()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    // Each row has its own file name, so rows do not overwrite one another's files.
    const QString file = write(fileName, content);
    QVERIFY(!file.isEmpty());
    // Not a dry run: nothing may go out and nothing may be logged.
    const ProgramRun r = krmctl(QStringList{"upload", file} + passing());
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY(!r.err.contains(QStringLiteral("upload:"))); // no progress: the link was never used
    QVERIFY(sentLog().isEmpty());
}

void tst_CorrectionCli::databaseCabinet()
{
    const QString db = data(QStringLiteral("sample.db"));
    ProgramRun r = krmctl(QStringList{"upload", db} + passing() + QStringList{"--dry-run"});
    // Without --cabinet the command stops with exit code 2 and lists the database's cabinets.
    QCOMPARE(r.exitCode, 2);
    // Listed in id order although stored the other way round.
    QVERIFY2(r.err.contains(QStringLiteral("3 (P3.9-A, 3 rows x 2 columns), 7 (P3.9-B, 2 rows x 1 columns)")), qPrintable(r.err));
    // An id the database does not hold exits with 2.
    r = krmctl(QStringList{"upload", db, "--cabinet", "5"} + passing() + QStringList{"--dry-run"});
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QStringLiteral("no cabinet 5")), qPrintable(r.err));
    // --cabinet with a text file exits with 2 as well.
    r = krmctl(QStringList{"upload", data("three-lines.txt"), "--cabinet", "3"} + passing() + QStringList{"--dry-run"});
    QCOMPARE(r.exitCode, 2);

    // Cabinet 7: hex text rows, one upper case, sent lower case by row index.
    r = krmctl(QStringList{"upload", db, "--cabinet", "7"} + passing() + QStringList{"--dry-run"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QStringList frames = lines(r.out);
    // Two rows give 5 frames, as three lines gave 6: one frame per row plus three others.
    QCOMPARE(frames.size(), 5);
    QCOMPARE(frames.at(2).mid(26, 12), QStringLiteral("000300011200"));
    // 18 bytes per column, so the cabinet's one-column row is 36 hex characters, taken from
    // character 38 of its frame.
    QCOMPARE(frames.at(2).mid(38, 36), QStringLiteral("d0d1d2d3d4d5d6d7d8d9dadbdcdddedfe0e1"));
    QCOMPARE(frames.at(3).mid(38, 36), QStringLiteral("e0e1e2e3e4e5e6e7e8e9eaebecedeeeff0f1"));
}

void tst_CorrectionCli::uploadReadBackAgainstTheSimulator()
{
    // Without --board the cards are never reached.
    ProgramRun r = krmctl(QStringList{"upload", data("three-lines.txt")} + passing(), false);
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(QStringLiteral("请先选择板卡地址再进行亮色度校正！")), qPrintable(r.err));
    // The state still shows -1, so board 1 was never reached.
    QCOMPARE(simCorrection(1).value(QStringLiteral("expectedBlocks")).toInt(), -1);

    // Cabinet 3 of the database: three rows of two columns (36 bytes).
    r = krmctl(QStringList{"upload", data("sample.db"), "--cabinet", "3"} + passing());
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The progress line goes to stderr.
    QVERIFY2(r.err.contains(QStringLiteral("upload: 6/6 frames, 100 %")), qPrintable(r.err));
    QCOMPARE(simCorrection(1).value(QStringLiteral("blocks")).toInt(), 3);
    QCOMPARE(simCorrection(1).value(QStringLiteral("productName")).toString(), QStringLiteral("P3.9"));
    // Board 2 saw nothing: the upload went to --board 1 only.
    QCOMPARE(simCorrection(2).value(QStringLiteral("blocks")).toInt(), 0);
    const QStringList sent = lines(sentLog().remove(QLatin1Char('\r')));
    QCOMPARE(sent.size(), 3);
    // One CRLF-ended log line per block, three for three rows.
    QVERIFY(sentLog().endsWith(QLatin1String("\r\n")));

    r = krmctl({"read", "--rows", "3", "--columns", "2", "--out", path("back.txt"), "--product-name", "P3.9"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(lines(r.out), QStringList{path("back.txt")});
    QFile back(path("back.txt"));
    QVERIFY(back.open(QIODevice::ReadOnly));
    // The file read back equals the log, line for line, each ending in CRLF.
    QCOMPARE(QString::fromLatin1(back.readAll()), sent.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

    // A text file with shorter lines comes back zero-padded to the length read.
    r = krmctl(QStringList{"upload", data("three-lines.txt")} + passing());
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = krmctl({"read", "--rows", "3", "--columns", "1", "--out", path("padded.txt")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QFile padded(path("padded.txt"));
    QVERIFY(padded.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = padded.readAll().split('\n');
    // Three CRLF-ended lines split on LF give four parts, the last one empty.
    QCOMPARE(rows.size(), 4);
    const QList<QByteArray> uploaded = {"a1a2a3", "b1b2", "c1c2c3c4"};
    for (int i = 0; i < 3; ++i) {
        const QByteArray row = rows.at(i).chopped(1); // CR
        QCOMPARE(row.size(), 36);
        // 36 characters for one column: "b1b2" comes back followed by 32 zeros.
        QCOMPARE(row, uploaded.at(i).leftJustified(36, '0'));
    }
    // 3 lines from the first upload and 3 from the second.
    QCOMPARE(sentLog().count(QLatin1String("\r\n")), 6); // both uploads logged
}

void tst_CorrectionCli::readRefusesAnExistingFile()
{
    const QString out = write(QStringLiteral("kept.txt"), "old\r\n");
    ProgramRun r = krmctl({"read", "--rows", "1", "--columns", "1", "--out", out});
    QCOMPARE(r.exitCode, 1);
    // An existing output file is refused, and the message points to --append.
    QVERIFY2(r.err.contains(QStringLiteral("--append")), qPrintable(r.err));
    r = krmctl({"read", "--rows", "2", "--columns", "1", "--out", out, "--append"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> got = f.readAll().split('\n');
    // "old", two new rows and the empty part after the last LF.
    QCOMPARE(got.size(), 4);
    QCOMPARE(got.at(0), QByteArray("old\r"));
    // 37 = 36 hex characters for one column plus the CR.
    QCOMPARE(got.at(1).size(), 37);
}

void tst_CorrectionCli::globalFlashAndSwitchAgainstTheSimulator()
{
    // Nine coefficients, printed back by global read in the same order under their names.
    ProgramRun r = krmctl({"global", "set", "4096", "1", "2", "3", "8192", "5", "6", "7", "65535"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = krmctl({"global", "read"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out, QStringLiteral("Cr=4096 Cgr=1 Cbr=2 Crg=3 Cg=8192 Cbg=5 Crb=6 Cgb=7 Cb=65535\n"));

    // Each flash state is set, then read back with detect.
    for (const QString &state : {QStringLiteral("on"), QStringLiteral("off")}) {
        r = krmctl({"flash", state});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        r = krmctl({"flash", "detect"});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out, state + QLatin1Char('\n'));
    }
    r = krmctl({"flash", "save"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = krmctl({"switch", "--brightness", "off", "--chroma", "on"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = krmctl({"save"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The state file confirms what the commands above did on board 1.
    const QJsonObject c = simCorrection(1);
    QCOMPARE(c.value(QStringLiteral("flashSaved")).toBool(), true);
    QCOMPARE(c.value(QStringLiteral("brightnessCorrection")).toBool(), false);
    QCOMPARE(c.value(QStringLiteral("chromaCorrection")).toBool(), true);
    QCOMPARE(c.value(QStringLiteral("calibrationSaved")).toBool(), true);
    QCOMPARE(c.value(QStringLiteral("global")).toObject().value(QStringLiteral("Cg")).toInt(), 8192);
}

void tst_CorrectionCli::dryRunOfTheFixedFrames_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("board");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("exitCode");
    // Each coefficient takes two bytes, low byte first: 1 is 0100 and 256 is 0001.
    QTest::newRow("global set, all boards") << QStringList{"global", "set", "1", "2", "3", "4", "5", "6", "7", "8", "256"} << false
        << QStringList{"55aa003305fe0100ffffff010000000000120001000200030004000500060007000800" "0001"} << 0;
    QTest::newRow("global read, all boards: board 01") << QStringList{"global", "read"} << false
        << QStringList{"55aa003305fe0100ffffff0000000000001200"} << 0;
    QTest::newRow("flash on") << QStringList{"flash", "on"} << true << QStringList{"55aa003401fe0100ffffff010000000000010001"} << 0;
    QTest::newRow("flash save") << QStringList{"flash", "save"} << true << QStringList{"55aa003401fe0100ffffff010000000000010002"} << 0;
    QTest::newRow("flash detect") << QStringList{"flash", "detect"} << true << QStringList{"55aa003403fe0100ffffff0000000000000100"} << 0;
    // Detect needs a board: exit code 2 and no frame.
    QTest::newRow("flash detect, all boards") << QStringList{"flash", "detect"} << false << QStringList{} << 2;
    QTest::newRow("switch") << QStringList{"switch", "--brightness", "on", "--chroma", "off"} << true
        << QStringList{"55aa003002fe0100ffffff0100a9000000010001", "55aa003102fe0100ffffff0100aa000000010000"} << 0;
    QTest::newRow("read-back of 2 x 100") << QStringList{"read", "--rows", "2", "--columns", "100", "--out", "x.txt"} << true
        << QStringList{"55aa003402fe0100ffffff0100000000002000" + QString(64, QLatin1Char('0')),
                       "55aa003202fe0100ffffff000000020000010002", "55aa003302fe0100ffffff0000000200010807",
                       "55aa003302fe0100ffffff0000000200020807", "55aa003202fe0100ffffff000000020003010001"} << 0;
    // 65536 is one past the two-byte range and is refused with exit code 2.
    QTest::newRow("coefficient 65536") << QStringList{"global", "set", "1", "2", "3", "4", "5", "6", "7", "8", "65536"} << true
        << QStringList{} << 2;
    // Eight values where nine are needed.
    QTest::newRow("eight coefficients") << QStringList{"global", "set", "1", "2", "3", "4", "5", "6", "7", "8"} << true << QStringList{} << 2;
    // 3641 columns are refused before any frame is printed.
    QTest::newRow("3641 columns") << QStringList{"read", "--rows", "2", "--columns", "3641", "--out", "x.txt"} << true << QStringList{} << 2;
}

void tst_CorrectionCli::dryRunOfTheFixedFrames()
{
    QFETCH(QStringList, args);
    QFETCH(bool, board);
    QFETCH(QStringList, frames);
    QFETCH(int, exitCode);
    const ProgramRun r = krmctl(args + QStringList{"--dry-run"}, board);
    QCOMPARE(r.exitCode, exitCode);
    // Texts as the engine completes them: board byte already as given above, checksum appended.
    QStringList expected;
    for (const QString &f : frames)
        expected << BoardStamper::stamp({f}, board ? 1 : 0).frames;
    QCOMPARE(lines(r.out), expected);
}

QTEST_GUILESS_MAIN(tst_CorrectionCli)
#include "tst_CorrectionCli.moc"
