// Arbitrary bytes from the colour meter, in arbitrary blocks, in every state of its protocol.
#include <QTemporaryDir>

#include "FuzzSupport.h"
#include "calibration/MeterSession.h"
#include "engine/Prompter.h"
#include "link/ControllerLink.h"

namespace {

// This link starts closed and only open() opens it. Writes go nowhere but report success while
// open.
class ScriptLink : public ControllerLink
{
public:
    bool open(const QString &) override { return m_open = true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    bool isConnected() const override { return m_open; }
    bool write(const QByteArray &) override { return m_open; }
    QString target() const override { return QStringLiteral("fuzz"); }
    QString errorString() const override { return QString(); }
    void deliver(const QByteArray &bytes) { emit bytesReceived(bytes); }

private:
    bool m_open = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    // Static, so the record file's folder outlives each input.
    static QTemporaryDir dir;
    if (size < 2)
        return 0;
    // Byte 0: how far a good meter takes the session first; byte 1: the block size.
    const int stage = data[0] % 5;
    const int piece = 1 + data[1] % 40;
    const QByteArray wire = FuzzSupport::bytes(data + 2, size - 2);

    SilentPrompter prompter;
    ScriptLink link;
    MeterSession session;
    session.setLink(&link);
    session.setPrompter(&prompter);
    session.setTimeScale(0.0);
    session.setRecordPath(dir.filePath(QStringLiteral("GrayCal.txt")));
    session.setGrayCalActive(true);
    session.SlotConnectToCS2000(QStringLiteral("fuzz"));
    // A working meter's replies step by step; the null entry is where the controller's acceptance
    // of "1103" comes instead. Byte 0 of 7 gives stage 2: two "OK00" lines.
    const char *good[] = {"OK00\r\n", "OK00\r\n", nullptr, "OK00,001\r\n", "OK00\r\n"};
    for (int s = 0; s < stage; ++s) {
        if (good[s])
            link.deliver(good[s]);
        else
            session.controllerAccepted(QStringLiteral("1103"), QStringLiteral("ff00"));
    }
    for (int pos = 0; pos < wire.size(); pos += piece) {
        link.deliver(wire.mid(pos, piece));
        // The block's first four bytes at most go in as the value text of a "0e03" acceptance.
        if (data[1] & 0x80)
            session.controllerAccepted(QStringLiteral("0e03"), QString::fromLatin1(wire.mid(pos, 4)));
    }
    QCoreApplication::processEvents();
    return 0;
}
