/*
 * Checks that BoardStateDump turns frames received by a two-board SimChain into the expected JSON
 * at slash-separated paths, and that a running krmsim keeps its state file in step with writes
 * sent through krmctl. Each row of shows_data gives hand-written frames, a board, a path and an
 * expected value; shows replays the frames on a fresh chain, dumps that one board and looks the
 * path up with at(). An undefined QJsonValue as the expected value lets a row require that a write
 * leaves no trace under a path. The process test needs KRMSIM and KRMCTL in the environment and
 * skips otherwise.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "BoardStateDump.h"
#include "SimChain.h"
#include "common/KrmsimProcess.h"
#include "protocol/FrameCodec.h"
#include "support/SimTestFrames.h"

// What the state dump shows of the receiving-card registers, the HDMI layout, the driver-IC
// registers and the module tables, driven with frames spelled out here (not by the program's
// builders); and krmsim rewriting its state file after each such write.
namespace {

using SimTestFrames::FrameSpec;

// Fills a FrameSpec with the given code, board, receiver, address and hex data and returns the
// frame as text; the checksum is added later in boardAfter. A board of 0xFF is passed where a row
// wants a frame that reaches every board.
QString write(const QString &code, const QString &receiver, const QString &address, const char *hex, int board = 1)
{
    FrameSpec s;
    s.code = code;
    s.board = board;
    s.receiver = receiver;
    s.address = address;
    s.data = QByteArray::fromHex(hex);
    return SimTestFrames::text(s);
}

// Receiver "ffffff" writes are read back under cardRegisters/values; a frame to one receiver, such
// as "010200", lands under cardRegisters/cards/010200 instead.
QString toCards(const QString &code, const QString &address, const char *hex)
{
    return write(code, QStringLiteral("ffffff"), address, hex);
}

// "a/b/c" into the board's object; undefined where a key is missing.
QJsonValue at(const QJsonObject &board, const QString &path)
{
    // A step through a value that is not an object also gives Undefined, because toObject()
    // returns an empty object for it, so arrays cannot be indexed this way.
    QJsonValue v = board;
    for (const QString &key : path.split(QLatin1Char('/')))
        v = v.toObject().value(key);
    return v;
}

QString shown(const QJsonValue &v)
{
    // A QJsonDocument holds only an object or an array, so the value is wrapped in a one-element
    // array: 8 prints as [8] and "aa55" as ["aa55"].
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
}

QJsonObject boardAfter(const QStringList &frames, int board)
{
    // Two boards, so rows can show a frame for board 2 leaving board 1 at its default, and a board
    // 0xFF frame reaching board 2.
    SimChain::Config config;
    config.boards = 2;
    config.receivers = 2;
    SimChain chain(config);
    // Each text frame gets its checksum appended and is turned into bytes before the chain takes
    // it; replies are dropped, since only the resulting state is checked.
    for (const QString &f : frames)
        chain.handle(FrameCodec::textToBytes(FrameCodec::withChecksum(f)), 0);
    // Each call builds a new chain, so rows never see each other's writes.
    return BoardStateDump::board(chain.board(board), chain.context(board));
}

} // namespace

class tst_SimStateDump : public QObject
{
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test locations, so whatever the code under test stores
    // through it stays out of the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void shows_data();
    void shows();
    void stateFileFollowsEachWrite();
};

void tst_SimStateDump::shows_data()
{
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("board");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("expected");
    const QJsonValue absent(QJsonValue::Undefined);

    const QString chip = toCards("0300", "01000000", "02");
    QTest::newRow("chip by name") << QStringList{chip} << 1 << "cardRegisters/values/moduleChip" << QJsonValue(2);
    QTest::newRow("on every board a broadcast reaches")
        << QStringList{write("0300", "ffffff", "01000000", "03", 0xFF)} << 2 << "cardRegisters/values/moduleChip"
        << QJsonValue(3);
    QTest::newRow("scan") << QStringList{toCards("0a00", "08000000", "08")} << 1 << "cardRegisters/values/scan"
                          << QJsonValue(8);
    // The data is hex: "50" is 80, and at the next row "10" is 16.
    QTest::newRow("module width") << QStringList{toCards("0600", "04000000", "50")} << 1
                                  << "cardRegisters/values/moduleWidth" << QJsonValue(80);
    QTest::newRow("chip amount") << QStringList{toCards("1100", "02000000", "10")} << 1
                                 << "cardRegisters/values/chipAmount" << QJsonValue(16);
    QTest::newRow("two bytes, high first") << QStringList{toCards("0800", "06000000", "0102")} << 1
                                           << "cardRegisters/values/totalDataGroups" << QJsonValue(258);
    // Receiver 000000 at register 52; 0x4e20 is 20000, high byte first like the other card
    // registers, and below 0x2134 is 8500.
    QTest::newRow("DCLK to the sending card")
        << QStringList{write("5d00", "000000", "52000000", "4e20")} << 1 << "cardRegisters/values/dclkFreq"
        << QJsonValue(20000);
    QTest::newRow("brightness efficiency") << QStringList{toCards("5800", "3e000000", "2134")} << 1
                                           << "cardRegisters/values/brightness" << QJsonValue(8500);
    // One code at two registers: each under its own name.
    const QStringList code0400{toCards("0400", "02000000", "01"), write("0400", "000000", "52000000", "30d4")};
    // Code 0400 goes to all cards at register 02 and to receiver 000000 at register 52; the dump
    // shows 0x01 as oePolarity and 0x30d4 = 12500 as icndDivisionFreq.
    QTest::newRow("OE polarity beside") << code0400 << 1 << "cardRegisters/values/oePolarity" << QJsonValue(1);
    QTest::newRow("the division frequency") << code0400 << 1 << "cardRegisters/values/icndDivisionFreq"
                                            << QJsonValue(12500);
    // Only the chip frame was sent, so scan must be Undefined rather than 0: a register never
    // written is left out.
    QTest::newRow("never written: absent") << QStringList{chip} << 1 << "cardRegisters/values/scan" << absent;
    // A code without a name is kept as hex text under raw/<code>/<register>, the register key
    // being the first address byte: address "00000000" gives "00".
    QTest::newRow("unnamed: raw by code and register")
        << QStringList{toCards("8000", "00000000", "aa55")} << 1 << "cardRegisters/raw/8000/00" << QJsonValue("aa55");

    const QString oneCard = write("0300", "010200", "01000000", "05");
    QTest::newRow("one card by port") << QStringList{chip, oneCard} << 1
                                      << "cardRegisters/cards/010200/values/moduleChip" << QJsonValue(5);
    // The card-specific write lands only under cards/010200; the all-cards value from the chip
    // frame stays 2.
    QTest::newRow("one card leaves all cards' value") << QStringList{chip, oneCard} << 1
                                                      << "cardRegisters/values/moduleChip" << QJsonValue(2);

    // Driver-IC writes are kept as hex text under driverIc/<code>/<first address byte>, so
    // registers "59" and "5a" of code 7000 sit side by side, and none of them shows under
    // cardRegisters/raw.
    const QStringList drivers{toCards("7000", "59000000", "87"), toCards("7000", "5a000000", "872b"),
                              toCards("7b00", "64000000", "2b"), toCards("1d03", "65000000", "01")};
    QTest::newRow("setup byte") << drivers << 1 << "driverIc/7000/59" << QJsonValue("87");
    QTest::newRow("editor register, same code") << drivers << 1 << "driverIc/7000/5a" << QJsonValue("872b");
    QTest::newRow("last setup byte") << drivers << 1 << "driverIc/7b00/64" << QJsonValue("2b");
    QTest::newRow("dead pixel removal") << drivers << 1 << "driverIc/1d03/65" << QJsonValue("01");
    QTest::newRow("driver ICs not raw") << drivers << 1 << "cardRegisters/raw/7000" << absent;

    // Table data is read as 16-bit entries, low byte first: "07000600" gives [7, 6]. An unwritten
    // table is an empty array, not Undefined.
    QTest::newRow("module rows table") << QStringList{toCards("2000", "00000000", "07000600")} << 1
                                       << "module/tables/2000" << QJsonValue(QJsonArray{7, 6});
    QTest::newRow("module chip table unwritten") << QStringList{} << 1 << "module/tables/1000"
                                                 << QJsonValue(QJsonArray{});

    // Card n of an HDMI wall is board n; the screen-wide values go to every board.
    const QStringList layout{write("3801", "010000", "00000000", "0002", 2),
                             write("3301", "010000", "00000000", "4000", 2),
                             write("2201", "010000", "00000000", "03", 0xFF)};
    // Layout values are low byte first, unlike card registers: "0002" at code 3801 gives startX
    // 512 and "4000" at code 3301 gives height 64, both for board 2 only.
    QTest::newRow("card start X") << layout << 2 << "hdmi/startX" << QJsonValue(512);
    QTest::newRow("card height") << layout << 2 << "hdmi/height" << QJsonValue(64);
    // Board 1 got no per-card layout frame, so its height stays at the standard screen's 128,
    // while the board 0xFF frame still sets its columns to 3.
    QTest::newRow("other card: the standard screen") << layout << 1 << "hdmi/height" << QJsonValue(128);
    QTest::newRow("screen columns") << layout << 1 << "hdmi/screen/columns" << QJsonValue(3);
    QTest::newRow("standard screen start X of card 2") << QStringList{} << 2 << "hdmi/startX" << QJsonValue(128);
    const QStringList screenType{write("0001", "010000", "00000000", "02")};
    // Code 0001 to receiver 010000 is no named layout value: it stays raw under 0001/00 and makes
    // no cards/010000 entry, though the receiver looks like a card address.
    QTest::newRow("other screen values: raw") << screenType << 1 << "cardRegisters/raw/0001/00" << QJsonValue("02");
    QTest::newRow("screen values name no card") << screenType << 1 << "cardRegisters/cards/010000" << absent;
}

void tst_SimStateDump::shows()
{
    QFETCH(QStringList, frames);
    QFETCH(int, board);
    QFETCH(QString, path);
    QFETCH(QJsonValue, expected);
    const QJsonValue got = at(boardAfter(frames, board), path);
    // QVERIFY2 rather than QCOMPARE, so a failure prints both values as compact JSON.
    QVERIFY2(got == expected, qPrintable(shown(got) + " instead of " + shown(expected)));
}

// Through krmctl and the pty: once a write is acknowledged the state file shows it, and the
// keys that were there before stay.
void tst_SimStateDump::stateFileFollowsEachWrite()
{
    if (!KrmsimProcess::programsKnown())
        QSKIP("KRMSIM or KRMCTL is not set (ctest sets them)");
    KrmsimProcess sim;
    // One board, its state file under sim.path(); each krmctl run below connects to sim.port() and
    // sends one frame to board 1.
    QVERIFY2(sim.start({"--boards", "1", "--state-file", sim.path("state.json")}), qPrintable(sim.errorString()));
    // Each step touches a different part of the dump with its expected value; low byte first
    // again, "2000" is startY 32 and "0f000e00" the table [15, 14].
    const struct
    {
        QString frame;
        QString path;
        QJsonValue value;
    } steps[] = {
        {toCards("0a00", "08000000", "10"), "cardRegisters/values/scan", 16},
        {toCards("8000", "00000000", "01"), "cardRegisters/raw/8000/00", "01"},
        {toCards("7400", "5d000000", "c4"), "driverIc/7400/5d", "c4"},
        {write("3901", "010000", "00000000", "2000"), "hdmi/startY", 32},
        {toCards("2100", "00000000", "0f000e00"), "module/tables/2100", QJsonArray{15, 14}},
    };
    for (const auto &step : steps) {
        const ProgramRun r = sim.krmctl({"--port", sim.port(), "--board", "1", "send", step.frame});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QFile f(sim.path("state.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is read anew after each acknowledged send; the board is the first entry of its
        // "boards" array.
        const QJsonObject board = QJsonDocument::fromJson(f.readAll()).object().value("boards").toArray().at(0).toObject();
        const QJsonValue got = at(board, step.path);
        QVERIFY2(got == step.value, qPrintable(step.path + ": " + shown(got)));
        // These top-level keys must survive every write, so a rewrite that keeps only the changed
        // section fails here.
        for (const char *key : {"board", "brightness", "gammaMode", "grayLast", "tables", "correction", "position",
                                "seam", "module", "storedImages"})
            QVERIFY2(board.contains(QLatin1String(key)), key);
    }
}

QTEST_MAIN(tst_SimStateDump)
#include "tst_SimStateDump.moc"
