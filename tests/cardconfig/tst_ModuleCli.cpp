/*
 * Runs krmctl module as a separate program with an isolated root in a temporary folder. A board
 * file is saved with BoardInfoFile, shown, listed in its library together with a broken file, and
 * applied in dry runs. The expected frames come from the same board applied to a model in process,
 * addressed to board ff with fresh checksums, and for send-card readdressed to one card first.
 */
#include <QtTest>

#include "common/ProgramRun.h"

#include "cardconfig/BoardInfo.h"
#include "cardconfig/SingleCardFrames.h"
#include "cardconfig/TransferBatches.h"
#include "protocol/FrameCodec.h"

// krmctl module: a board file shown, a library listed, a board's module configuration sent.
class tst_ModuleCli : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The program path comes from the environment; the case is skipped when it is missing.
        m_program = qEnvironmentVariable("KRMCTL");
        if (m_program.isEmpty())
            QSKIP("KRMCTL is not set (ctest sets it)");
        QVERIFY(m_dir.isValid());
    }
    void showListAndApply();

private:
    ProgramRun krmctl(const QStringList &args)
    {
        ProgramRun::Options options;
        // The isolated root keeps krmctl's settings and files inside the temporary folder.
        options.isolatedRoot = m_dir.path();
        return ProgramRun::run(m_program, args, options);
    }
    QString m_program;
    QTemporaryDir m_dir;
};

void tst_ModuleCli::showListAndApply()
{
    BoardInfo b;
    b.name = QStringLiteral("P3 户外");
    b.moduleChip = QStringLiteral("MBI5252");
    b.width = 96;
    b.height = 48;
    b.scan = QStringLiteral("12扫");
    b.direction = QStringLiteral("从上到下");
    // The position list is written out as "3,2,1", as the show check below expects.
    b.positions = {3, 2, 1};
    const QString lib = m_dir.filePath(QStringLiteral("library"));
    QVERIFY(QDir().mkpath(lib));
    const QString file = lib + QStringLiteral("/p3.module");
    QString why;
    QVERIFY(BoardInfoFile::save(b, file, &why));

    ProgramRun r = krmctl({"module", "show", file});
    QCOMPARE(r.exitCode, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Show prints one line per entry of the board file, starting with its name.
    QCOMPARE(lines.size(), BoardInfoFile::entries(b).size());
    QCOMPARE(lines.first(), QStringLiteral("Name=P3 户外"));
    QVERIFY(lines.contains(QStringLiteral("PositionList=3,2,1")));

    r = krmctl({"module", "list", lib});
    QCOMPARE(r.exitCode, 0);
    // Each board in the library takes one tab-separated line: file name, board name, chip, width x
    // height and scan.
    QCOMPARE(r.out, QStringLiteral("p3.module\tP3 户外\tMBI5252\t96x48\t12扫\n"));
    QFile bad(lib + QStringLiteral("/broken.module"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // A file with only a name lacks the DataType entry and cannot be read as a board.
    bad.write("[Information]\nName=x\n");
    bad.close();
    r = krmctl({"module", "list", lib});
    QCOMPARE(r.exitCode, 1);
    // The good board is still listed, but the broken file turns the exit code to 1 and is named on
    // stderr with the missing key.
    QCOMPARE(r.out.count(QLatin1Char('\n')), 1);
    QVERIFY2(r.err.contains(QStringLiteral("broken.module")) && r.err.contains(QStringLiteral("DataType")), qPrintable(r.err));

    r = krmctl({"module", "apply", "--dry-run", file});
    QCOMPARE(r.exitCode, 0);
    CardConfigModel model;
    model.productType = PROD_TYPE_HDMI;
    b.applyTo(&model);
    QCOMPARE(model.module.xnum, 96);
    // The scan text "12扫" becomes 11 in the model, and fromModel below turns it back into the same
    // text.
    QCOMPARE(model.module.scan, 11);
    QCOMPARE(model.module.direction, 2);
    QStringList expected = TransferBatches::moduleConfigBatch(model).frames;
    for (QString &f : expected) {
        // Here every frame is addressed to board ff before the checksum is recomputed.
        f.replace(FrameCodec::kBoardPos, 2, QStringLiteral("ff"));
        f = FrameCodec::withChecksum(f);
    }
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    QCOMPARE(BoardInfo::fromModel(model, b.name).scan, b.scan);

    // A board file that does not load sends nothing and exits with 1.
    r = krmctl({"module", "apply", "--dry-run", bad.fileName()});
    QCOMPARE(r.exitCode, 1);
    QVERIFY(r.out.isEmpty());

    // One card: the same frames, addressed to port 3, card 258.
    r = krmctl({"module", "send-card", "--dry-run", file, "3", "258"});
    QCOMPARE(r.exitCode, 0);
    // The same batch readdressed to port 3, card 258 must differ from the batch for all cards.
    QStringList oneCard = SingleCardFrames::readdress(TransferBatches::moduleConfigBatch(model).frames, 3, 258);
    for (QString &f : oneCard) {
        f.replace(FrameCodec::kBoardPos, 2, QStringLiteral("ff"));
        f = FrameCodec::withChecksum(f);
    }
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), oneCard);
    QVERIFY(oneCard != expected);
    // A port of 5, a card of 0, a port that is not a number and a missing card are each refused
    // with exit code 2 and no output.
    for (const QStringList &args : {QStringList{"5", "1"}, QStringList{"1", "0"}, QStringList{"x", "1"}, QStringList{"1"}}) {
        r = krmctl(QStringList{"module", "send-card", "--dry-run", file} + args);
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.out.isEmpty());
    }
}

QTEST_GUILESS_MAIN(tst_ModuleCli)
#include "tst_ModuleCli.moc"
