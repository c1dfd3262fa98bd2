#pragma once

#include <QFileDialog>
#include <functional>

#include "settings/RecentFolders.h"

// The file dialogs of the pages; tests replace them with fixed paths. The real ones open in
// the folder last used for the filter's kind of file and remember the folder chosen.
struct CardFileChooser
{
    using Choose = std::function<QString(QWidget *parent, const QString &title, const QString &filter)>;

    Choose open = [](QWidget *parent, const QString &title, const QString &filter) {
        const QString kind = RecentFolders::kindOfFilter(filter);
        const QString path = QFileDialog::getOpenFileName(parent, title, RecentFolders::folder(kind), filter);
        RecentFolders::remember(kind, path);
        return path;
    };
    Choose save = [](QWidget *parent, const QString &title, const QString &filter) {
        const QString kind = RecentFolders::kindOfFilter(filter);
        const QString path = QFileDialog::getSaveFileName(parent, title, RecentFolders::folder(kind), filter);
        RecentFolders::remember(kind, path);
        return path;
    };
};
