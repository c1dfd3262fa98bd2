// A display adjustment file chosen by the user: refused whole with a message, or accepted with
// a content that builds its save-to-hardware list and saves and loads again unchanged.
#include "FuzzSupport.h"
#include "adjust/DisplayAdjustFile.h"
#include "adjust/DisplayAdjustFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("adjust.ini"));
    DisplayAdjustFile::Content content;
    content.productName = QStringLiteral("before");
    content.model.brightness = 7;
    content.model.red = 1;
    const DisplayAdjustFile::Content before = content;
    QString error;
    if (!DisplayAdjustFile::load(path, &content, &error)) {
        if (error.isEmpty() || content != before || content.model != before.model)
            __builtin_trap();
        return 0;
    }
    // What the file does not hold stays the caller's.
    if (content.model.red != 1)
        __builtin_trap();
    if (DisplayAdjustFrames::saveToHardwareList(content.model, &error).isEmpty())
        __builtin_trap();

    const QString again = path + QStringLiteral(".saved");
    if (!DisplayAdjustFile::save(content, again, &error))
        __builtin_trap();
    // QSettings keeps parsed files by path, size and time stamp; each saved file gets its own.
    static qint64 saved = 0;
    QFile stamp(again);
    if (stamp.open(QIODevice::ReadWrite))
        stamp.setFileTime(QDateTime::fromSecsSinceEpoch(2000000000 + ++saved), QFileDevice::FileModificationTime);
    stamp.close();
    DisplayAdjustFile::Content reloaded;
    if (!DisplayAdjustFile::load(again, &reloaded, &error) || reloaded != content)
        __builtin_trap();
    return 0;
}
