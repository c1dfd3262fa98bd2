/*
 * Runs krmctl against one krmsim started in initTestCase with two boards and a state file, always
 * addressing board 1. Dry-run rows compare the printed lines with frames built by the library and
 * stamped for board 1. Refusal rows check the exit code, the stderr text and an empty stdout. The
 * round trips write a file, send it, read it back into another file and compare, then inspect the
 * simulator's JSON state. All tests share the one simulator, so what an earlier test writes is
 * still on the board for later ones.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "common/KrmsimProcess.h"

#include "adjust/ColourTemperature.h"
#include "adjust/CurrentGain.h"
#include "adjust/DisplayAdjustFile.h"
#include "adjust/DisplayAdjustFrames.h"
#include "adjust/GammaCurves.h"
#include "adjust/GammaFile.h"
#include "adjust/GammaLimits.h"
#include "engine/BoardStamper.h"

using Channel = DisplayAdjustFrames::Channel;

// krmctl adjust and gamma read: the frames of --dry-run, refusals, and against krmsim a
// save to hardware read back, a custom gamma table sent and read back, and the simulator's
// state file showing what was written.
class tst_AdjustCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dryRunFrames_data();
    void dryRunFrames();
    void refusals_data();
    void refusals();
    void saveThenReadBack();
    void gammaSendThenReadBack();

private:
    ProgramRun krmctl(const QStringList &args);
    QString path(const QString &name) const { return m_sim.path(name); }
    QJsonObject simBoard1() const;
    static QStringList lines(const QString &out) { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // As the engine sends them to board 1.
    static QStringList stamped(const QStringList &frames) { return BoardStamper::stamp(frames, 1).frames; }

    KrmsimProcess m_sim;
};

void tst_AdjustCli::initTestCase()
{
    // Moves this process's QStandardPaths locations into test mode so the run stays apart from the
    // user's real locations.
    QStandardPaths::setTestModeEnabled(true);
    // Without both program paths the whole class is skipped, not failed.
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMCTL or KRMSIM is not set (ctest sets them)");
    // Two boards, so addressing board 1 is a real choice; the state file lives in the simulator's
    // folder, where simBoard1 reads it.
    QVERIFY2(m_sim.start({"--boards", "2", "--state-file", path("state.json")}), qPrintable(m_sim.errorString()));
}

ProgramRun tst_AdjustCli::krmctl(const QStringList &args)
{
    // Every call targets the simulator's port and board 1, and the test's own arguments follow
    // those options.
    return m_sim.krmctl(QStringList{"--port", m_sim.port(), "--board", "1"} + args);
}

QJsonObject tst_AdjustCli::simBoard1() const
{
    QFile f(path(QStringLiteral("state.json")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Board 1 is the first entry of "boards". An unreadable file gives an empty object, so later
    // value checks read 0 and fail instead of crashing.
    return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("boards")).toArray().at(0).toObject();
}

void tst_AdjustCli::dryRunFrames_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("frames");
    // One brightness value gives exactly one frame.
    QTest::newRow("brightness 128") << QStringList{"adjust", "brightness", "128"}
                                    << stamped({DisplayAdjustFrames::brightnessFrame(128)});
    // 6500 K maps to colour temperature index 25, so the command must print that index's frames.
    QTest::newRow("6500 K") << QStringList{"adjust", "colortemp", "6500"}
                            << stamped(DisplayAdjustFrames::colourTemperatureFrames(25));
    // The three slider values go to red, green and blue in that order; 63 is the highest slider
    // value.
    QTest::newRow("gains") << QStringList{"adjust", "gain", "0", "29", "63"}
                           << stamped({DisplayAdjustFrames::gainFrame(Channel::Red, 0),
                                       DisplayAdjustFrames::gainFrame(Channel::Green, 29),
                                       DisplayAdjustFrames::gainFrame(Channel::Blue, 63)});
    // In a dry run, read prints the read-back request list only; no file is written.
    QTest::newRow("read") << QStringList{"adjust", "read", "--out", "x.ini"} << stamped(DisplayAdjustFrames::readBackList());
}

void tst_AdjustCli::dryRunFrames()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, frames);
    // --dry-run is appended so the frames are printed instead of being sent to the simulator.
    const ProgramRun r = krmctl(args << "--dry-run");
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(lines(r.out), frames);
}

void tst_AdjustCli::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Written during the data function, before any row runs: a display adjustment file whose
    // brightness of 300 is outside 0..255.
    QFile bad(path("bad.ini"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("[CfgType]\nCfgType=DisplayAdjust\n[Brightness]\nBrightness=300\n");
    bad.close();
    // In these rows, a value out of range exits with 1, and a malformed command line (text for a
    // number, the wrong count, a missing --out) exits with 2.
    QTest::newRow("brightness 256") << QStringList{"adjust", "brightness", "256"} << 1
                                    << GammaLimits::outOfRangeText(DisplayAdjustFrames::brightnessName(), 256, 0, 255);
    QTest::newRow("brightness text") << QStringList{"adjust", "brightness", "max"} << 2
                                     << "brightness expects a whole number, not 'max'";
    // 6550 lies inside the allowed range but off the 100 K steps.
    QTest::newRow("6550 K") << QStringList{"adjust", "colortemp", "6550"} << 1 << "色温 6550K 不是100K的整数倍！";
    // 10000 is beyond 9500, the highest allowed value.
    QTest::newRow("10000 K") << QStringList{"adjust", "colortemp", "10000"} << 1
                             << GammaLimits::outOfRangeText("色温(K)", 10000, 4000, 9500);
    // The second of the three values is green, so the refusal names the green gain.
    QTest::newRow("gain 64") << QStringList{"adjust", "gain", "1", "64", "1"} << 1
                             << GammaLimits::outOfRangeText(DisplayAdjustFrames::gainName(Channel::Green), 64, 0, 63);
    QTest::newRow("two gains") << QStringList{"adjust", "gain", "1", "2"} << 2 << "gain needs three slider values";
    // A bad value in a file is refused with the file reader's own text, naming the key, the value
    // and the range.
    QTest::newRow("bad file") << QStringList{"adjust", "save", path("bad.ini")} << 1
                              << DisplayAdjustFile::valueText("Brightness/Brightness", "300", "0～255");
    QTest::newRow("read without --out") << QStringList{"adjust", "read"} << 2 << "read needs --out FILE.ini";
    QTest::newRow("gamma read without --out") << QStringList{"gamma", "read"} << 2 << "read needs --out FILE.gamdat";
}

void tst_AdjustCli::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Refusals also use --dry-run, so a command that wrongly passed would print instead of
    // touching the board.
    const ProgramRun r = krmctl(args << "--dry-run");
    QCOMPARE(r.exitCode, exitCode);
    // contains, not equals: stderr may carry more than the one message.
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // A refused command prints no frames at all.
    QVERIFY(r.out.isEmpty());
}

void tst_AdjustCli::saveThenReadBack()
{
    DisplayAdjustFile::Content sent;
    sent.model.brightness = 99;
    // The model holds an index, not kelvin; 7000 K is turned into its table row first.
    sent.model.colourTempIndex = ColourTemperature::indexFromKelvin(7000);
    sent.model.fixedGammaMode = 1;
    sent.model.fixedGamma = 26;
    QVERIFY(DisplayAdjustFile::save(sent, path("sent.ini"), nullptr));
    // save sends the file's values to the board rather than printing them.
    ProgramRun r = krmctl({"adjust", "save", path("sent.ini")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    r = krmctl({"adjust", "read", "--out", path("read.ini")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // On success, read prints only the path of the file it wrote.
    QCOMPARE(lines(r.out), QStringList{path("read.ini")});
    DisplayAdjustFile::Content got;
    QString error;
    QVERIFY2(DisplayAdjustFile::load(path("read.ini"), &got, &error), qPrintable(error));
    // The whole content must survive the trip through the simulated board, not just the fields
    // checked below.
    QVERIFY(got == sent);

    // The simulator shows what the wall was told.
    r = krmctl({"adjust", "gain", "5", "6", "7"});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QJsonObject board = simBoard1();
    // The board's channel values must be the preset's row for the saved index.
    const Rgb rgb = ColourTemperature::rgb(sent.model.colourTempIndex);
    QCOMPARE(board.value("brightness").toInt(), 99);
    QCOMPARE(board.value("fixedGammaMode").toInt(), 1);
    QCOMPARE(board.value("fixedGamma").toInt(), 26);
    QCOMPARE((Rgb{board.value("red").toInt(), board.value("green").toInt(), board.value("blue").toInt()}), rgb);
    QCOMPARE((QList<int>{board.value("gainRed").toInt(), board.value("gainGreen").toInt(), board.value("gainBlue").toInt()}),
             (QList<int>{5, 6, 7}));
}

// A custom table goes out shifted by Ymax's compensation bits and comes back as the file had
// it; a display adjustment read in custom mode carries the same table.
void tst_AdjustCli::gammaSendThenReadBack()
{
    GammaFile::Content sent;
    // The table is computed from the parameters, so the file holds both a parameter set and its
    // matching curve.
    sent.params = CustomGammaParams{1, 8, 250, 16, 4095, 24, 2};
    QVERIFY(GammaCurves::custom(sent.params, &sent.table, nullptr));
    QVERIFY(GammaFile::save(sent, path("sent.gamdat"), nullptr));
    ProgramRun r = krmctl({"gamma", "send", path("sent.gamdat")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    r = krmctl({"gamma", "read", "--out", path("read.gamdat")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QFile a(path("sent.gamdat"));
    QFile b(path("read.gamdat"));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The file read back must be byte for byte the file that was sent.
    QCOMPARE(b.readAll(), a.readAll());

    // The board keeps the table under the "0c02" key with one entry per input level, 256 in all.
    const QJsonArray onWall = simBoard1().value("tables").toObject().value("0c02").toArray();
    QCOMPARE(onWall.size(), 256);
    // With a Ymax of 4095 each entry goes out shifted left by 4 bits: the last entry is 16 times
    // the file's value.
    QCOMPARE(onWall.at(255).toInt(), sent.table.at(255) * 16);

    // A display adjustment read after the gamma send finds custom mode and carries the same table.
    r = krmctl({"adjust", "read", "--out", path("custom.ini")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    DisplayAdjustFile::Content got;
    QString error;
    QVERIFY2(DisplayAdjustFile::load(path("custom.ini"), &got, &error), qPrintable(error));
    QCOMPARE(got.model.gammaMode, 1);
    QVERIFY(got.hasCustomTable);
    QCOMPARE(got.customTable, sent.table);
}

QTEST_GUILESS_MAIN(tst_AdjustCli)
#include "tst_AdjustCli.moc"
