/*
 * Runs frames through a CommandEngine wired to a simulated chain and checks that reading back
 * returns what was written. Each test builds a Rig, sends a write list and waits for listFinished,
 * then sends a read list while a lambda collects the engine's answer signals. The HDMI test feeds
 * those answers to ScreenReadBack and compares the rebuilt screen. The BNC test gathers the raw
 * table answers per port.
 */
#include <QtTest>

#include "common/ScriptedPrompter.h"
#include "SimLink.h"
#include "engine/CommandEngine.h"
#include "screen/ScreenFrames.h"
#include "screen/ScreenReadBack.h"

// The HDMI layout sent through the engine to the simulated chain and read back the way the
// page reads it: the same cells must come back in the same order. Each HDMI card is a board
// of the chain (its frames are addressed to its number).
class tst_ScreenSimRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    // Qt's test mode points QStandardPaths at test-only locations, so runs do not touch the user's
    // real settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void hdmiLayoutComesBackInCablingOrder_data();
    void hdmiLayoutComesBackInCablingOrder();
    void bncTablesAreKeptPerPort();
};

namespace {

// Upper bound in milliseconds for one list to finish.
constexpr int kTimeoutMs = 20000;

struct Rig
{
    // Opens the simulated link with the requested board count and product. It then sets the engine
    // up as a connected system whose context agrees with the link: product type 0 for HDMI and 1
    // otherwise, the same board count, and the config page marked as shown.
    explicit Rig(int boards, SimChain::Product product)
        : link([&] {
              SimChain::Config c;
              c.boards = boards;
              c.product = product;
              return c;
          }())
    {
        link.open(QStringLiteral("sim"));
        engine.setPrompter(&prompter);
        engine.setSerialLink(&link);
        engine.setTimeScale(0.01);
        engine.context().productType = product == SimChain::Product::Hdmi ? 0 : 1;
        engine.context().connectedBoardCount = boards;
        engine.context().configPageShown = true;
        engine.setSystemConnected(true);
    }
    bool run(const QStringList &frames)
    {
        // The spy exists before SendCommand, so a list that finishes at once is still caught;
        // run() returns false if the list does not finish within the timeout.
        QSignalSpy finished(&engine, &CommandEngine::listFinished);
        engine.SendCommand(frames);
        return finished.wait(kTimeoutMs);
    }

    // These are declared before the engine, so they are built before it and destroyed after it,
    // outliving the engine's pointers to them.
    SimLink link;
    ScriptedPrompter prompter;
    CommandEngine engine;
};

} // namespace

void tst_ScreenSimRoundTrip::hdmiLayoutComesBackInCablingOrder_data()
{
    QTest::addColumn<int>("product");
    QTest::newRow("HDMI product") << int(SimChain::Product::Hdmi);
    // The BNC product must return the same HDMI layout too.
    QTest::newRow("BNC product") << int(SimChain::Product::Bnc);
}

void tst_ScreenSimRoundTrip::hdmiLayoutComesBackInCablingOrder()
{
    QFETCH(int, product);
    StandardScreen sent;
    sent.startX = 1920; // travels as "8007": the byte order must survive the round trip
    sent.startY = 64;
    sent.columns = 3;
    sent.rows = 2;
    sent.cardWidth = 256;
    sent.cardHeight = 128;
    sent.hideLine = true;
    sent.cells[0] = {QPoint(2, 1), QPoint(0, 0), QPoint(1, 1), QPoint(2, 0)};
    const int cards = sent.cells[0].size();

    Rig rig(cards, SimChain::Product(product));
    QString error;
    const QStringList frames = ScreenFrames::hdmi(sent.layout(true), &error);
    QVERIFY2(!frames.isEmpty(), qPrintable(error));
    QVERIFY(rig.run(frames));

    ScreenReadBack readBack;
    readBack.start(cards, SimpleScreen(), StandardScreen());
    QVector<QPoint> cells;
    QStringList warnings;
    // Connected only after the write list has finished, so only answers to the read list reach
    // readBack; the cells are taken from the CellsComplete outcome.
    connect(&rig.engine, &CommandEngine::ReadScrConnectFromHardware, this,
            [&](int desAddr, const QString &code, int data) {
                const ScreenReadBack::Outcome out = readBack.apply(desAddr, code, data);
                if (out.effect == ScreenReadBack::Effect::CellsComplete)
                    cells = out.cells;
                else if (out.effect == ScreenReadBack::Effect::Warning)
                    warnings << out.warning;
            });
    QVERIFY(rig.run(ScreenFrames::readList(cards, &error)));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    // The scripted prompter must not have been asked anything during either list.
    QVERIFY2(rig.prompter.texts().isEmpty(), qPrintable(rig.prompter.texts().join(QLatin1Char('\n'))));
    QCOMPARE(cells, sent.cells[0]);
    const StandardScreen &got = readBack.standard();
    QCOMPARE(got.startX, sent.startX);
    QCOMPARE(got.startY, sent.startY);
    QCOMPARE(got.columns, sent.columns);
    QCOMPARE(got.rows, sent.rows);
    QCOMPARE(got.cardWidth, sent.cardWidth);
    QCOMPARE(got.cardHeight, sent.cardHeight);
    QCOMPARE(got.hideLine, sent.hideLine);
}

// The four cutting tables of each port are kept apart by the output byte: a read on port 2
// returns port 2's table, not the last one written.
void tst_ScreenSimRoundTrip::bncTablesAreKeptPerPort()
{
    StandardScreen screen;
    screen.columns = 4;
    screen.rows = 1;
    screen.cardWidth = 128;
    screen.cardHeight = 64;
    // Each port's cells are clicked right to left with the start left at 0, so port 1's X table
    // runs 128 then 0 and port 2's runs 384 then 256.
    screen.cells[1] = {QPoint(1, 0), QPoint(0, 0)};
    screen.cells[2] = {QPoint(3, 0), QPoint(2, 0)};
    Rig rig(1, SimChain::Product::Bnc);
    QString error;
    const QStringList frames = ScreenFrames::bnc(screen.layout(false), &error);
    QVERIFY2(!frames.isEmpty(), qPrintable(error));
    QVERIFY(rig.run(frames));

    QStringList tables;
    // Each DisplayPara answer is joined as code:data so that all eight can be compared at once.
    connect(&rig.engine, &CommandEngine::DisplayPara, this,
            [&](const QString &code, const QString &data) { tables << code + QLatin1Char(':') + data; });
    QStringList reads;
    for (int port : {1, 2})
        for (const char *code : {"1d01", "1e01", "1f01", "2001"}) {
            QString frame = ScreenFrames::readFrame(QLatin1String(code), 1, 4);
            // Characters 14 and 15 of the read frame select the port, written 01 or 02 here.
            frame.replace(14, 2, QStringLiteral("0%1").arg(port)); // the output byte
            reads << frame;
        }
    QVERIFY(rig.run(reads));
    // The two ports' X tables differ, so a port 2 read that returned port 1's values would fail
    // here.
    QCOMPARE(tables, (QStringList{"1d01:80000000", "1e01:00000000", "1f01:80008000", "2001:40004000",
                                  "1d01:80010001", "1e01:00000000", "1f01:80008000", "2001:40004000"}));
}

QTEST_MAIN(tst_ScreenSimRoundTrip)
#include "tst_ScreenSimRoundTrip.moc"
