/*
 * Tests the upgrade frame layer without any serial link. SectionPlan splits an image into
 * sections, and UpgradeFrames::build turns an UpgradeModel into a start frame, one frame per
 * section and an end frame. The output is checked against hand-written golden strings and fed
 * through a SimChain board that must reassemble the image. FirmwareFile's reading and refusals,
 * UpgradeCounter's wrap-around and UpgradeSettings' defaults and bad registry values are covered
 * too. build signals a refusal by returning an empty list and setting the error text.
 */
#include <QtTest>

#include "SimChain.h"
#include "protocol/FrameCodec.h"
#include "upgrade/FirmwareFile.h"
#include "upgrade/SectionPlan.h"
#include "upgrade/UpgradeCounter.h"
#include "upgrade/UpgradeFrames.h"
#include "upgrade/UpgradeSettings.h"
#include "settings/AppSettings.h"

Q_DECLARE_METATYPE(FirmwareKind)
Q_DECLARE_METATYPE(UpgradeTarget)

namespace {

// Same size and seed always give the same bytes; the default seed serves tests that compare sizes
// only.
QByteArray pattern(int size, quint32 seed = 7)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator rng(seed);
    for (char &c : b)
        c = char(rng.bounded(256));
    return b;
}

// Sets only the fields the tests vary; counter and systemType keep their defaults unless a test
// assigns them.
UpgradeModel model(FirmwareKind kind, UpgradeTarget target, const QByteArray &image, int sectionSize)
{
    UpgradeModel m;
    m.kind = kind;
    m.target = target;
    m.image = image;
    m.sectionSize = sectionSize;
    return m;
}

// The frame's length field, which must equal the number of data bytes the section frame carries.
int dataLength(const QString &frame)
{
    return FrameCodec::lengthField(frame);
}

} // namespace

class tst_UpgradeFrames : public QObject
{
    Q_OBJECT
private slots:
    // Keeps the settings test from touching the user's real registry.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void sections_data();
    void sections();
    void goldenFrames_data();
    void goldenFrames();
    void endCodeAndCounter();
    void simulatorReassembles_data();
    void simulatorReassembles();
    void refusedModels_data();
    void refusedModels();
    void refusedFiles_data();
    void refusedFiles();
    void fileDetails();
    void counterWraps();
    void settingsDefaultsAndBadValues();
};

// Section count is a ceiling division: 10241 / 5120 gives two full sections plus one of 1 byte, so
// count 3 and lastLength 1; 100 bytes fit in one 100-byte section.
void tst_UpgradeFrames::sections_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("sectionSize");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lastLength");
    QTest::newRow("exact 10240/5120") << 10240 << 5120 << 2 << 5120;
    QTest::newRow("one over 10241/5120") << 10241 << 5120 << 3 << 1;
    QTest::newRow("smaller than one section") << 100 << 5120 << 1 << 100;
    QTest::newRow("slow sections 5120/512") << 5120 << 512 << 10 << 512;
    QTest::newRow("one byte sections") << 3 << 1 << 3 << 1;
}

void tst_UpgradeFrames::sections()
{
    QFETCH(int, size);
    QFETCH(int, sectionSize);
    QFETCH(int, count);
    QFETCH(int, lastLength);
    const SectionPlan plan = SectionPlan::of(size, sectionSize);
    QCOMPARE(plan.count, qint64(count));
    QCOMPARE(plan.lastLength, lastLength);

    QString error;
    const QStringList frames
        = UpgradeFrames::build(model(FirmwareKind::Mcu, UpgradeTarget::SendingCard, pattern(size), sectionSize), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The start frame comes first and the end frame last, so section i sits at index i for i from
    // 1 to count.
    QCOMPARE(frames.size(), count + 2);
    for (int i = 1; i <= count; ++i) {
        const int expected = i == count ? lastLength : sectionSize;
        QCOMPARE(dataLength(frames.at(i)), expected);
        // Each data byte is two hex characters after the header: a 5120-byte section frame is
        // kHeaderChars + 10240 characters long.
        QCOMPARE(frames.at(i).size(), FrameCodec::kHeaderChars + 2 * expected);
    }
}

// Written out by hand from the frame layout, not from the builder.
void tst_UpgradeFrames::goldenFrames_data()
{
    QTest::addColumn<FirmwareKind>("kind");
    QTest::addColumn<UpgradeTarget>("target");
    QTest::addColumn<QStringList>("frames");
    // 5 bytes 01..05 in sections of 2: three sections, the last of 1 byte; counter 0x2a.
    QTest::newRow("MCU, sending card") << FirmwareKind::Mcu << UpgradeTarget::SendingCard
                                       << QStringList{"55aa002202fe0100ffffff012a000300000400" "05000000",
                                                      "55aa002102fe0100000000012a000300000200" "0102",
                                                      "55aa002102fe0100000000012a000300010200" "0304",
                                                      "55aa002102fe0100000000012a000300020100" "05",
                                                      "55aa002002fe0100ffffff012a000300000100" "00"};
    QTest::newRow("FPGA, sending card") << FirmwareKind::Fpga << UpgradeTarget::SendingCard
                                        << QStringList{"55aa002302fe0100ffffff012a000300000400" "05000000",
                                                       "55aa002102fe0100000000012a000300000200" "0102",
                                                       "55aa002102fe0100000000012a000300010200" "0304",
                                                       "55aa002102fe0100000000012a000300020100" "05",
                                                       "55aa002002fe0100ffffff012a000300000100" "00"};
    QTest::newRow("MCU, receiving cards") << FirmwareKind::Mcu << UpgradeTarget::ReceivingCards
                                          << QStringList{"55aa002202fe0101ffffff012a000300000400" "05000000",
                                                         "55aa002102fe0101ffffff012a000300000200" "0102",
                                                         "55aa002102fe0101ffffff012a000300010200" "0304",
                                                         "55aa002102fe0101ffffff012a000300020100" "05",
                                                         "55aa002002fe0101ffffff012a000300000100" "00"};
    QTest::newRow("FPGA, receiving cards") << FirmwareKind::Fpga << UpgradeTarget::ReceivingCards
                                           << QStringList{"55aa002402fe0101ffffff012a000300000400" "05000000",
                                                          "55aa002102fe0101ffffff012a000300000200" "0102",
                                                          "55aa002102fe0101ffffff012a000300010200" "0304",
                                                          "55aa002102fe0101ffffff012a000300020100" "05",
                                                          "55aa002002fe0101ffffff012a000300000100" "00"};
}

void tst_UpgradeFrames::goldenFrames()
{
    QFETCH(FirmwareKind, kind);
    QFETCH(UpgradeTarget, target);
    QFETCH(QStringList, frames);
    // With an image of five bytes and two-byte sections there are three sections; the counter is
    // fixed at 0x2a so the expected strings can be exact.
    UpgradeModel m = model(kind, target, QByteArray::fromHex("0102030405"), 2);
    m.counter = 0x2a;
    QString error;
    // The whole list is compared, so a wrong frame order, count or single hex digit fails the row.
    QCOMPARE(UpgradeFrames::build(m, &error), frames);
    QVERIFY(error.isEmpty());
}

void tst_UpgradeFrames::endCodeAndCounter()
{
    // 70000 bytes in 5120-byte sections give 13 full sections plus one of 3440 bytes: 14 sections,
    // so 16 frames in all.
    UpgradeModel m = model(FirmwareKind::Mcu, UpgradeTarget::SendingCard, pattern(70000), 5120);
    m.systemType = 1;
    m.counter = 0xff;
    QString error;
    const QStringList frames = UpgradeFrames::build(m, &error);
    QCOMPARE(frames.last().mid(FrameCodec::kCodePos, 4), QStringLiteral("2005"));
    // Size 70000 = 0x00011170, low byte first; 14 sections.
    QCOMPARE(frames.first().mid(FrameCodec::kDataPos), QStringLiteral("70110100"));
    // Index 14 is the last section frame, just before the end frame, and its address field is
    // checked.
    QCOMPARE(frames.at(14).mid(FrameCodec::kAddressPos, 8), QStringLiteral("000e000d"));
    // Every frame, start to end, carries systemType 1 and counter 0xff as set above, in the four
    // hex characters at offset 22.
    for (const QString &f : frames)
        QCOMPARE(f.mid(22, 4), QStringLiteral("01ff"));
}

void tst_UpgradeFrames::simulatorReassembles_data()
{
    QTest::addColumn<FirmwareKind>("kind");
    QTest::addColumn<UpgradeTarget>("target");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("sectionSize");
    QTest::newRow("MCU sending, remainder") << FirmwareKind::Mcu << UpgradeTarget::SendingCard << 300001 << 5120;
    QTest::newRow("FPGA sending, exact") << FirmwareKind::Fpga << UpgradeTarget::SendingCard << 10240 << 5120;
    QTest::newRow("MCU receiving, slow sections") << FirmwareKind::Mcu << UpgradeTarget::ReceivingCards << 40000 << 512;
    QTest::newRow("FPGA receiving, remainder") << FirmwareKind::Fpga << UpgradeTarget::ReceivingCards << 200003 << 5120;
}

// The frames, checksummed and addressed to board 1 as the engine does, are accepted one by
// one by the simulated board and give back the file byte for byte.
void tst_UpgradeFrames::simulatorReassembles()
{
    QFETCH(FirmwareKind, kind);
    QFETCH(UpgradeTarget, target);
    QFETCH(int, size);
    QFETCH(int, sectionSize);
    const QByteArray image = pattern(size, quint32(size));
    QString error;
    const QStringList frames = UpgradeFrames::build(model(kind, target, image, sectionSize), &error);
    QVERIFY(!frames.isEmpty());

    SimChain::Config config;
    config.boards = 1;
    SimChain chain(config);
    QList<SimChain::CompletedImage> completed;
    for (int i = 0; i < frames.size(); ++i) {
        // The two hex characters at offset 12 are replaced with "01" to address board 1, then the
        // checksum is added and the text turned into raw bytes.
        const QString text = frames.at(i).left(12) + QStringLiteral("01") + frames.at(i).mid(14);
        const SimChain::Result r = chain.handle(FrameCodec::textToBytes(FrameCodec::withChecksum(text)), 0);
        // Every frame must be answered; on a refusal the board's notes say why.
        QVERIFY2(!r.reply.isEmpty(), qPrintable(QStringLiteral("frame %1: %2").arg(i).arg(r.notes.join("; "))));
        QCOMPARE(int(uchar(r.reply.at(2))), 0);
        completed += r.images;
    }
    // Exactly one image completes over the whole run: none early, none twice.
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.first().kind == FirmwareReceiver::Kind::Fpga, kind == FirmwareKind::Fpga);
    QCOMPARE(completed.first().card == FirmwareReceiver::Card::Receiving, target == UpgradeTarget::ReceivingCards);
    QVERIFY(completed.first().bytes == image);
}

void tst_UpgradeFrames::refusedModels_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("sectionSize");
    QTest::addColumn<QString>("message");
    // Each row hits a different refusal in build; the last two use 65536, once as the section size
    // and once as the section count.
    QTest::newRow("empty image") << 0 << 5120 << FirmwareFile::emptyText();
    QTest::newRow("section size 0") << 10 << 0 << UpgradeFrames::sectionSizeText();
    QTest::newRow("section beyond the length field") << 10 << 65536 << UpgradeFrames::sectionSizeText();
    QTest::newRow("65536 sections") << 65536 << 1 << UpgradeFrames::tooManySectionsText();
}

void tst_UpgradeFrames::refusedModels()
{
    QFETCH(int, size);
    QFETCH(int, sectionSize);
    QFETCH(QString, message);
    QString error;
    // A refused model yields an empty list together with the matching error text.
    QVERIFY(UpgradeFrames::build(model(FirmwareKind::Fpga, UpgradeTarget::ReceivingCards, pattern(size), sectionSize), &error)
                .isEmpty());
    QCOMPARE(error, message);
}

void tst_UpgradeFrames::refusedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("message");
    // The size column also selects the setup: -1 creates nothing, -2 creates a folder at the path,
    // 0 or more creates a file of that length.
    QTest::newRow("missing") << "missing.bin" << qint64(-1) << FirmwareFile::openFailedText();
    QTest::newRow("a folder") << "folder.bin" << qint64(-2) << FirmwareFile::openFailedText();
    QTest::newRow("empty") << "empty.bin" << qint64(0) << FirmwareFile::emptyText();
    // Sparse: nothing is written to disk and nothing must be read.
    QTest::newRow("beyond 32 bits") << "huge.rbf" << (FirmwareFile::kMaxSize + 1) << FirmwareFile::tooLargeText();
}

void tst_UpgradeFrames::refusedFiles()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (size == -2) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else if (size >= 0) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize extends the file without writing data; when the file system refuses, the row is
        // skipped rather than failed.
        if (!f.resize(size))
            QSKIP("the file system does not take a sparse file of this size");
    }
    // Seeded with content so the check below proves that a failed read clears the output.
    QByteArray bytes("stale");
    QString error;
    QVERIFY(!FirmwareFile::read(path, &bytes, &error));
    QCOMPARE(error, message);
    QVERIFY(bytes.isEmpty());
}

void tst_UpgradeFrames::fileDetails()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mcu.bin"));
    const QByteArray image = pattern(10241);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(image);
    f.close();
    // inspect reports existence, size and modification time; read is checked separately below.
    const FirmwareFile::Info info = FirmwareFile::inspect(path);
    QVERIFY(info.exists);
    QCOMPARE(info.size, qint64(10241));
    QVERIFY(info.modified.isValid());
    QByteArray bytes;
    QString error;
    QVERIFY(FirmwareFile::read(path, &bytes, &error));
    QVERIFY(bytes == image);
    // A missing path is reported with exists false.
    QVERIFY(!FirmwareFile::inspect(dir.filePath(QStringLiteral("none.bin"))).exists);
}

void tst_UpgradeFrames::counterWraps()
{
    // Each kind keeps its own count, and the first next() of each returns 1.
    UpgradeCounter mcu(FirmwareKind::Mcu);
    UpgradeCounter fpga(FirmwareKind::Fpga);
    QCOMPARE(mcu.next(), quint8(1));
    QCOMPARE(mcu.next(), quint8(2));
    QCOMPARE(fpga.next(), quint8(1)); // kept apart from the MCU count
    // 2 + 253 calls leave the value at 255, so the next call wraps to 0.
    for (int i = 0; i < 253; ++i)
        mcu.next();
    QCOMPARE(mcu.value(), quint8(255));
    QCOMPARE(mcu.next(), quint8(0));
}

void tst_UpgradeFrames::settingsDefaultsAndBadValues()
{
    auto s = AppSettings::registry();
    // The group is removed and synced first, so the defaults below are read from an empty group.
    s->remove(QStringLiteral("Upgrade"));
    s->sync();
    QCOMPARE(UpgradeSettings::msPerBoard(), UpgradeSettings::kDefaultMsPerBoard);
    QCOMPARE(UpgradeSettings::systemType(), 0);
    UpgradeSettings::setMsPerBoard(250);
    UpgradeSettings::setSystemType(1);
    QCOMPARE(UpgradeSettings::msPerBoard(), 250);
    QCOMPARE(UpgradeSettings::systemType(), 1);
    // A value that is not a number, or is negative, falls back to the default rather than being
    // used.
    AppSettings::registry()->setValue(QStringLiteral("Upgrade/MsPerBoard"), QStringLiteral("lots"));
    QCOMPARE(UpgradeSettings::msPerBoard(), UpgradeSettings::kDefaultMsPerBoard);
    AppSettings::registry()->setValue(QStringLiteral("Upgrade/MsPerBoard"), -5);
    QCOMPARE(UpgradeSettings::msPerBoard(), UpgradeSettings::kDefaultMsPerBoard);
    // Cleared again so later runs start from the defaults.
    AppSettings::registry()->remove(QStringLiteral("Upgrade"));
}

// No widgets are created here, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tst_UpgradeFrames)
#include "tst_UpgradeFrames.moc"
