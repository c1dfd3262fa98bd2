#pragma once

#include <QFileDialog>
#include <functional>

// The file dialogs of the configuration page; tests replace them with fixed paths.
struct CardFileChooser
{
    using Choose = std::function<QString(QWidget *parent, const QString &title, const QString &filter)>;

    Choose open = [](QWidget *parent, const QString &title, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, title, QString(), filter);
    };
    Choose save = [](QWidget *parent, const QString &title, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, title, QString(), filter);
    };
};
