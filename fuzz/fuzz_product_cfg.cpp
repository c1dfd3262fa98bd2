// "ProductCfg.ini" beside the program: the product names, and the factory tab's file type check.
#include "FuzzSupport.h"
#include "cardconfig/FactoryFileType.h"
#include "cardconfig/ProductList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("ProductCfg.ini"));
    QStringList names{QStringLiteral("previous")};
    CardMessage message;
    if (!ProductList::load(path, names, &message) && names != QStringList{QStringLiteral("previous")})
        __builtin_trap();
    FactoryFileType::detect(path);
    return 0;
}
