#include <QtTest>

#include "protocol/FrameCodec.h"
#include "protocol/TextField.h"

class tst_TextField : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void encode();
    void wireRoundTrip_data();
    void wireRoundTrip();
    void malformed_data();
    void malformed();
};

void tst_TextField::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_TextField::encode()
{
    // Digits are lower-case hex, and every character gets its own group, ASCII included.
    QCOMPARE(TextField::encode(QStringLiteral("P3.9")), QStringLiteral("\\u0050\\u0033\\u002e\\u0039"));
    QCOMPARE(TextField::encode(QStringLiteral("中文")), QStringLiteral("\\u4e2d\\u6587"));
    // Three bytes per unit: ef for the marker, then the code unit with its high byte first.
    QCOMPARE(FrameCodec::textToBytes(TextField::encode(QStringLiteral("中"))), QByteArray::fromHex("ef4e2d"));
}

void tst_TextField::wireRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QStringLiteral("P3.91 500x500");
    QTest::newRow("chinese") << QStringLiteral("户外全彩压铸铝箱体");
    QTest::newRow("empty") << QString();
    // Characters whose own bytes are EF must not be taken for markers.
    QTest::newRow("U+00EF") << QStringLiteral("naïve");
    QTest::newRow("U+4EEF") << QString(QChar(0x4eef));
    QTest::newRow("U+EFEF") << QString(QChar(0xefef)) + QChar(0xef00);
    QTest::newRow("surrogate pair") << QString::fromUtf8("\xF0\x9F\x98\x80");
}

// Page encodes, the link sends bytes, the reader turns EF back into "\u" and decodes.
void tst_TextField::wireRoundTrip()
{
    QFETCH(QString, text);
    const QByteArray wire = FrameCodec::textToBytes(TextField::encode(text));
    // QString size counts UTF-16 units, so the surrogate pair makes two groups and six bytes.
    QCOMPARE(wire.size(), text.size() * 3);
    const QString field = TextField::markersFromWire(FrameCodec::bytesToText(wire));
    // The output is pre-filled so the test can see that decode replaced it.
    QString decoded = QStringLiteral("untouched");
    QVERIFY(TextField::decode(field, decoded));
    QCOMPARE(decoded, text);
}

void tst_TextField::malformed_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("short group") << "\\u4e2";
    QTest::newRow("missing marker") << "4e2d\\u4e2d";
    QTest::newRow("wrong marker") << "\\x4e2d";
    QTest::newRow("non-hex digit") << "\\u4e2g";
    // Only ASCII hex digits count; a Latin-1 letter or a full-width digit is refused.
    QTest::newRow("latin-1 letter") << QStringLiteral("\\u4e2é");
    QTest::newRow("full-width digit") << QStringLiteral("\\u４e2d");
    QTest::newRow("sign") << "\\u+e2d";
    // ef4e read back from the wire gives a marker with only two digits, too short to decode.
    QTest::newRow("marker cut off on the wire") << TextField::markersFromWire(QStringLiteral("ef4e"));
}

void tst_TextField::malformed()
{
    QFETCH(QString, field);
    QString text = QStringLiteral("untouched");
    QVERIFY(!TextField::decode(field, text));
    // A failed decode must not write to its output.
    QCOMPARE(text, QStringLiteral("untouched"));
}

QTEST_GUILESS_MAIN(tst_TextField)
#include "tst_TextField.moc"
