// A wall backup's manifest from a folder the user names: refused whole with a message, or
// accepted with paths that stay inside the folder and a content that writes and parses again
// unchanged.
#include "FuzzSupport.h"
#include "wall/WallManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ensureApp();
    const QByteArray json(reinterpret_cast<const char *>(data), int(size));
    WallManifest manifest;
    manifest.boardCount = 99;
    QString error;
    if (!WallManifest::parse(json, &manifest, &error)) {
        if (error.isEmpty() || manifest.boardCount != 99 || !manifest.files.isEmpty())
            __builtin_trap();
        return 0;
    }
    if (manifest.product != WallManifest::productName(0) && manifest.product != WallManifest::productName(1))
        __builtin_trap();
    for (const WallManifest::File &f : manifest.files)
        if (!WallManifest::safePath(f.path) || f.sha256.size() != 64)
            __builtin_trap();
    WallManifest again;
    if (!WallManifest::parse(manifest.toJson(), &again, &error) || again.toJson() != manifest.toJson())
        __builtin_trap();
    return 0;
}
