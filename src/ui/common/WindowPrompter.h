#pragma once

#include "engine/Prompter.h"

#include <functional>

class Dialogs;
class QWidget;

// The core's messages (engine, detection, meter, loops) shown as message boxes of a widget.
class WindowPrompter : public Prompter
{
public:
    WindowPrompter(QWidget *parent, std::function<Dialogs &()> dialogs) : m_parent(parent), m_dialogs(std::move(dialogs)) {}
    void warning(const QString &title, const QString &text) override;
    void critical(const QString &title, const QString &text) override;
    void information(const QString &title, const QString &text) override;
    bool question(const QString &title, const QString &text) override;

private:
    QWidget *m_parent;
    std::function<Dialogs &()> m_dialogs;
};
