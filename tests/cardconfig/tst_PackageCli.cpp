/*
 * Runs krmctl package against a krmsim started with one board and a state file. initTestCase
 * writes the parts once: a custom gamma table, a display-adjust file and an adjust-switch file.
 * The cases build on them in order: make writes site.ini from those parts, show and a dry-run send
 * are checked against PackageSender and BoardStamper, refusals send nothing, and a real send is
 * read back through gamma read and adjust read. Every command goes to the simulator's port and
 * board 1.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "common/KrmsimProcess.h"

#include "adjust/ColourTemperature.h"
#include "adjust/DisplayAdjustFile.h"
#include "adjust/GammaCurves.h"
#include "adjust/GammaFile.h"
#include "calibration/AdjustSwitchFile.h"
#include "cardconfig/PackageSender.h"
#include "engine/BoardStamper.h"

// krmctl package: make, show, the frames of send --dry-run, a refused package that sends
// nothing, and against krmsim a package sent whole and read back.
class tst_PackageCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void makeShowAndDryRun();
    void refusals_data();
    void refusals();
    void sendThenReadBack();

private:
    ProgramRun krmctl(const QStringList &args);
    QString path(const QString &name) const { return m_sim.path(name); }
    static QStringList lines(const QString &out) { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

    KrmsimProcess m_sim;
    GammaFile::Content m_gamma;
    DisplayAdjustFile::Content m_adjust;
};

void tst_PackageCli::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMCTL or KRMSIM is not set (ctest sets them)");
    QVERIFY(!m_sim.folder().isEmpty());
    // The gamma file lives in a subfolder so the package can be seen to store a relative path.
    QDir().mkpath(path("parts"));
    // The gamma table is built from these custom parameters and kept in m_gamma for the read-back
    // comparison.
    m_gamma.params = CustomGammaParams{1, 8, 250, 16, 4095, 24, 2};
    QVERIFY(GammaCurves::custom(m_gamma.params, &m_gamma.table, nullptr));
    QVERIFY(GammaFile::save(m_gamma, path("parts/site.gamdat"), nullptr));
    m_adjust.model.brightness = 77;
    m_adjust.model.colourTempIndex = ColourTemperature::indexFromKelvin(5000);
    m_adjust.model.gammaMode = 0;
    m_adjust.model.fixedGamma = 22;
    QVERIFY(DisplayAdjustFile::save(m_adjust, path("adjust.ini"), nullptr));
    QString error;
    // The switch file holds two settings, which show reports as two frames.
    QVERIFY(AdjustSwitchFile::save({true, false}, path("switch.ini"), &error));

    // The state file keeps what the simulator's board holds, so later reads return what was sent.
    QVERIFY2(m_sim.start({"--boards", "1", "--state-file", path("state.json")}), qPrintable(m_sim.errorString()));
}

ProgramRun tst_PackageCli::krmctl(const QStringList &args)
{
    // Every command is prefixed with the simulator's port and board 1, so the dry-run frames below
    // are stamped for board 1.
    return m_sim.krmctl(QStringList{"--port", m_sim.port(), "--board", "1"} + args);
}

void tst_PackageCli::makeShowAndDryRun()
{
    ProgramRun r = krmctl({"package", "make", path("site.ini"), "DisplayAdjust=" + path("adjust.ini"),
                           "CustomGamma=" + path("parts/site.gamdat"), "AdjustSwitch=" + path("switch.ini")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    ParameterPackage::Files files;
    QString error;
    QVERIFY(ParameterPackage::read(path("site.ini"), &files, &error));
    // The package stores the gamma part relative to its own folder, not as the absolute path given
    // to make.
    QCOMPARE(files.value(ParameterPackage::Component::CustomGamma), QStringLiteral("parts/site.gamdat"));

    r = krmctl({"package", "show", path("site.ini")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QStringList shown = lines(r.out);
    // Show lists the three parts in its own order, which is not the order given to make.
    QCOMPARE(shown.size(), 3);
    QVERIFY(shown.at(0).startsWith("CustomGamma\t" + path("parts/site.gamdat") + "\tok "));
    QVERIFY(shown.at(1).startsWith("DisplayAdjust\t"));
    // The display adjust and gamma lines are only checked up to "ok "; the switch line is checked
    // whole.
    QCOMPARE(shown.at(2), "AdjustSwitch\t" + path("switch.ini") + "\tok 2 frames");

    r = krmctl({"--dry-run", "package", "send", path("site.ini")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QList<PackageSender::Part> parts;
    QVERIFY(PackageSender::build(path("site.ini"), PackageSender::Options(), &parts, &error));
    // The dry-run frames are the package's frames stamped for board 1, with progress messages on
    // stderr.
    QCOMPARE(lines(r.out), BoardStamper::stamp(PackageSender::frames(parts), 1).frames);
    QVERIFY(r.err.contains(QStringLiteral("正在发送自定义Gamma表配置数据。。。")));
}

void tst_PackageCli::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QFile f(path("broken.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The package names a gamma file that does not exist, so it cannot be sent.
    f.write("[ParaCfg]\nAdjustSwitch=switch.ini\nCustomGamma=gone.gamdat\n");
    f.close();
    QTest::newRow("send, missing part") << QStringList{"package", "send", path("broken.ini")} << 1 << "CustomGamma";
    // Show reports the missing part but may still print lines, so no message text is required.
    QTest::newRow("show, missing part") << QStringList{"package", "show", path("broken.ini")} << 1 << "";
    QTest::newRow("make, unknown key") << QStringList{"package", "make", path("x.ini"), "Gamma=a"} << 2 << "KEY=FILE";
    QTest::newRow("make, file that does not load")
        << QStringList{"package", "make", path("x.ini"), "FPGAPosCal=" + path("switch.ini")} << 1 << "FPGAPosCal";
}

void tst_PackageCli::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const ProgramRun r = krmctl(QStringList{"--dry-run"} + args);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Every refused command except show prints no frames.
    if (args.at(1) != QLatin1String("show"))
        QVERIFY(r.out.isEmpty());
    // A refused make must not leave the package file behind.
    QVERIFY(!QFileInfo::exists(path("x.ini")));
}

// The package goes out whole and the wall holds what its files say.
void tst_PackageCli::sendThenReadBack()
{
    ProgramRun r = krmctl({"package", "send", path("site.ini")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The wall is read back through the gamma and adjust commands, not through the package.
    r = krmctl({"gamma", "read", "--out", path("read.gamdat")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    GammaFile::Content gamma;
    QString error;
    QVERIFY2(GammaFile::load(path("read.gamdat"), &gamma, &error), qPrintable(error));
    // The table read must equal the one built in initTestCase.
    QCOMPARE(gamma.table, m_gamma.table);
    r = krmctl({"adjust", "read", "--out", path("read.ini")});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    DisplayAdjustFile::Content adjust;
    QVERIFY2(DisplayAdjustFile::load(path("read.ini"), &adjust, &error), qPrintable(error));
    // Brightness, colour temperature and fixed gamma must come back as written to adjust.ini.
    QCOMPARE(adjust.model.brightness, 77);
    QCOMPARE(adjust.model.colourTempIndex, m_adjust.model.colourTempIndex);
    QCOMPARE(adjust.model.fixedGamma, 22);
}

QTEST_GUILESS_MAIN(tst_PackageCli)
#include "tst_PackageCli.moc"
