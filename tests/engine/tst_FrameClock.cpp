#include <QtTest>

#include "engine/FrameClock.h"

#include <ctime>

// The command view prints these times as they stand, so they must read as the local clock.
class tst_FrameClock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readsAsTheLocalClock();
};

void tst_FrameClock::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // A zone away from UTC, so a clock that forgot the offset cannot pass.
    qputenv("TZ", "CST-8");
    tzset();
}

void tst_FrameClock::readsAsTheLocalClock()
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
    FrameClock clock;
    // Twice: the second reading takes the cached offset.
    for (int i = 0; i < 2; ++i) {
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime now = clock.now();
        const QDateTime after = QDateTime::currentDateTime();
        QCOMPARE(now.offsetFromUtc(), 8 * 3600);
        QVERIFY(before.msecsTo(now) >= 0 && now.msecsTo(after) >= 0);
        QVERIFY(now.toString(format) >= before.toString(format));
        QVERIFY(now.toString(format) <= after.toString(format));
    }
}

QTEST_GUILESS_MAIN(tst_FrameClock)
#include "tst_FrameClock.moc"
