// "ServerCfg.ini" beside the program: the device host address and port.
#include "FuzzSupport.h"
#include "maker/DeviceHostFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QString path = FuzzSupport::writeInput(data, size, DeviceHostFile::fileName());
    DeviceHostFile file;
    const bool ok = file.load(path);
    // A file that is not accepted says why; an accepted one names a usable port.
    if ((!ok && file.errors().isEmpty()) || (ok && (file.port() == 0 || !file.addressValid())))
        __builtin_trap();
    return 0;
}
