// A gamma table file chosen by the user: refused whole with a message, or accepted with a
// content that saves and loads again unchanged and builds its frames.
#include "FuzzSupport.h"
#include "adjust/GammaFile.h"
#include "adjust/GammaFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("table.gamdat"));
    GammaFile::Content content;
    content.productName = QStringLiteral("before");
    content.table.set(1, 1);
    const GammaFile::Content before = content;
    QString error;
    if (!GammaFile::load(path, &content, &error)) {
        if (error.isEmpty() || content != before)
            __builtin_trap();
        return 0;
    }
    // An accepted file may still hold an entry the compensation shift cannot carry; that is
    // refused with a message, never framed.
    const QStringList frames = GammaFrames::customList(content.params, content.table, &error);
    if (frames.isEmpty() && error.isEmpty())
        __builtin_trap();

    const QString again = path + QStringLiteral(".saved");
    if (!GammaFile::save(content, again, &error))
        __builtin_trap();
    // QSettings keeps parsed files by path and size and time stamp; each saved file gets a
    // time stamp of its own (as writeInput does).
    static qint64 saved = 0;
    QFile stamp(again);
    if (stamp.open(QIODevice::ReadWrite))
        stamp.setFileTime(QDateTime::fromSecsSinceEpoch(2000000000 + ++saved), QFileDevice::FileModificationTime);
    stamp.close();
    GammaFile::Content reloaded;
    if (!GammaFile::load(again, &reloaded, &error) || reloaded != content)
        __builtin_trap();
    return 0;
}
