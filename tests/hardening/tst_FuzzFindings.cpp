#include <QtTest>

#include "cardconfig/ProductRecord.h"
#include "detect/VersionRecord.h"

// Inputs the fuzz targets found, kept as plain tests so they run with every build. QString's
// toInt() accepts a sign, so "-5" and "-2" slipped through the hex field checks.
class tst_FuzzFindings : public QObject
{
    Q_OBJECT
private slots:
    void productRecordRefusesSignedFields_data();
    void productRecordRefusesSignedFields();
    void versionRecordStopsAtNegativeLength();
};

void tst_FuzzFindings::productRecordRefusesSignedFields_data()
{
    QTest::addColumn<QString>("data");
    QTest::newRow("negative type indexed before the texts") << "-503efB30B0";
    QTest::newRow("negative length stepped backwards for ever") << "00-2";
    QTest::newRow("sign on a later entry") << "0000+1-1";
}

void tst_FuzzFindings::productRecordRefusesSignedFields()
{
    QFETCH(QString, data);
    ProductTexts texts;
    texts.fill(QStringLiteral("before"));
    const ProductTexts before = texts;
    CardMessage message;
    QVERIFY(!ProductRecord::decode(data, texts, &message));
    QCOMPARE(message.text, ProductRecord::decodeErrorText());
    QVERIFY(texts == before);
}

void tst_FuzzFindings::versionRecordStopsAtNegativeLength()
{
    // Versions, then a cabinet entry of type 0 with length "-2": returned at all means no loop.
    const VersionRecord r = VersionRecord::parse(QString(80, QLatin1Char('0')) + QStringLiteral("00-2"));
    QCOMPARE(r.fpgaVersion.size(), 20);
    QVERIFY(!r.hasCabinetInfo());
}

QTEST_GUILESS_MAIN(tst_FuzzFindings)
#include "tst_FuzzFindings.moc"
