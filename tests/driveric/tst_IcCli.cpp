/*
 * Runs the ic command of the krmctl program as a separate process through KrmsimProcess, which
 * also starts the krmsim simulator once for the whole test case and supplies the paths of its
 * files and serial port. Dry runs check the exit code and messages for bad arguments, and check
 * that a set prints exactly the frames DriverIcFrames builds. Full runs set fields on the
 * simulated cards, save them to an .rcfg and compare the file's listing with what a read from the
 * cards shows.
 */
#include <QtTest>

#include "common/KrmsimProcess.h"
#include "driveric/DriverIcFrames.h"
#include "protocol/FrameCodec.h"

// krmctl ic: usage errors, the frames of a set, a file saved and shown, and against krmsim the
// registers a set writes come back on a read.
class tst_IcCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Without both program paths there is nothing to run, so the whole test is skipped rather
        // than failed.
        if (!KrmsimProcess::programsKnown())
            QSKIP("KRMCTL or KRMSIM is not set (ctest sets them)");
        // One simulator serves every test, so the cards keep what earlier rows wrote.
        QVERIFY2(m_sim.start({}), qPrintable(m_sim.errorString()));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("named");
        QTest::newRow("chip") << QStringList{"set", "mbi9999", "currentGain=1"} << "mbi9999";
        QTest::newRow("field") << QStringList{"set", "mbi5153", "currentGian=1"} << "currentGian";
        QTest::newRow("above range") << QStringList{"set", "mbi5153", "lowGhostEliminateLevel=5"} << "lowGhostEliminateLevel must be 0..4";
        QTest::newRow("not a number") << QStringList{"set", "icnd2065", "deadLevel=x"} << "deadLevel must be 0..7";
        QTest::newRow("channel") << QStringList{"set", "mbi5353", "currentGain=1", "--channel", "w"} << "--channel";
        QTest::newRow("variant") << QStringList{"show", "mbi5153", "--variant", "3"} << "--variant";
        QTest::newRow("no field") << QStringList{"set", "mbi5359"} << "FIELD=VALUE";
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, named);
        // --dry-run is added to every row; a usage error must exit with 2, name the offending
        // argument or range on stderr and print nothing on stdout.
        const ProgramRun r = krmctl(QStringList{"ic"} + args + QStringList{"--dry-run"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains(named), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }

    void setPrintsTheEditorsFrames()
    {
        // --channel r matches channel 0 in the setField calls below, and the command writes under
        // all boards.
        const ProgramRun r = krmctl({"ic", "set", "mbi5153", "currentGain=63", "lowGrayComp2=9", "--channel", "r",
                                     "--variant", "2", "--dry-run"});
        QCOMPARE(r.exitCode, 0);
        DriverIcRegisters regs(DriverIc::Mbi5153);
        regs.setField(QStringLiteral("currentGain"), 0, 63);
        regs.setField(QStringLiteral("lowGrayComp2"), 0, 9);
        QStringList expected;
        for (QString f : DriverIcFrames::sendFrames(regs, 2)) {
            // sendFrames keeps its own board byte and adds no checksum, while the command prints
            // ff there and a checksum on each line, so both are applied before comparing.
            f.replace(FrameCodec::kBoardPos, 2, QStringLiteral("ff")); // written under all boards
            expected << FrameCodec::withChecksum(f);
        }
        QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    }

    // Set with --save, then the file shown and the cards read back agree, for every chip.
    void setThenReadBack_data()
    {
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QStringList>("fields");
        // The order matters to the simulator: MBI5359 writes "8300" elsewhere than MBI5353,
        // after which a read of "8300" at the page's read address has no single answer.
        QTest::newRow("mbi5153") << "mbi5153" << "1" << QStringList{"currentGain=63", "lowGhostEliminateLevel=4"};
        QTest::newRow("mbi5252") << "mbi5252" << "2" << QStringList{"lowGrayComp2=9", "crossEliminateLevel=3"};
        QTest::newRow("mbi5353") << "mbi5353" << "1" << QStringList{"currentGain=33", "lowGrayComp2Global=0x80", "removeDeadPixel=1"};
        QTest::newRow("mbi5359") << "mbi5359" << "1" << QStringList{"currentGain=12", "global2Reg3=0xBEEF"};
        QTest::newRow("icnd2065") << "icnd2065" << "1" << QStringList{"currentGain=40", "lowSpeedEnable=1", "couplingOpt2=5"};
    }
    void setThenReadBack()
    {
        QFETCH(QString, chip);
        QFETCH(QString, variant);
        QFETCH(QStringList, fields);
        const QString file = path(chip + QStringLiteral(".rcfg"));
        // --channel g makes the first field appear as NAME.g= in the file listing, which the check
        // below looks for.
        ProgramRun r = krmctl(QStringList{"ic", "set", chip} + fields
                              + QStringList{"--channel", "g", "--variant", variant, "--save", file, "--port", path("tty")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        const ProgramRun fromFile = krmctl({"ic", "show", chip, "--from", file});
        QVERIFY2(fromFile.exitCode == 0, qPrintable(fromFile.err));
        const QString first = fields.first();
        // Looks for the first field's name with a .g suffix at the start of a line of the listing.
        QVERIFY2(fromFile.out.contains(QLatin1Char('\n') + first.left(first.indexOf('=')) + QStringLiteral(".g=")),
                 qPrintable(fromFile.out));
        // A show without --from reads the chip's registers from the simulated cards over the port,
        // with the same variant that wrote them.
        const ProgramRun fromCards = krmctl({"ic", "show", chip, "--variant", variant, "--port", path("tty")});
        QVERIFY2(fromCards.exitCode == 0, qPrintable(fromCards.err));
        QString expected = fromFile.out;
        if (chip == QLatin1String("mbi5353")) // the "1d04" register is no key of the file
            expected.replace(QStringLiteral("Extra=0000\n"), QStringLiteral("Extra=0001\n"))
                .replace(QStringLiteral("removeDeadPixel=0\n"), QStringLiteral("removeDeadPixel=1\n"));
        // Apart from that adjustment, the two listings must be identical line for line.
        QCOMPARE(fromCards.out, expected);
    }

private:
    QString path(const QString &name) const { return m_sim.path(name); }
    ProgramRun krmctl(const QStringList &args) { return m_sim.krmctl(args); }
    KrmsimProcess m_sim;
};

QTEST_GUILESS_MAIN(tst_IcCli)
#include "tst_IcCli.moc"
