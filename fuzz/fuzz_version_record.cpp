// The data of a "0303" answer: versions and the cabinet record.
#include "FuzzSupport.h"
#include "detect/VersionRecord.h"
#include "protocol/FrameCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const VersionRecord r = VersionRecord::parse(FrameCodec::bytesToText(FuzzSupport::bytes(data, size)));
    r.hasCabinetInfo();
    r.displayText(1);
    // The data text as it may also arrive: with the wire's EF markers turned into "\u".
    const QString asText = QString::fromLatin1(reinterpret_cast<const char *>(data), int(size));
    VersionRecord::parse(asText).displayText(2);
    return 0;
}
