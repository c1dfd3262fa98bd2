/*
 * Remembers one folder per file kind under "Folders/<kind>" in the registry. The kind of a dialog
 * comes from its filter's file patterns through a suffix table. A stored folder is used only while
 * it still exists; otherwise the documents folder or home is used.
 */
#include "RecentFolders.h"

#include "AppSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QString key(const QString &kind)
{
    // An empty kind shares the "files" key.
    return QStringLiteral("Folders/") + (kind.isEmpty() ? QStringLiteral("files") : kind);
}

// Several suffixes map onto one kind, matched case-insensitively; a suffix not in the table is its
// own kind in lower case, so "CSV" gives "csv".
QString kindOfSuffix(const QString &suffix)
{
    static const struct {
        const char *suffix;
        const char *kind;
    } kKinds[] = {
        {"rcfg", "rcfg"},       {"gamdat", "gamma"},       {"bin", "firmware"}, {"rbf", "firmware"},
        {"txt", "coefficients"}, {"db", "coefficients"},   {"dat", "position"}, {"png", "images"},
        {"svg", "images"},      {"module", "boards"},      {"ini", "screen"},
    };
    for (const auto &k : kKinds) {
        if (suffix.compare(QLatin1String(k.suffix), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(k.kind);
    }
    return suffix.toLower();
}

} // namespace

QString RecentFolders::defaultFolder()
{
    // Documents first, then home, each only when it is an existing directory; else the home path
    // Qt reports.
    for (auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::HomeLocation}) {
        const QString dir = QStandardPaths::writableLocation(location);
        if (!dir.isEmpty() && QFileInfo(dir).isDir())
            return dir;
    }
    return QDir::homePath();
}

QString RecentFolders::folder(const QString &kind)
{
    const QString stored = AppSettings::registry()->value(key(kind)).toString();
    // A folder on a removed stick or a deleted project folder would open the dialog nowhere.
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;
    return defaultFolder();
}

void RecentFolders::remember(const QString &kind, const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo info(path);
    // A directory is stored as itself; for a file its folder is stored, so /a/b/fw.bin stores
    // /a/b.
    const QString dir = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    auto s = AppSettings::registry();
    s->setValue(key(kind), dir);
    s->sync();
}

QString RecentFolders::kindOfFilter(const QString &filter)
{
    // Captures the letters and digits after "*.", so "*.*" or a bare "*" matches nothing.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    QString kind;
    auto it = pattern.globalMatch(filter);
    while (it.hasNext()) {
        // "Firmware (*.bin *.rbf)" gives firmware twice, so "firmware"; "(*.bin *.txt)" gives
        // firmware then coefficients, so "files".
        const QString k = kindOfSuffix(it.next().captured(1));
        if (kind.isEmpty())
            kind = k;
        else if (kind != k)
            return QStringLiteral("files");
    }
    // A filter with no matching pattern gives "files".
    return kind.isEmpty() ? QStringLiteral("files") : kind;
}
