#include <QtTest>

#include "protocol/Command.h"
#include "protocol/FrameCodec.h"

class tst_FrameCodec : public QObject
{
    Q_OBJECT
private slots:
    void checksum_data();
    void checksum();
};

void tst_FrameCodec::checksum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("connection test") << "55aa000100fe0100000000010000000000010000" << "575600";
    QTest::newRow("shorter than five") << "55aa" << "555500";
    QTest::newRow("empty") << "" << "555500";
}

void tst_FrameCodec::checksum()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FrameCodec::checksumText(text), expected);
}

QTEST_GUILESS_MAIN(tst_FrameCodec)
#include "tst_FrameCodec.moc"
