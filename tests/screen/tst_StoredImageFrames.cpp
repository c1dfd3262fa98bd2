/*
 * Checks that StoredImageFrames turns a stored RGB image into hex frame strings, and that it
 * refuses a bad slot, too few pixel bytes, an empty image or an oversized row with an empty list
 * and an error. It also checks that a header read back from the frames, together with the section
 * payloads, rebuilds the same image. Finally it checks that parseHeader rejects malformed header
 * text and leaves the caller's Header untouched.
 */
#include <QtTest>

#include "screen/StoredImageFrames.h"

using When = StoredImageFrames::When;

class tst_StoredImageFrames : public QObject
{
    Q_OBJECT
private slots:
    void fourByTwo_data();
    void fourByTwo();
    void refusals_data();
    void refusals();
    void readBack();
    void badReadBack_data();
    void badReadBack();

private:
    // Pixel bytes run 1 to 24, one value per byte of the 4 x 2 x 3 image, so a byte in the wrong
    // place or section changes the expected hex.
    static StoredImage fourByTwoImage()
    {
        StoredImage image;
        image.width = 4;
        image.height = 2;
        for (int i = 1; i <= 24; ++i)
            image.rgb.append(char(i));
        return image;
    }
};

void tst_StoredImageFrames::fourByTwo_data()
{
    QTest::addColumn<int>("sectionSize");
    QTest::addColumn<int>("when");
    QTest::addColumn<QStringList>("frames");
    // One row a section: header, row 0, row 1, end with the count.
    QTest::newRow("12-byte sections, slot 3, signal loss")
        << 12 << int(When::SignalLoss)
        << QStringList{"55aa004300fe01000000000100030000000c00040002000200010018000000",
                       "55aa004301fe01000000000100030000000c000102030405060708090a0b0c",
                       "55aa004301fe01000000000100030000010c000d0e0f101112131415161718",
                       "55aa004302fe0100000000010003000002010001"};
    // The default sections take both rows at once.
    QTest::newRow("default sections, slot 3, start-up")
        << int(StoredImageFrames::kDefaultSectionSize) << int(When::Startup)
        << QStringList{"55aa004300fe01000000000100030000000c00040002000100020018000000",
                       "55aa004301fe010000000001000300000018000102030405060708090a0b0c0d0e0f101112131415161718",
                       "55aa004302fe0100000000010003000001010001"};
}

void tst_StoredImageFrames::fourByTwo()
{
    QFETCH(int, sectionSize);
    QFETCH(int, when);
    QFETCH(QStringList, frames);
    QString error;
    // The error string must stay empty whenever a frame list comes back.
    QCOMPARE(StoredImageFrames::sendList(fourByTwoImage(), 3, When(when), &error, sectionSize), frames);
    QVERIFY(error.isEmpty());
}

void tst_StoredImageFrames::refusals_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("slot");
    // Slots 0 and 9 are refused, while slots 1, 3 and 8 are accepted elsewhere in these tests.
    QTest::newRow("slot 0") << 4 << 2 << 24 << 0;
    QTest::newRow("slot 9") << 4 << 2 << 24 << 9;
    // A 4 x 2 image needs 24 RGB bytes, so 23 is one short.
    QTest::newRow("pixels missing") << 4 << 2 << 23 << 1;
    QTest::newRow("empty") << 0 << 0 << 0 << 1;
    // One row of 21846 pixels carries 65538 RGB bytes.
    QTest::newRow("row longer than a frame") << 21846 << 1 << 21846 * 3 << 1;
}

void tst_StoredImageFrames::refusals()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bytes);
    QFETCH(int, slot);
    StoredImage image;
    image.width = width;
    image.height = height;
    image.rgb = QByteArray(bytes, '\x7f');
    QString error;
    // No section size is passed, so the default size applies; refusal means an empty list and a
    // non-empty error together.
    QVERIFY(StoredImageFrames::sendList(image, slot, When::Startup, &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

// What the sections carry comes back as the same image, through the header a read returns.
void tst_StoredImageFrames::readBack()
{
    StoredImage image;
    image.width = 300;
    image.height = 7;
    // The pattern i * 31 mod 251 fills 300 x 7 x 3 = 6300 bytes without a short repeat, so a
    // shifted or dropped row breaks the equality.
    for (int i = 0; i < image.width * image.height * 3; ++i)
        image.rgb.append(char(i * 31 % 251));
    QString error;
    // Rows are 900 bytes, and 2000 bytes hold two of them, so the 7 rows need four sections: 2 + 2
    // + 2 + 1.
    const QStringList sent = StoredImageFrames::sendList(image, 8, When::SignalLoss, &error, 2000);
    QVERIFY2(!sent.isEmpty(), qPrintable(error));
    StoredImageFrames::Header header;
    // The first 38 hex characters of the header frame are skipped; parseHeader sees only what
    // follows.
    QVERIFY2(StoredImageFrames::parseHeader(sent.first().mid(38), &header, &error), qPrintable(error));
    QCOMPARE(header.rowsPerSection, 2); // 2000 bytes hold two rows of 900
    QCOMPARE(header.sectionCount(), 4);
    QCOMPARE(header.when, When::SignalLoss);
    const QStringList reads = StoredImageFrames::sectionReadFrames(header, 8);
    QCOMPARE(reads.size(), 4);
    QStringList data;
    for (int i = 0; i < reads.size(); ++i) {
        // Each read asks for exactly what its section carried, at the same address.
        QCOMPARE(reads.at(i).mid(26, 12), sent.at(i + 1).mid(26, 12));
        // Index i + 1 skips the header frame at index 0, and mid(38) keeps only each section's
        // payload for assemble.
        data << sent.at(i + 1).mid(38);
    }
    QCOMPARE(StoredImageFrames::headerReadFrame(8), QStringLiteral("55aa004300fe01000000000000080000000c00"));
    StoredImage back;
    QVERIFY2(StoredImageFrames::assemble(header, data, &back, &error), qPrintable(error));
    QVERIFY(back == image);
}

void tst_StoredImageFrames::badReadBack_data()
{
    QTest::addColumn<QString>("header");
    // The short row has 22 hex characters where the other rows have 24.
    QTest::newRow("short") << "0400020002000100180000";
    QTest::newRow("not hex") << "04000200020001001800zz00";
    QTest::newRow("empty slot") << "000000000000000000000000";
    QTest::newRow("when 3") << "040002000300010018000000";
    QTest::newRow("size does not match") << "040002000200010019000000";
    QTest::newRow("no rows a section") << "040002000200000018000000";
}

void tst_StoredImageFrames::badReadBack()
{
    QFETCH(QString, header);
    StoredImageFrames::Header h;
    // Width is preset to 9, so the final check shows that a failed parse writes nothing into the
    // Header.
    h.width = 9;
    QString error;
    QVERIFY(!StoredImageFrames::parseHeader(header, &h, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(h.width, 9);
}

QTEST_GUILESS_MAIN(tst_StoredImageFrames)
#include "tst_StoredImageFrames.moc"
