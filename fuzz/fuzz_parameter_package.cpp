// A parameter package or a correction switch file chosen by the user: refused with a message
// and nothing handed out, or accepted with only known components, each naming a file.
#include "FuzzSupport.h"
#include "calibration/AdjustSwitchFile.h"
#include "cardconfig/ParameterPackage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("package.ini"));
    const ParameterPackage::Files before{{ParameterPackage::Component::MCUFirmware, QStringLiteral("before.bin")}};
    ParameterPackage::Files files = before;
    QString error;
    if (!ParameterPackage::read(path, &files, &error)) {
        if (error.isEmpty() || files != before)
            __builtin_trap();
    } else {
        if (files.isEmpty() || !ParameterPackage::isPackage(path))
            __builtin_trap();
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            ParameterPackage::Component c;
            if (it.value().trimmed().isEmpty() || !ParameterPackage::componentOfKey(ParameterPackage::key(it.key()), &c)
                || ParameterPackage::resolve(path, it.value()).isEmpty())
                __builtin_trap();
        }
    }
    const AdjustSwitchFile::Content kept{true, false};
    AdjustSwitchFile::Content content = kept;
    error.clear();
    if (!AdjustSwitchFile::load(path, &content, &error) && (error.isEmpty() || !(content == kept)))
        __builtin_trap();
    return 0;
}
