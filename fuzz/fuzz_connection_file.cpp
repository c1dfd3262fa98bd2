// A standard-screen connection file chosen by the user: refused whole with a message, or
// accepted with a layout that saves and loads again unchanged and builds its frames.
#include "FuzzSupport.h"
#include "screen/ConnectionFile.h"
#include "screen/ScreenFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QString path = FuzzSupport::writeInput(data, size, QStringLiteral("screen.ini"));
    ConnectionFile::Content content;
    content.cells = {QPoint(1, 1)};
    const ConnectionFile::Content before = content;
    QString error;
    if (!ConnectionFile::load(path, &content, &error)) {
        if (error.isEmpty() || content.cells != before.cells || content.screen != before.screen)
            __builtin_trap();
        return 0;
    }
    StandardScreen screen = content.screen;
    screen.cells[0] = content.cells;
    ScreenFrames::hdmi(screen.layout(true), &error);
    ScreenFrames::bnc(screen.layout(false), &error);

    const QString again = path + QStringLiteral(".saved");
    if (!ConnectionFile::save(content.screen, content.cells, again, &error))
        __builtin_trap();
    // QSettings keeps parsed files by path and size and time stamp; the saved file of the last
    // input may share all three, so each gets a time stamp of its own (as writeInput does).
    static qint64 saved = 0;
    QFile stamp(again);
    if (stamp.open(QIODevice::ReadWrite))
        stamp.setFileTime(QDateTime::fromSecsSinceEpoch(2000000000 + ++saved), QFileDevice::FileModificationTime);
    stamp.close();
    ConnectionFile::Content reloaded;
    if (!ConnectionFile::load(again, &reloaded, &error) || reloaded.cells != content.cells
        || reloaded.screen != content.screen)
        __builtin_trap();
    return 0;
}
