#pragma once

#include <QString>

// Where file dialogs open: the folder the user last took a file of the same kind from, so a
// site engineer who keeps firmware in one folder and configurations in another is not sent
// back to the program folder each time. Kept in the registry as "Folders/<kind>".
class RecentFolders
{
public:
    // The last folder of this kind that still exists; else the documents folder, else home.
    static QString folder(const QString &kind);
    // Remembers the folder of a chosen file (or a folder itself) for this kind.
    static void remember(const QString &kind, const QString &path);
    // The kind a dialog filter stands for, from the file patterns it lists ("*.rcfg" is
    // "rcfg", "*.bin *.rbf" is "firmware"); patterns of different kinds give "files".
    static QString kindOfFilter(const QString &filter);
    // The first time, or when the remembered folder is gone.
    static QString defaultFolder();
};
