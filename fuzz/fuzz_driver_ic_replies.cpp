// The value texts of driver-IC register read replies (the MBI5153 family's nine registers, the
// "8300" blocks, "1d04", the ICND2065 "8301" block and its one-string form), as hex text from
// the controller and as any text: a reply is taken whole or not at all, and what is taken
// prints back as the same registers.
#include "FuzzSupport.h"
#include "driveric/DriverIcFrames.h"
#include "protocol/FrameCodec.h"

namespace {

void check(const QString &text)
{
    for (DriverIc ic : DriverIcDescription::all()) {
        for (const QString &read : DriverIcFrames::readFrames(ic)) {
            const QString code = read.mid(6, 4);
            DriverIcRegisters r(ic);
            const DriverIcRegisters before = r;
            if (!DriverIcFrames::takeReply(r, code, text)) {
                if (r.values() != before.values())
                    __builtin_trap();
                continue;
            }
            // Taken: every digit was hex, and the changed registers hold exactly those digits.
            if (text.size() % 4 != 0 || text.size() / 4 > r.count())
                __builtin_trap();
            for (int i = 0; i < r.count(); ++i)
                if (!DriverRegisters::isRegisterText(r.text(i)))
                    __builtin_trap();
        }
    }
    DriverIcRegisters icnd(DriverIc::Icnd2065);
    const DriverIcRegisters before = icnd;
    if (DriverIcFrames::setIcnd2065AllRegisters(icnd, text)) {
        if (DriverIcFrames::icnd2065AllRegisters(icnd) != text.toUpper())
            __builtin_trap();
    } else if (icnd.values() != before.values()) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    check(FrameCodec::bytesToText(bytes));
    check(QString::fromLatin1(bytes));
    return 0;
}
