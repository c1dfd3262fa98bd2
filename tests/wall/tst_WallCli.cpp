/*
 * Runs the krmctl program as a child process through ProgramRun against krmsim chains driven by
 * KrmsimProcess, then checks its exit codes, stdout, stderr and the folders it writes.
 * initTestCase starts one shared three-board chain on path("tty"), with board 2 on other versions;
 * most tests talk to it, and the others start a chain of their own on a separate pty. Some tests
 * depend on others: backupChangeDiffRestore fills m_backup for restoreRefusesUnsoundFolder,
 * restoreAsksFirst and simulatorStartsFromBackup, and bncWallKeepsTheFileThatWasSent fills
 * m_bncBackup for productClashRefused. Each of these dependent tests skips while its member is
 * empty, so the slots must keep their declared order. Every pty, input file and backup lives in
 * the one temporary folder.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "common/KrmsimProcess.h"
#include "common/ProgramRun.h"

#include "adjust/ColourTemperature.h"
#include "adjust/CustomGammaParams.h"
#include "adjust/DisplayAdjustFile.h"
#include "adjust/GammaCurves.h"
#include "adjust/GammaFile.h"
#include "cardconfig/RcfgFile.h"
#include "screen/ConnectionFile.h"
#include "screen/ScreenFrames.h"
#include "cardconfig/ParameterPackage.h"
#include "wall/WallManifest.h"
#include "wall/WallParts.h"

// krmctl wall against a krmsim chain of three boards: a backup, the wall changed, a diff that
// names exactly what changed (as text and as JSON), a restore and a diff that finds nothing;
// folders that do not match their manifest refused; a part lost to a fault named, the rest kept.
class tst_WallCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void backupChangeDiffRestore();
    void restoreRefusesUnsoundFolder_data();
    void restoreRefusesUnsoundFolder();
    void backupRefusesNonEmptyFolder();
    void restoreAsksFirst();
    void lostReplyNamesThePartAndKeepsTheRest();
    void boardsJsonMatchesText();
    void simulatorStartsFromBackup();
    void readsJsonMatchTheFile_data();
    void readsJsonMatchTheFile();
    void bncWallKeepsTheFileThatWasSent();
    void productClashRefused_data();
    void productClashRefused();
    void packageMadeElsewhereIsReadBack();

private:
    // Always passes --port first, defaulting to the shared chain's pty, then args. The run is
    // rooted in the test folder and may take up to 120 s.
    ProgramRun krmctl(const QStringList &args, const QString &tty = QString());
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // global is put before every subcommand, so the BNC test can pass --product bnc to each call.
    void setUpWall(const QString &tty, const QStringList &global = {});
    // A chain of three boards on path(ptyName) in this test's folder.
    bool startSim(KrmsimProcess &sim, const QString &ptyName, const QStringList &extra);
    // "part board field" of each line of a text diff.
    static QStringList textFields(const QString &out);
    // Copies every file below from into to, keeping relative paths. It returns to so the call can
    // be used inline.
    static QString copyFolder(const QString &from, const QString &to);

    // Path of krmctl, taken from the KRMCTL environment variable.
    QString m_program;
    QTemporaryDir m_dir;
    // The shared chain lives for the whole test case and is stopped in cleanupTestCase.
    std::unique_ptr<KrmsimProcess> m_sim;
    QString m_backup; // the backup taken by backupChangeDiffRestore, before the wall changed
    QString m_bncBackup; // the backup taken by bncWallKeepsTheFileThatWasSent
};

void tst_WallCli::initTestCase()
{
    // Makes QStandardPaths resolve to test locations for this process.
    QStandardPaths::setTestModeEnabled(true);
    m_program = qEnvironmentVariable("KRMCTL");
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMCTL or KRMSIM is not set (ctest sets them)");
    QVERIFY(m_dir.isValid());
    // Board 2 runs other firmware: the version inventory must point it out.
    QFile config(path("chain.ini"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // Only board 2 gets these versions, so boardsJsonMatchesText expects exactly board 2 to be
    // flagged.
    config.write("[Board2]\nFpgaVersion=3.0.1\nMcuVersion=1.4.0\n");
    config.close();
    m_sim = std::make_unique<KrmsimProcess>(m_dir.path());
    // The shared pty is named "tty"; krmctl() falls back to path("tty") when no pty is given.
    QVERIFY(startSim(*m_sim, "tty", {"--config", path("chain.ini")}));
}

void tst_WallCli::cleanupTestCase()
{
    m_sim.reset();
}

bool tst_WallCli::startSim(KrmsimProcess &sim, const QString &ptyName, const QStringList &extra)
{
    // "--boards 3" comes first and extra follows it. simulatorStartsFromBackup adds "--boards 5"
    // with --from-backup and still expects krmctl to count 3 boards.
    if (sim.start(QStringList{"--boards", "3"} + extra, ptyName))
        return true;
    qWarning("%s", qPrintable(sim.errorString()));
    return false;
}

ProgramRun tst_WallCli::krmctl(const QStringList &args, const QString &tty)
{
    ProgramRun::Options options;
    options.isolatedRoot = m_dir.path();
    options.timeoutMs = 120000;
    // An empty tty means the shared chain.
    return ProgramRun::run(m_program, QStringList{"--port", tty.isEmpty() ? path("tty") : tty} + args, options);
}

// krmctl names the parts in English, whatever the window's language.
static QString englishLabel(const QString &part, int board)
{
    // Per-board parts carry their board, e.g. ("rcfg", 2) gives "board 2 rcfg". Wall-wide parts
    // such as the screen keep their bare name.
    return WallParts::perBoard(part) ? QStringLiteral("board %1 %2").arg(board).arg(part) : part;
}

QStringList tst_WallCli::textFields(const QString &out)
{
    QStringList fields;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // "board 2 rcfg: Group/Key: backup X, wall Y" or "screen: Group/Key: ..."
        const QStringList pieces = line.split(QStringLiteral(": "));
        fields << pieces.value(0) + QLatin1Char(' ') + pieces.value(1);
    }
    // Sorted so the result compares directly with an already sorted expected list.
    fields.sort();
    return fields;
}

QString tst_WallCli::copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        // Each target's parent folder is made first so that files in subfolders such as board2/
        // can be copied.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
    return to;
}

void tst_WallCli::setUpWall(const QString &tty, const QStringList &global)
{
    // A wall as set up on site: an adjustment saved to hardware, then a custom gamma, on every board.
    DisplayAdjustFile::Content adjust;
    adjust.model.brightness = 99;
    adjust.model.colourTempIndex = ColourTemperature::indexFromKelvin(7000);
    adjust.model.fixedGammaMode = 1;
    adjust.model.fixedGamma = 26;
    // The adjustment goes to the boards with "adjust save" before the gamma is sent. After both
    // steps every board holds the same site settings.
    QVERIFY(DisplayAdjustFile::save(adjust, path("site.ini"), nullptr));
    ProgramRun r = krmctl(global + QStringList{"adjust", "save", path("site.ini")}, tty);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    GammaFile::Content gamma;
    gamma.params = CustomGammaParams{1, 8, 250, 16, 4095, 24, 2};
    // The table is computed from the parameters, and the gamma file stores both.
    QVERIFY(GammaCurves::custom(gamma.params, &gamma.table, nullptr));
    QVERIFY(GammaFile::save(gamma, path("site.gamdat"), nullptr));
    r = krmctl(global + QStringList{"gamma", "send", path("site.gamdat")}, tty);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
}

void tst_WallCli::backupChangeDiffRestore()
{
    setUpWall(path("tty"));
    // A QVERIFY failing inside setUpWall returns only from the helper, so the test has to check
    // for failure and stop here.
    if (QTest::currentTestFailed())
        return;
    ProgramRun r;

    // Set before the backup runs; the dependent tests stop skipping as soon as this line is
    // reached.
    m_backup = path("backup");
    r = krmctl({"wall", "backup", m_backup});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Progress goes to stderr, so stdout carries only results.
    QVERIFY2(r.err.contains("reading board 3 rcfg"), qPrintable(r.err)); // progress on stderr

    WallManifest manifest;
    QString error;
    QVERIFY2(WallManifest::load(m_backup, &manifest, &error), qPrintable(error));
    QCOMPARE(manifest.format, 1);
    QCOMPARE(manifest.boardCount, 3);
    QCOMPARE(manifest.link, QStringLiteral("serial:") + path("tty"));
    QVERIFY(manifest.failed.isEmpty());
    // Five files for each of the three boards plus one wall-wide file: 5 * 3 + 1 = 16.
    QCOMPARE(manifest.files.size(), 5 * 3 + 1);
    QCOMPARE(manifest.verify(m_backup), QStringList());
    // A package is made from the other files rather than read, so it is the only file allowed an
    // empty frames list.
    for (const WallManifest::File &f : manifest.files)
        QVERIFY2(f.part == WallParts::kPackage || !f.frames.isEmpty(), qPrintable(f.path));
    // Each board's files also make a parameter package, as the data package page sends them.
    ParameterPackage::Files package;
    QVERIFY2(ParameterPackage::read(QDir(m_backup).filePath("board2/package.ini"), &package, &error), qPrintable(error));
    QCOMPARE(package.value(ParameterPackage::Component::BoardCardCfg), QStringLiteral("config.rcfg"));
    QCOMPARE(package.value(ParameterPackage::Component::DisplayAdjust), QStringLiteral("adjust.ini"));

    // The wall changes: another configuration on board 2, the brightness of board 1, the layout.
    CardConfigModel other;
    // Starts from board 2's own backed-up configuration, so changing only the brightness yields
    // exactly one rcfg difference.
    QVERIFY(RcfgFile::load(QDir(m_backup).filePath("board2/config.rcfg"), other).ok);
    other.basic.brightness = QStringLiteral("90.00%");
    QVERIFY(RcfgFile::save(other, path("other.rcfg")));
    r = krmctl({"--board", "2", "config", "send", path("other.rcfg")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Brightness 99 from setUpWall becomes 100 on board 1 only: one adjust difference.
    r = krmctl({"--board", "1", "adjust", "brightness", "100"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    ConnectionFile::Content layout;
    QVERIFY(ConnectionFile::load(QDir(m_backup).filePath("screen.ini"), &layout, &error));
    std::reverse(layout.cells.begin(), layout.cells.end());
    // The reversed order also goes into the screen's cells[0] before saving. The diff shows this
    // as CoordXList 0,128,256 turning into 256,128,0.
    layout.screen.cells[0] = layout.cells;
    QVERIFY(ConnectionFile::save(layout.screen, layout.cells, path("reversed.ini"), &error));
    r = krmctl({"screen", "send", path("reversed.ini"), "--output", "hdmi"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    r = krmctl({"wall", "diff", m_backup});
    // wall diff exits with 1 when it finds differences and with 0 when it finds none, as the final
    // diff in this test shows.
    QCOMPARE(r.exitCode, 1);
    // Listed in sorted order to match textFields.
    const QStringList expected{"board 1 adjust Brightness/Brightness", "board 2 rcfg Performance/labelBrightness",
                               "screen StdScreen/CoordXList"};
    QVERIFY2(textFields(r.out) == expected, qPrintable(r.out));
    QVERIFY2(r.out.contains("screen: StdScreen/CoordXList: backup 0,128,256, wall 256,128,0"), qPrintable(r.out));

    // The JSON document carries the same differences and values.
    const ProgramRun json = krmctl({"--json", "wall", "diff", m_backup});
    QCOMPARE(json.exitCode, 1);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8(), &parseError);
    QVERIFY2(parseError.error == QJsonParseError::NoError, qPrintable(json.out));
    QStringList jsonFields;
    for (const QJsonValue &v : doc.object().value("differences").toArray()) {
        const QJsonObject d = v.toObject();
        const int board = d.value("board").toInt();
        const QString part = d.value("part").toString();
        // JSON keeps the part and board apart; englishLabel rebuilds the text label so both
        // outputs can be matched field by field.
        jsonFields << englishLabel(part, board) + QLatin1Char(' ') + d.value("field").toString();
        const QString line = QStringLiteral("%1: %2: backup %3, wall %4")
                                 .arg(englishLabel(part, board), d.value("field").toString(),
                                      d.value("backup").toString(), d.value("wall").toString());
        // Every JSON difference, values included, must appear as a line of the text diff.
        QVERIFY2(r.out.contains(line), qPrintable(line));
    }
    jsonFields.sort();
    QCOMPARE(jsonFields, expected);
    // Nothing failed to read, so the unread list is empty.
    QCOMPARE(doc.object().value("unread").toArray().size(), 0);

    // Board 2's package alone puts board 2 back.
    r = krmctl({"--yes", "--board", "2", "wall", "restore", QDir(m_backup).filePath("board2/package.ini")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.err.contains("to board 2") && r.err.contains("BoardCardCfg: "), qPrintable(r.err));
    QVERIFY2(r.err.contains("written; the read back matches the package"), qPrintable(r.err));
    QVERIFY2(!r.err.contains("reading board 1") && !r.err.contains("reading board 3"), qPrintable(r.err)); // board 2 alone
    r = krmctl({"wall", "diff", m_backup});
    // Only board 2's rcfg difference (expected[1]) goes away; board 1's adjust and the screen
    // still differ.
    QVERIFY2(textFields(r.out) == QStringList(expected.mid(0, 1) + expected.mid(2)), qPrintable(r.out + r.err));

    r = krmctl({"--yes", "wall", "restore", m_backup});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // A full restore covers every board, and the diff after it must be empty with exit code 0.
    QVERIFY2(r.err.contains("will write to 3 of 3 boards"), qPrintable(r.err));
    r = krmctl({"wall", "diff", m_backup});
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    QCOMPARE(r.out, QString());
}

void tst_WallCli::restoreRefusesUnsoundFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // empty: the file is removed
    QTest::addColumn<QString>("message");
    QTest::newRow("changed file") << "board2/adjust.ini" << QByteArray("[Adjust]\nBrightness=7\n")
                                  << "board2/adjust.ini has changed since the backup";
    QTest::newRow("missing file") << "screen.ini" << QByteArray() << "screen.ini is missing";
    // A well-formed manifest whose format number is unsupported.
    QTest::newRow("unknown format") << "manifest.json" << QByteArray("{\"format\": 2, \"boardCount\": 3, \"files\": []}")
                                    << "format 2; this program reads format 1 only";
    // Truncated JSON that does not parse as an object.
    QTest::newRow("not a manifest") << "manifest.json" << QByteArray("[1, 2") << "not a JSON object";
}

void tst_WallCli::restoreRefusesUnsoundFolder()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    if (m_backup.isEmpty())
        QSKIP("needs the backup of backupChangeDiffRestore");
    // Each row gets its own copy named after its data tag, e.g. "changed file" becomes
    // tampered-changed-file, so tampering never touches m_backup.
    const QString folder = copyFolder(m_backup, path(QStringLiteral("tampered-%1").arg(QTest::currentDataTag()).replace(' ', '-')));
    const QString target = QDir(folder).filePath(file);
    QFile f(target);
    if (content.isEmpty()) {
        QVERIFY(f.remove());
    } else {
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
    }
    const ProgramRun r = krmctl({"--yes", "wall", "restore", folder});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // No "writing" on stderr shows the refusal came before anything was sent.
    QVERIFY2(!r.err.contains("writing"), qPrintable(r.err)); // refused before anything was sent
}

// Without --yes the question waits for an answer on stdin; anything but yes writes nothing.
void tst_WallCli::restoreAsksFirst()
{
    if (m_backup.isEmpty())
        QSKIP("needs the backup of backupChangeDiffRestore");
    // Built by hand rather than through krmctl(): it needs stdin input and leaves out --yes and
    // the long timeout.
    ProgramRun::Options options;
    options.isolatedRoot = m_dir.path();
    // The answer "n" must count as no.
    options.input = "n\n";
    const ProgramRun r = ProgramRun::run(m_program, {"--port", path("tty"), "wall", "restore", m_backup}, options);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("Write this to the wall? [y/N]"), qPrintable(r.err));
    QVERIFY2(r.err.contains("not written"), qPrintable(r.err));
    QVERIFY2(!r.err.contains("writing"), qPrintable(r.err));
}

void tst_WallCli::backupRefusesNonEmptyFolder()
{
    const QString folder = path("occupied");
    QVERIFY(QDir().mkpath(folder));
    QFile keep(QDir(folder).filePath("notes.txt"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    keep.close();
    ProgramRun r = krmctl({"wall", "backup", folder});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("--force"), qPrintable(r.err));
    // The refusal leaves the folder as it was.
    QVERIFY(!QFile::exists(QDir(folder).filePath("manifest.json")));
    r = krmctl({"wall", "backup", folder, "--force"});
    // Exit 1 is accepted too; this test looks only at the files, checking that the manifest is
    // written beside the foreign file and that the foreign file is kept.
    QVERIFY2(r.exitCode == 0 || r.exitCode == 1, qPrintable(r.err));
    QVERIFY(QFile::exists(QDir(folder).filePath("manifest.json")));
    QVERIFY(QFile::exists(QDir(folder).filePath("notes.txt")));
}

void tst_WallCli::lostReplyNamesThePartAndKeepsTheRest()
{
    // Board 1's two chip reads answer; every later one is lost, so boards 2 and 3 lose their
    // configuration; the link is taken up again and every other part is read.
    KrmsimProcess sim(m_dir.path());
    const QString tty = path("tty-fault");
    // This chain has its own pty, so the fault never reaches the shared chain.
    QVERIFY(startSim(sim, "tty-fault", {"--fault", "drop:code=0300,skip=2"}));
    setUpWall(tty);
    if (QTest::currentTestFailed())
        return;
    ProgramRun r;

    const QString folder = path("faulty");
    r = krmctl({"wall", "backup", folder}, tty);
    // Stopped right after the backup; the checks below read only the folder.
    sim.stop();
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("not in the backup: board 2 rcfg"), qPrintable(r.err));
    WallManifest manifest;
    QString error;
    QVERIFY2(WallManifest::load(folder, &manifest, &error), qPrintable(error));
    QStringList failed;
    for (const WallManifest::Failure &f : manifest.failed)
        failed << englishLabel(f.part, f.board);
    // Only the two rcfg reads are lost; every other part is read.
    QVERIFY2(failed == (QStringList{"board 2 rcfg", "board 3 rcfg"}), qPrintable(r.err));
    QVERIFY(!QFile::exists(QDir(folder).filePath("board2/config.rcfg")));
    // Four read parts per board and the screen give 13 files. Two rcfgs are missing, leaving 11,
    // and three packages bring it to 14.
    QCOMPARE(manifest.files.size(), 4 * 3 + 1 - 2 + 3); // every board still gets a package of what was read
    QCOMPARE(manifest.verify(folder), QStringList());
    QVERIFY(manifest.find(WallParts::kRcfg, 1));
    QVERIFY(manifest.find(WallParts::kAdjust, 3));
    // Board 0 stands for the wall-wide screen part.
    QVERIFY(manifest.find(WallParts::kScreen, 0));
}

// A simulated wall started from the backup holds what the backup holds: a diff finds nothing,
// versions and cabinet records included.
void tst_WallCli::simulatorStartsFromBackup()
{
    if (m_backup.isEmpty())
        QSKIP("needs the backup of backupChangeDiffRestore");
    KrmsimProcess sim(m_dir.path());
    const QString tty = path("tty-from-backup");
    // Although "--boards 5" is passed, krmctl must still count the three boards of the backup.
    QVERIFY(startSim(sim, "tty-from-backup", {"--from-backup", m_backup, "--boards", "5"}));
    ProgramRun r = krmctl({"boards"}, tty);
    QCOMPARE(r.out, QStringLiteral("3\n"));
    r = krmctl({"wall", "diff", m_backup}, tty);
    sim.stop();
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    QCOMPARE(r.out, QString());

    // A folder that does not match its manifest is refused at start.
    const QString tampered = copyFolder(m_backup, path("sim-tampered"));
    QFile::remove(QDir(tampered).filePath("board1/config.rcfg"));
    QProcess refused;
    // Run through QProcess directly so its exit code and stderr can be checked. It is given 10 s
    // to finish.
    refused.start(KrmsimProcess::simProgram(), {"--pty", path("tty-refused"), "--from-backup", tampered});
    QVERIFY(refused.waitForFinished(10000));
    // Exit code 2 is the refusal at start; no pty is ever used.
    QCOMPARE(refused.exitCode(), 2);
    QVERIFY2(refused.readAllStandardError().contains("board1/config.rcfg is missing"), "names the missing file");
}

void tst_WallCli::boardsJsonMatchesText()
{
    const ProgramRun text = krmctl({"boards", "--info"});
    QVERIFY2(text.exitCode == 0, qPrintable(text.err));
    const ProgramRun json = krmctl({"--json", "boards", "--info"});
    QVERIFY2(json.exitCode == 0, qPrintable(json.err));
    QJsonParseError parseError;
    const QJsonObject doc = QJsonDocument::fromJson(json.out.toUtf8(), &parseError).object();
    QVERIFY2(parseError.error == QJsonParseError::NoError, qPrintable(json.out));

    const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The text output starts with the board count; the next four lines must equal the JSON
    // "entries" in order.
    QCOMPARE(doc.value("count").toInt(), lines.value(0).toInt());
    QCOMPARE(doc.value("count").toInt(), 3);
    QStringList entries;
    for (const QJsonValue &v : doc.value("entries").toArray())
        entries << v.toString();
    QCOMPARE(entries, lines.mid(1, 4));
    const QJsonArray boards = doc.value("boards").toArray();
    QCOMPARE(boards.size(), 3);
    QStringList differ;
    for (const QJsonValue &v : boards) {
        const QJsonObject b = v.toObject();
        const QString header = QStringLiteral("板卡%1,FPGA版本:%2,MCU版本:%3")
                                   .arg(b.value("board").toInt())
                                   .arg(b.value("fpgaVersion").toString(), b.value("mcuVersion").toString());
        // Each board's header and cabinet ID line, rebuilt from its JSON fields, must appear in
        // the text output.
        QVERIFY2(lines.contains(header), qPrintable(header));
        QVERIFY(lines.contains(QStringLiteral("箱体ID：%1").arg(b.value("cabinet").toObject().value("cabinetId").toString())));
        if (b.value("versionsDiffer").toBool())
            differ << QString::number(b.value("board").toInt());
    }
    // Only board 2 runs other versions, as chain.ini set up.
    QCOMPARE(differ, QStringList{"2"});
}

void tst_WallCli::readsJsonMatchTheFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");
    QTest::newRow("config read") << QStringList{"--board", "1", "config", "read"} << "json.rcfg";
    QTest::newRow("screen read") << QStringList{"screen", "read"} << "json-screen.ini";
    QTest::newRow("adjust read") << QStringList{"--board", "1", "adjust", "read"} << "json-adjust.ini";
    QTest::newRow("gamma read") << QStringList{"--board", "1", "gamma", "read"} << "json.gamdat";
}

// Text prints the file it saved; --json prints that file's name and every value it holds.
void tst_WallCli::readsJsonMatchTheFile()
{
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    const QString textFile = path("text-" + file);
    ProgramRun r = krmctl(args + QStringList{"--out", textFile});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out, textFile + QLatin1Char('\n'));
    r = krmctl(QStringList{"--json"} + args + QStringList{"--out", path(file)});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QJsonParseError parseError;
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8(), &parseError).object();
    QVERIFY2(parseError.error == QJsonParseError::NoError, qPrintable(r.out));
    QCOMPARE(doc.value("file").toString(), path(file));
    const QJsonObject values = doc.value("values").toObject();
    // The text run's file is read as INI. Its sorted keys must equal the JSON value keys, and each
    // value must match.
    QSettings ini(textFile, QSettings::IniFormat);
    ini.setIniCodec("UTF-8");
    // Guards against an empty file, which would make the key comparison pass on nothing.
    QVERIFY(!ini.allKeys().isEmpty());
    QCOMPARE(QStringList(values.keys()), [&ini] { QStringList k = ini.allKeys(); k.sort(); return k; }());
    for (const QString &key : ini.allKeys()) {
        const QVariant v = ini.value(key);
        // QSettings splits comma-separated values into string lists, so they are joined back
        // before comparing with the JSON string.
        const QString expected = v.type() == QVariant::StringList ? v.toStringList().join(',') : v.toString();
        QCOMPARE(values.value(key).toString(), expected);
    }
}

// A BNC wall: its layout lives in the per-port cutting tables, which cannot be read back, so a
// backup keeps the connection file that was sent; the restore sends its tables again and the
// simulated boards then hold exactly what the file says.
void tst_WallCli::bncWallKeepsTheFileThatWasSent()
{
    KrmsimProcess sim(m_dir.path());
    const QString tty = path("tty-bnc");
    QVERIFY(startSim(sim, "tty-bnc", {"--product", "bnc"}));
    const QStringList bnc{"--product", "bnc"};
    setUpWall(tty, bnc);
    if (QTest::currentTestFailed())
        return;
    // Every call here goes to the BNC chain with --product bnc.
    auto run = [&](const QStringList &args) { return krmctl(bnc + args, tty); };

    // Port 1 takes the top row right to left, port 2 two cells of the bottom row.
    StandardScreen screen;
    screen.columns = 3;
    screen.rows = 2;
    screen.cardWidth = 128;
    screen.cardHeight = 64;
    // The cells are keyed by port: port 1 takes (2,0), (1,0) and (0,0) in that order.
    screen.cells[1] = {QPoint(2, 0), QPoint(1, 0), QPoint(0, 0)};
    screen.cells[2] = {QPoint(0, 1), QPoint(1, 1)};
    // Port 1's cells come before port 2's in the saved click order.
    const QVector<QPoint> clicks = screen.cells[1] + screen.cells[2];
    QString error;
    QVERIFY(ConnectionFile::save(screen, clicks, path("bnc-sent.ini"), &error));
    StandardScreen other = screen;
    // Only port 1's order is reversed in the second file.
    std::reverse(other.cells[1].begin(), other.cells[1].end());
    QVERIFY(ConnectionFile::save(other, other.cells[1] + other.cells[2], path("bnc-other.ini"), &error));
    ProgramRun r = run({"screen", "send", path("bnc-sent.ini"), "--output", "bnc"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    // Without the file the screen part is named, with the way to give it; the rest is kept.
    const QString unread = path("bnc-noscreen");
    // Without --screen the backup exits 1, yet it still writes every part it can read.
    r = run({"wall", "backup", unread});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains("not in the backup: screen (the BNC cutting tables cannot be read back")
                 && r.err.contains("--screen"), qPrintable(r.err));
    WallManifest manifest;
    QVERIFY2(WallManifest::load(unread, &manifest, &error), qPrintable(error));
    QCOMPARE(manifest.product, QStringLiteral("bnc"));
    QCOMPARE(manifest.failed.size(), 1);
    QCOMPARE(manifest.failed.first().part, WallParts::kScreen);
    // No screen file is recorded, so no wall-wide file is counted below.
    QVERIFY(!manifest.find(WallParts::kScreen, 0));
    QCOMPARE(manifest.files.size(), 5 * 3); // four parts and a package per board
    QCOMPARE(manifest.verify(unread), QStringList());

    m_bncBackup = path("bnc-backup");
    r = run({"wall", "backup", m_bncBackup, "--screen", path("bnc-sent.ini")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.err.contains("screen: taken from " + path("bnc-sent.ini")), qPrintable(r.err));
    QVERIFY2(WallManifest::load(m_bncBackup, &manifest, &error), qPrintable(error));
    QCOMPARE(manifest.product, QStringLiteral("bnc"));
    QVERIFY(manifest.failed.isEmpty());
    QVERIFY(manifest.find(WallParts::kScreen, 0));
    // Taken from the given file, so no frame read it.
    QCOMPARE(manifest.find(WallParts::kScreen, 0)->frames, QStringList()); // nothing read it
    QFile sent(path("bnc-sent.ini"));
    QFile kept(QDir(m_bncBackup).filePath("screen.ini"));
    QVERIFY(sent.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
    // The backup keeps the sent file byte for byte.
    QCOMPARE(kept.readAll(), sent.readAll());

    // The wall changes: the brightness of board 1 and port 1's order.
    r = run({"--board", "1", "adjust", "brightness", "100"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    r = run({"screen", "send", path("bnc-other.ini"), "--output", "bnc"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    // The diff names what it can read and says once that the screen is left out.
    r = run({"wall", "diff", m_bncBackup});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(textFields(r.out) == QStringList{"board 1 adjust Brightness/Brightness"}, qPrintable(r.out));
    // Said exactly once, not once per board.
    QCOMPARE(r.err.count("screen: not compared"), 1);
    const ProgramRun json = run({"--json", "wall", "diff", m_bncBackup});
    const QJsonObject doc = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(doc.value("differences").toArray().size(), 1);
    QCOMPARE(doc.value("notCompared").toArray().first().toObject().value("part").toString(), WallParts::kScreen);

    r = run({"--yes", "wall", "restore", m_bncBackup});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The screen cannot be read back, so restore reports it as written but unverified.
    QVERIFY2(r.err.contains("screen: written, not verified"), qPrintable(r.err));
    r = run({"wall", "diff", m_bncBackup});
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));
    QCOMPARE(r.out, QString());

    // Each port's tables as the boards hold them now: those of the file that was sent.
    ConnectionFile::Content content;
    QVERIFY(ConnectionFile::load(path("bnc-sent.ini"), &content, &error));
    const QStringList writes = ScreenFrames::bnc(ConnectionFile::layoutOn(content, false, 0), &error);
    QCOMPARE(writes.size(), 8); // two ports, four tables each
    QStringList reads;
    QStringList expected;
    for (const QString &w : writes) {
        // Each write frame becomes a read frame: characters 6–9 give the code, the data after
        // character 38 gives the length at two hex characters per byte, and characters 14–15 are
        // copied so the read asks the same port.
        const QString data = w.mid(38);
        QString read = ScreenFrames::readFrame(w.mid(6, 4), 1, data.size() / 2);
        read.replace(14, 2, w.mid(14, 2)); // the output byte: the port
        reads << read;
        // What each read must print: the code, a space, then the data that was written.
        expected << w.mid(6, 4) + QLatin1Char(' ') + data;
    }
    for (int board = 1; board <= 3; ++board) {
        // Every board must answer each read with the tables of the sent file, not those of
        // bnc-other.ini.
        r = run(QStringList{"--board", QString::number(board), "send"} + reads);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    }

    // A simulated wall started from the backup is a BNC chain holding the same tables.
    KrmsimProcess fromBackup(m_dir.path());
    const QString tty2 = path("tty-bnc-from-backup");
    // The first BNC chain is stopped before the chain from the backup starts.
    sim.stop();
    // No --product is passed; the BNC product has to come from the backup.
    QVERIFY(startSim(fromBackup, "tty-bnc-from-backup", {"--from-backup", m_bncBackup}));
    r = krmctl(bnc + QStringList{"--board", "2", "send"} + reads, tty2);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    // The diff here is expected to find nothing.
    r = krmctl(bnc + QStringList{"wall", "diff", m_bncBackup}, tty2);
    fromBackup.stop();
    QVERIFY2(r.exitCode == 0, qPrintable(r.out + r.err));

    // An explicit product type the backup was not taken on is refused at start.
    QProcess clash;
    clash.start(KrmsimProcess::simProgram(), {"--pty", path("tty-bnc-clash"), "--product", "hdmi", "--from-backup", m_bncBackup});
    QVERIFY(clash.waitForFinished(10000));
    QCOMPARE(clash.exitCode(), 2);
    QVERIFY2(clash.readAllStandardError().contains("--product hdmi does not fit the backup, taken on a bnc product"),
             "names both product types");
}

void tst_WallCli::productClashRefused_data()
{
    QTest::addColumn<QStringList>("args"); // DIR stands for the backup
    QTest::addColumn<QString>("message");
    QTest::newRow("restore a BNC backup on HDMI") << QStringList{"--yes", "wall", "restore", "DIR"}
                                                  << "the backup was taken on a BNC product, the current product type is HDMI";
    QTest::newRow("diff a BNC backup on HDMI") << QStringList{"--product", "hdmi", "wall", "diff", "DIR"}
                                               << "the backup was taken on a BNC product, the current product type is HDMI";
    QTest::newRow("--screen on HDMI") << QStringList{"wall", "backup", "NEW", "--screen", "DIR/screen.ini"}
                                      << "--screen is for a BNC product";
    QTest::newRow("--screen without BNC cells") << QStringList{"--product", "bnc", "wall", "backup", "NEW", "--screen", "EMPTY"}
                                                << "has no cells on a BNC port; nothing written";
}

// Refused before anything is sent or written, naming why.
void tst_WallCli::productClashRefused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    if (m_bncBackup.isEmpty())
        QSKIP("needs the backup of bncWallKeepsTheFileThatWasSent");
    // A 2×1 screen saved with no cells serves the EMPTY row.
    StandardScreen empty;
    empty.columns = 2;
    empty.rows = 1;
    empty.cardWidth = 64;
    empty.cardHeight = 32;
    QString error;
    QVERIFY(ConnectionFile::save(empty, {}, path("no-cells.ini"), &error));
    // Each row names its own fresh folder, which must still hold no manifest afterwards.
    const QString fresh = path(QStringLiteral("clash-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    for (QString &a : args)
        a.replace("DIR", m_bncBackup).replace("NEW", fresh).replace("EMPTY", path("no-cells.ini"));
    const ProgramRun r = krmctl(args);
    // Any non-zero exit counts as the refusal.
    QVERIFY2(r.exitCode != 0, qPrintable(r.err));
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Neither "reading" nor "writing" may appear: the check comes before any talk with the boards.
    QVERIFY2(!r.err.contains("writing") && !r.err.contains("reading"), qPrintable(r.err));
    QVERIFY(!QFile::exists(QDir(fresh).filePath("manifest.json")));
}

// The generated main runs the private slots in their declared order, which the shared backups rely
// on.
QTEST_GUILESS_MAIN(tst_WallCli)
// A package made in the office, not read from a wall: what the cards report of it is compared
// with its own files. Its adjustment ends on a fixed gamma, so the gamma table it also holds is
// sent but cannot be read back, and says so instead of failing.
void tst_WallCli::packageMadeElsewhereIsReadBack()
{
    KrmsimProcess sim(m_dir.path());
    // A plain three-board chain on its own pty, so the shared chain keeps its state.
    QVERIFY(startSim(sim, "tty-package", {}));
    QVERIFY(QDir().mkpath(path("office")));
    DisplayAdjustFile::Content adjust;
    adjust.model.brightness = 180;
    adjust.model.colourTempIndex = ColourTemperature::indexFromKelvin(5000);
    adjust.model.fixedGamma = 24;
    QVERIFY(DisplayAdjustFile::save(adjust, path("office/adjust.ini"), nullptr));
    GammaFile::Content gamma;
    gamma.params = CustomGammaParams{1, 8, 250, 16, 4095, 24, 2};
    QVERIFY(GammaCurves::custom(gamma.params, &gamma.table, nullptr));
    QVERIFY(GammaFile::save(gamma, path("office/gamma.gamdat"), nullptr));
    ParameterPackage::Files files;
    files.insert(ParameterPackage::Component::DisplayAdjust, QStringLiteral("adjust.ini"));
    files.insert(ParameterPackage::Component::CustomGamma, QStringLiteral("gamma.gamdat"));
    // The package names only the adjustment and the gamma, with no rcfg.
    QVERIFY(ParameterPackage::save(files, path("office/package.ini"), nullptr));

    // Restored to board 3 only.
    const ProgramRun r = krmctl({"--yes", "--board", "3", "wall", "restore", path("office/package.ini")}, path("tty-package"));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.err.contains("sent, not read back: CustomGamma"), qPrintable(r.err));
    // Only board 3's adjustment is read back; board 1 is never read.
    QVERIFY2(r.err.contains("reading board 3 adjust") && !r.err.contains("reading board 1"), qPrintable(r.err));
    QVERIFY2(r.err.contains("written; the read back matches the package"), qPrintable(r.err));
}

#include "tst_WallCli.moc"
