/*
 * Checks each protocol code against its expected reply time, wait text and visibility flag, and
 * each broadcast code against its expected pause, using data-driven Qt test rows. The expected
 * values are typed in per row, and each data function feeds the test function of the same name.
 * One engine at time scale 1 is shared by all rows, so its scaled value must equal the raw table
 * value.
 */
#include <QtTest>

#include "engine/CommandEngine.h"
#include "engine/ReplyTimeTable.h"

// The reply time and wait text of every code, and the pause after a broadcast frame that gets
// no reply, written out from the protocol's table rather than read from the code. The engine
// runs at time scale 1 here, so what it would wait is what the table says; nothing sleeps.
class tst_ReplyTimeTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void replyTimes_data();
    void replyTimes();
    void broadcastPauses_data();
    void broadcastPauses();

private:
    // Shared by every row; only its scaled() is called, so the scale set once in initTestCase
    // holds throughout.
    CommandEngine m_engine;
};

void tst_ReplyTimeTable::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // At scale 1 scaled() must return its input unchanged, so the scaled comparisons below repeat
    // the table values exactly; any other scale would make those rows fail.
    m_engine.setTimeScale(1.0);
}

void tst_ReplyTimeTable::replyTimes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("isRead");
    QTest::addColumn<int>("replyMs");
    QTest::addColumn<QString>("waitText"); // empty: the dialog keeps its text
    // True for the listed codes, whose wait dialog is always shown; false for every other code.
    QTest::addColumn<bool>("alwaysShown");
    const QString upgrade = QStringLiteral("正在硬件升级，请勿进行其他操作!");
    const QString solidify = QStringLiteral("正在固化指令，请勿进行其他操作!");
    const QString readCorrection = QStringLiteral("正在读取矫正数据，请勿进行其他操作!");
    const QString sendCorrection = QStringLiteral("正在发送矫正数据，请勿进行其他操作!");
    const QString plain = QStringLiteral("正在发送指令，请勿进行其他操作!");
    QTest::newRow("1000") << "1000" << false << 6000 << "发送位置校正表，请勿进行其他操作!" << true;
    QTest::newRow("2102") << "2102" << false << 120000 << upgrade << true;
    QTest::newRow("2202") << "2202" << false << 120000 << upgrade << true;
    QTest::newRow("4001") << "4001" << false << 120000 << solidify << true;
    QTest::newRow("4101") << "4101" << false << 120000 << solidify << true;
    // For 3202 and 3302 only the read flag picks the text: reading rows expect the read-correction
    // text, writing rows the send-correction text, both at 60000 ms.
    QTest::newRow("3202 read") << "3202" << true << 60000 << readCorrection << true;
    QTest::newRow("3202 write") << "3202" << false << 60000 << sendCorrection << true;
    QTest::newRow("3302 read") << "3302" << true << 60000 << readCorrection << true;
    QTest::newRow("3302 write") << "3302" << false << 60000 << sendCorrection << true;
    QTest::newRow("2002") << "2002" << false << 3000 << "正在接收升级完成指令，请勿进行其他操作!" << true;
    // The only row with empty text, so its entry must have keepText set.
    QTest::newRow("3403") << "3403" << false << 60000 << "" << true;
    QTest::newRow("3303") << "3303" << false << 15000 << "正在发送校正状态查询，请勿进行其他操作!" << true;
    QTest::newRow("3304") << "3304" << false << 10000 << "正在发送校准系数固化指令，请勿进行其他操作!" << true;
    // Any other code, neighbours of the listed ones included.
    for (const char *other : {"0002", "1001", "2302", "2402", "4002", "4102", "3203", "3305", "0300", "5800"})
        QTest::newRow(other) << other << false << 3000 << plain << false;
    // A read flag on an unlisted code changes nothing: still 3000 ms and the plain text.
    QTest::newRow("5800 read") << "5800" << true << 3000 << plain << false;
}

void tst_ReplyTimeTable::replyTimes()
{
    QFETCH(QString, code);
    QFETCH(bool, isRead);
    QFETCH(int, replyMs);
    QFETCH(QString, waitText);
    QFETCH(bool, alwaysShown);
    const ReplyTimeTable::Entry e = ReplyTimeTable::lookup(code, isRead);
    QCOMPARE(e.replyMs, replyMs);
    QCOMPARE(m_engine.scaled(e.replyMs), replyMs);
    // keepText must be true exactly when the expected text is empty, as in the 3403 row.
    QCOMPARE(e.keepText, waitText.isEmpty());
    QCOMPARE(e.waitText(), waitText);
    QCOMPARE(e.alwaysShown, alwaysShown);
}

void tst_ReplyTimeTable::broadcastPauses_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("boards");
    QTest::addColumn<int>("msPerBoard");
    QTest::addColumn<int>("pauseMs");
    // 4001 and 4101 pause a flat 1000 ms, whatever the board count or per-board time: 3 boards at
    // 100 ms still give 1000.
    QTest::newRow("4001") << "4001" << "00" << 3 << 100 << 1000;
    QTest::newRow("4101") << "4101" << "01" << 0 << 0 << 1000;
    // The connected-board count times the per-board time, plus 1000 ms.
    QTest::newRow("2102, 4 boards at 250 ms") << "2102" << "0011" << 4 << 250 << 2000;
    QTest::newRow("2102, 7 boards at 100 ms") << "2102" << "" << 7 << 100 << 1700;
    QTest::newRow("2102, no board") << "2102" << "" << 0 << 100 << 1000;
    // 60 ms per connected board.
    QTest::newRow("0b02, 5 boards") << "0b02" << "" << 5 << 100 << 300;
    QTest::newRow("0c02, 1 board") << "0c02" << "0001" << 1 << 0 << 60;
    QTest::newRow("0c02, no board") << "0c02" << "" << 0 << 0 << 0;
    // For 3100 the data field decides: "00" with 2 boards gives 200, "01" gives no pause.
    QTest::newRow("3100 with 00") << "3100" << "00" << 2 << 0 << 200;
    QTest::newRow("3100 with 01") << "3100" << "01" << 2 << 0 << 0;
    // A fixed 3000 ms, independent of the board count.
    QTest::newRow("b300") << "b300" << "" << 2 << 0 << 3000;
    // Every other code goes on at once.
    for (const char *other : {"0002", "0a02", "0d02", "2002", "2202", "4002", "b301", "3101", "5800"})
        QTest::newRow(other) << other << "00" << 4 << 250 << 0;
}

void tst_ReplyTimeTable::broadcastPauses()
{
    QFETCH(QString, code);
    QFETCH(QString, data);
    QFETCH(int, boards);
    QFETCH(int, msPerBoard);
    QFETCH(int, pauseMs);
    // Arguments are the code, its data field, the connected-board count and the per-board time.
    const int pause = ReplyTimeTable::broadcastPauseMs(code, data, boards, msPerBoard);
    QCOMPARE(pause, pauseMs);
    QCOMPARE(m_engine.scaled(pause), pauseMs);
}

QTEST_GUILESS_MAIN(tst_ReplyTimeTable)
#include "tst_ReplyTimeTable.moc"
