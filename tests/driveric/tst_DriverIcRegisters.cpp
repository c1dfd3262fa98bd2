/*
 * Tests DriverIcRegisters, the 16-bit register image of an LED driver chip, against its
 * DriverIcDescription. Every named field is written and read back for each chip without touching
 * bits it does not own, and chip-specific encodings and defaults are checked. DriverIcFrames must
 * turn an image into send frames whose data, fed back through takeReply, restores the same image.
 * A final round trip stores the image in a CardConfigModel, saves it with RcfgFile as an .rcfg and
 * loads it again. Random images come from seeded generators, so a failure repeats with the same
 * values.
 */
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include "cardconfig/RcfgFile.h"
#include "driveric/DriverIcFrames.h"
#include "driveric/DriverIcRegisters.h"

// Needed so DriverIc can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(DriverIc)

namespace {

// In a header such as 55aa008301fe0100ffffff0100650000001a01 below, the length field ends at
// character 38, so mid(kHeaderChars) is a frame's data.
constexpr int kHeaderChars = 38; // frame text up to and including the length field

DriverIcRegisters randomRegisters(DriverIc ic, quint32 seed)
{
    // A fixed seed gives the same register image on every run, so a failing field and value can be
    // reproduced.
    QRandomGenerator rng(seed);
    DriverIcRegisters r(ic);
    for (int i = 0; i < r.count(); ++i)
        r.setValue(i, quint16(rng.bounded(0x10000)));
    return r;
}

// The registers a field touches for a channel, with the bits it owns there.
QHash<int, quint16> fieldBits(const DriverIcRegisters &r, const DriverIcField &f, int channel)
{
    QHash<int, quint16> out;
    // An all-channels field owns its bits in all three channels at once, so the loop runs c = 0..2
    // whatever channel is asked; otherwise it covers only the given channel.
    const bool all = f.scope == DriverIcField::Scope::AllChannels;
    for (int c = all ? 0 : channel; c <= (all ? 2 : channel); ++c)
        for (const DriverIcBits &p : f.parts) {
            // Channel fields name a slot that channelRegister maps to that channel's register;
            // other fields use the slot as the register index itself. Masks of several parts in
            // one register are OR'd together.
            const int reg = f.isChannel() ? r.description().channelRegister(c, p.slot) : p.slot;
            out[reg] |= p.mask;
        }
    return out;
}

void addIcRows()
{
    QTest::addColumn<DriverIc>("ic");
    // One row per chip, named by its title, so the per-chip tests report which chip failed.
    for (DriverIc ic : DriverIcDescription::all())
        QTest::newRow(qPrintable(DriverIcDescription::of(ic).title)) << ic;
}

int frameOf(const QStringList &frames, const QString &code)
{
    // Characters 6..9 of a frame text are its code; returns the first frame with that code, or -1.
    for (int i = 0; i < frames.size(); ++i)
        if (frames.at(i).mid(6, 4) == code)
            return i;
    return -1;
}

} // namespace

class tst_DriverIcRegisters : public QObject
{
    Q_OBJECT

private slots:
    void everyFieldRoundTrips_data() { addIcRows(); }
    void everyFieldRoundTrips()
    {
        QFETCH(DriverIc, ic);
        const DriverIcDescription &d = DriverIcDescription::of(ic);
        // Incremented before every use, so each field, channel and value starts from a different
        // random image.
        quint32 seed = 1;
        for (const DriverIcField &f : d.fields) {
            QVERIFY2(f.maximum() > 0, qPrintable(f.name));
            for (int channel = 0; channel < 3; ++channel) {
                // The bottom, the top, just above half, and one: for a maximum of 63 that is 0,
                // 63, 32 and 1.
                for (int value : {0, f.maximum(), f.maximum() / 2 + 1, 1}) {
                    const DriverIcRegisters before = randomRegisters(ic, ++seed);
                    DriverIcRegisters after = before;
                    QVERIFY(after.setField(f.name, channel, value));
                    const QString where = QStringLiteral("%1 channel %2 = %3").arg(f.name).arg(channel).arg(value);
                    QCOMPARE(after.field(f.name, channel), value);
                    const QHash<int, quint16> owned = fieldBits(before, f, channel);
                    // Every bit outside the field's owned bits, in every register, must be as
                    // before, so a setField that spills into a neighbour's bits fails here with
                    // that register's name.
                    for (int i = 0; i < before.count(); ++i)
                        QVERIFY2((before.value(i) & ~owned.value(i)) == (after.value(i) & ~owned.value(i)),
                                 qPrintable(where + QStringLiteral(" changed ") + d.registerNames.at(i)));
                }
                // Global fields ignore the channel, so they are checked once, at channel 0.
                if (!f.isChannel())
                    break;
            }
            DriverIcRegisters r(ic);
            // One past the maximum and -1 must both be refused for every field.
            QVERIFY2(!r.setField(f.name, 0, f.maximum() + 1), qPrintable(f.name));
            QVERIFY(!r.setField(f.name, 0, -1));
        }
        QVERIFY(!DriverIcRegisters(ic).setField(QStringLiteral("noSuchField"), 0, 0));
    }

    void mbi5153Encodings()
    {
        DriverIcRegisters r(DriverIc::Mbi5153);
        const DriverIcDescription &d = r.description();
        const int reg1R = d.channelRegister(0, 0), reg2R = d.channelRegister(0, 1), reg3R = d.channelRegister(0, 2);
        // Bit 15, set beforehand, must survive: 63 lands in the low six bits, giving 0x803F.
        r.setValue(reg1R, 0x8000);
        r.setField(QStringLiteral("currentGain"), 0, 63);
        QCOMPARE(r.value(reg1R), quint16(0x803F));
        QCOMPARE(d.gainText(63), QStringLiteral("200"));
        QCOMPARE(d.gainText(0), QStringLiteral("12.5"));

        const quint16 levels[] = {0x0000, 0x3010, 0x3000, 0x2010, 0x2000};
        for (int level = 0; level < 5; ++level) {
            r.setValue(reg2R, 0xFFFF);
            r.setField(QStringLiteral("lowGhostEliminateLevel"), 0, level);
            // Starting from 0xFFFF, the field's bits 0x3010 are cleared (0xCFEF) and refilled with
            // the level's pattern from levels; level 1, for example, gives 0xFFFF again.
            QCOMPARE(r.value(reg2R), quint16(0xCFEF | levels[level]));
            QCOMPARE(r.field(QStringLiteral("lowGhostEliminateLevel"), 0), level);
        }
        r.setValue(reg2R, 0x1000); // bit 12 alone is no level
        // field() returns -1, not the nearest level, when the bits match no entry of the table.
        QCOMPARE(r.field(QStringLiteral("lowGhostEliminateLevel"), 0), -1);

        r.setValue(reg2R, 0);
        r.setValue(reg3R, 0);
        // 9 is 0b1001: the low three bits 001 go to bits 3..1 of the second register and the 8 bit
        // goes to bit 10 of the third, so this one field spans two registers.
        r.setField(QStringLiteral("lowGrayComp2"), 0, 9);
        QCOMPARE(r.value(reg2R), quint16(0x0002)); // bits 3..1 = 001
        QCOMPARE(r.value(reg3R), quint16(0x0400)); // bit 10

        r.setValue(d.channelRegister(1, 2), 0x872B);
        QCOMPARE(r.highText(d.channelRegister(1, 2)), QStringLiteral("87"));
        QCOMPARE(r.lowText(d.channelRegister(1, 2)), QStringLiteral("2B"));
        // Byte texts are accepted in either case, but text() gives upper case: a5 and 0F become
        // A50F.
        QVERIFY(r.setBytes(reg1R, QStringLiteral("a5"), QStringLiteral("0F")));
        QCOMPARE(r.text(reg1R), QStringLiteral("A50F"));
        // Anything but exactly two hex digits is refused, and a refused call leaves the register
        // as it was, which the next line checks.
        for (const char *bad : {"1", "123", "G0", " 1", ""})
            QVERIFY2(!r.setBytes(reg1R, QLatin1String(bad), QStringLiteral("00")), bad);
        QCOMPARE(r.text(reg1R), QStringLiteral("A50F"));
    }

    void pageBitsLandInEveryChannel()
    {
        DriverIcRegisters r = randomRegisters(DriverIc::Mbi5252, 7);
        const DriverIcRegisters before = r;
        // The first argument is a slot, and the value is written into that slot of all three
        // channels; 0xFA7F & 0x1FC0 = 0x1A40 is what lands in bits 12..6.
        r.applyMasked(0, 0x1FC0, 0xFA7F); // only bits 12..6 count
        // Sets bit 10 of slot 1 in every channel, which reads back as the doubleRefresh field.
        r.applyMasked(1, 0x0400, 0x0400);
        for (int c = 0; c < 3; ++c) {
            const int reg1 = r.description().channelRegister(c, 0), reg2 = r.description().channelRegister(c, 1);
            QCOMPARE(r.value(reg1), quint16((before.value(reg1) & ~0x1FC0) | 0x1A40));
            QCOMPARE(r.field(QStringLiteral("doubleRefresh"), c), 1);
            QCOMPARE(r.value(reg2) & ~0x0400, before.value(reg2) & ~0x0400);
        }
    }

    void mbi5153NineFrames_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("1") << 1 << QStringList{"7000", "7100", "7200", "7300", "7400", "7500", "7600", "7700", "7800"};
        QTest::newRow("2") << 2 << QStringList{"7900", "7a00", "7b00", "7c00", "7d00", "7e00", "7f00", "8100", "8200"};
    }
    void mbi5153NineFrames()
    {
        QFETCH(int, variant);
        QFETCH(QStringList, codes);
        DriverIcRegisters r(DriverIc::Mbi5153);
        for (int i = 0; i < r.count(); ++i)
            r.setValue(i, quint16(0x8720 + i + 0x0B));
        const QStringList frames = DriverIcFrames::sendFrames(r, variant);
        // Frames 6..8 reuse the addresses of frames 0, 2 and 4; the codes differ by variant, the
        // addresses do not.
        const QStringList addresses = {"5a000000", "5c000000", "5e000000", "60000000", "62000000",
                                       "64000000", "5a000000", "5e000000", "62000000"};
        QCOMPARE(frames.size(), 9);
        for (int i = 0; i < 9; ++i)
            QCOMPARE(frames.at(i), QStringLiteral("55aa00%1fe0100ffffff0100%2%3%4")
                                       .arg(codes.at(i), addresses.at(i), QStringLiteral("0200"), r.text(i).toLower()));
        QCOMPARE(frames.first().right(4), QStringLiteral("872b"));
    }

    // What the cards answer to the reads is what the send wrote: feed each sent frame's data
    // back under its code and every register comes back.
    void readBackAgreesWithSend_data() { addIcRows(); }
    void readBackAgreesWithSend()
    {
        QFETCH(DriverIc, ic);
        for (int variant : {1, 2}) {
            const DriverIcRegisters sent = randomRegisters(ic, 99 + variant);
            const QStringList frames = DriverIcFrames::sendFrames(sent, variant);
            DriverIcRegisters back(ic);
            // Every read frame of the variant must have a send frame with the same code; that
            // frame's data stands in for the cards' answer.
            for (const QString &read : DriverIcFrames::readFrames(ic, variant)) {
                const QString code = read.mid(6, 4);
                QCOMPARE(read.mid(30, 2), QStringLiteral("00")); // a read
                const int i = frameOf(frames, code);
                QVERIFY2(i >= 0, qPrintable(code));
                QVERIFY(DriverIcFrames::takeReply(back, code, frames.at(i).mid(kHeaderChars), variant));
            }
            QCOMPARE(back.values(), sent.values());
            // A reply shorter than the data the code needs is refused and must not change any
            // register.
            QVERIFY(!DriverIcFrames::takeReply(back, frames.first().mid(6, 4), QStringLiteral("12"), variant));
            QCOMPARE(back.values(), sent.values());
        }
    }

    void otherFrames()
    {
        DriverIcRegisters icnd(DriverIc::Icnd2065);
        icnd.setValue(icnd.description().channelRegister(1, 0), 0x1234); // green, group 0
        const QStringList frames = DriverIcFrames::sendFrames(icnd);
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames.at(0).left(kHeaderChars), QStringLiteral("55aa008301fe0100ffffff0100650000001a01"));
        // The data length equals the header's length field, 0x011a bytes, that is 564 hex
        // characters.
        QCOMPARE(frames.at(0).size() - kHeaderChars, 0x011a * 2);
        // The green value sits in the second 16-bit word of the first group, high byte first.
        QCOMPARE(frames.at(0).mid(kHeaderChars, 12), QStringLiteral("000012340000"));
        QCOMPARE(frames.at(1), QStringLiteral("55aa006b00fe0100ffffff01008b000000010001"));
        QCOMPARE(DriverIcFrames::deadPixelFrame(), QStringLiteral("55aa001d03fe0100ffffff0100650000000100") + QStringLiteral("01"));

        QString error;
        // The error text is read only to explain a result that is not a single frame.
        const QStringList gamma = DriverIcFrames::icnd2065GammaFrames(22, &error);
        QVERIFY2(gamma.size() == 1, qPrintable(error));
        QCOMPARE(gamma.first().mid(6, 4), QStringLiteral("0c02"));
        // The gamma frame carries 512 data bytes.
        QCOMPARE(gamma.first().size() - kHeaderChars, 512 * 2);

        DriverIcRegisters m5359(DriverIc::Mbi5359);
        QCOMPARE(DriverIcFrames::sendFrames(m5359).first().left(kHeaderChars),
                 QStringLiteral("55aa008300fe0100ffffff0100650000003600"));
        DriverIcRegisters m5353(DriverIc::Mbi5353);
        // Turning removeDeadPixel on shows in the data of the last frame, a two-byte 0001.
        m5353.setField(QStringLiteral("removeDeadPixel"), 0, 1);
        QCOMPARE(DriverIcFrames::sendFrames(m5353).last(), QStringLiteral("55aa001d04fe0100ffffff01006500000002000001"));
    }

    // The values go into the page's registers and a ".rcfg", and come back unchanged.
    void fileRoundTrip_data() { addIcRows(); }
    void fileRoundTrip()
    {
        QFETCH(DriverIc, ic);
        DriverIcRegisters sent = randomRegisters(ic, 4242);
        CardConfigModel model;
        // The chip position goes into the basic settings next to the registers that sent stores,
        // so the file holds both.
        model.basic.moduleChip2 = DriverIcDescription::chipPosition(ic);
        sent.store(model.registers);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ic.rcfg"));
        QString error;
        QVERIFY2(RcfgFile::save(model, path, &error), qPrintable(error));
        CardConfigModel loaded;
        QVERIFY(RcfgFile::load(path, loaded).ok);
        DriverIcRegisters back(ic);
        // Reads the image back out of the registers the file was loaded into.
        back.load(loaded.registers);
        if (ic == DriverIc::Mbi5353) {
            // The "1d04" register is not a key of the file; A and B follow the global fields.
            back.setValue(DriverRegisters::kMbi5353Regs, sent.value(DriverRegisters::kMbi5353Regs));
            QCOMPARE(loaded.registers.lowGrayCompA, sent.field(QStringLiteral("lowGrayComp1Global")));
            QCOMPARE(loaded.registers.lowGrayCompB, sent.field(QStringLiteral("lowGrayComp2Global")));
        }
        // After the Mbi5353 adjustment, every register must match bit for bit.
        QCOMPARE(back.values(), sent.values());
    }

    void defaultsAreTheDocumentedOnes()
    {
        const DriverIcRegisters m(DriverIc::Mbi5153);
        // Fresh registers start from the chip's own defaults, not from zeros.
        QCOMPARE(m.text(0), QStringLiteral("002B"));
        QCOMPARE(m.text(3), QStringLiteral("3010"));
        QCOMPARE(m.text(6), QStringLiteral("0000"));
        QCOMPARE(m.field(QStringLiteral("lowGhostEliminateLevel"), 2), 1);
        const DriverIcRegisters icnd(DriverIc::Icnd2065);
        // The ICND2065 default gain value is 31, shown as "16".
        QCOMPARE(icnd.field(QStringLiteral("currentGain"), 2), 31);
        QCOMPARE(icnd.description().gainText(31), QStringLiteral("16"));
    }
};

QTEST_GUILESS_MAIN(tst_DriverIcRegisters)
#include "tst_DriverIcRegisters.moc"
