// The receiving-card record as the settings file holds it: whatever is in the file, loading
// never fails hard, and what it took writes back and reads back with no problem and equal.
#include "FuzzSupport.h"
#include "cardconfig/ReceiveCardStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("TarvoKRM.conf"));
    CardConfigModel model;
    ReceiveCardExtras extras;
    {
        QSettings in(path, QSettings::IniFormat);
        ReceiveCardStore::load(in, &model, &extras);
    }
    const QString again = path + QStringLiteral(".again");
    QFile::remove(again);
    QSettings out(again, QSettings::IniFormat);
    if (!ReceiveCardStore::save(out, model, extras))
        __builtin_trap();
    CardConfigModel backModel;
    ReceiveCardExtras backExtras;
    const ReceiveCardStore::LoadResult r = ReceiveCardStore::load(out, &backModel, &backExtras);
    if (!r.found || !r.problems.isEmpty() || backModel != model || backExtras != extras)
        __builtin_trap();
    return 0;
}
