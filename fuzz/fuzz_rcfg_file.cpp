// A ".rcfg" file chosen by the user: loaded into a model that must stay as it was on refusal.
#include "FuzzSupport.h"
#include "cardconfig/FactoryFileType.h"
#include "cardconfig/RcfgFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("input.rcfg"));
    CardConfigModel model;
    const CardConfigModel before = model;
    const RcfgFile::LoadResult r = RcfgFile::load(path, model);
    if (!r.ok && (model != before || r.messages.isEmpty()))
        __builtin_trap();
    FactoryFileType::detect(path);
    return 0;
}
