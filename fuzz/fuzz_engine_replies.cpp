// Arbitrary bytes arriving while a list is in flight, through a fake link into the command engine.
#include <QTimer>

#include "FuzzSupport.h"
#include "engine/CommandEngine.h"
#include "engine/Prompter.h"
#include "link/ControllerLink.h"
#include "protocol/FrameCodec.h"

namespace {

// ScriptLink stands in for the device: opening always succeeds, writes are only counted and
// succeed while open, and deliver() emits bytesReceived so the test feeds device bytes as if read
// from a line.
class ScriptLink : public ControllerLink
{
public:
    bool open(const QString &) override { return true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    bool isConnected() const override { return m_open; }
    bool write(const QByteArray &) override { ++writes; return m_open; }
    QString target() const override { return QStringLiteral("fuzz"); }
    QString errorString() const override { return QString(); }
    void deliver(const QByteArray &bytes) { emit bytesReceived(bytes); }
    int writes = 0;

private:
    bool m_open = true;
};

// The frame text is the header, the code, fixed fields, then "0000" for a read or "0100" for a
// write, eight zeros and the length through le16. A write also carries 2 * bytes '0' digits, so a
// 4-byte write ends in eight zeros.
QString request(const QString &code, bool read, int bytes)
{
    return QStringLiteral("55aa00") + code + QStringLiteral("fe0100ffffff") + (read ? QStringLiteral("0000") : QStringLiteral("0100"))
        + QStringLiteral("00000000") + FrameCodec::le16(quint16(bytes)) + (read ? QString() : QString(2 * bytes, QLatin1Char('0')));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    if (size < 2)
        return 0;
    // Byte 0 picks the list in flight, byte 1 the piece size; the rest is what the device sends.
    static const QStringList kCodes{QStringLiteral("0303"), QStringLiteral("0203"), QStringLiteral("0002"),
                                    QStringLiteral("0100"), QStringLiteral("3801"), QStringLiteral("d001"),
                                    QStringLiteral("2102"), QStringLiteral("0c02")};
    // Byte 0 picks the code modulo the eight codes, and its top bit makes the frame a read: 0x83
    // is 131 % 8 = 3, so "0100" as a read.
    const QString code = kCodes.at(data[0] % kCodes.size());
    const bool read = data[0] & 0x80;
    // Pieces run from 1 to 48 bytes, so one input can split replies anywhere.
    const int piece = 1 + data[1] % 48;
    const QByteArray wire = FuzzSupport::bytes(data + 2, size - 2);

    SilentPrompter prompter;
    {
        CommandEngine engine;
        ScriptLink link;
        engine.setSerialLink(&link);
        engine.setPrompter(&prompter);
        engine.setTimeScale(0.0);
        engine.setSystemConnected(true);
        // The chosen frame (a read asks for 296 bytes, a write carries 4) is followed by a read of
        // "0002" for 2 bytes, so device bytes can land on a first frame and on a later one.
        engine.SendCommand({request(code, read, read ? 296 : 4), request(QStringLiteral("0002"), true, 2)});
        for (int pos = 0; pos < wire.size(); pos += piece) {
            link.deliver(wire.mid(pos, piece));
            // Events run after every piece so whatever the engine queued on a reply happens before
            // the next bytes arrive.
            QCoreApplication::processEvents();
        }
        // Let the zero-length reply and pause timers run out the list.
        for (int i = 0; i < 50 && engine.isBusy(); ++i)
            QCoreApplication::processEvents();
    }
    // The engine and link are gone by now; events they left queued still run here.
    QCoreApplication::processEvents();
    return 0;
}
