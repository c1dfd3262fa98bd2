#pragma once

#include <QString>

class QWidget;

// Every message box and input prompt of the window goes through here, so tests can script
// the answers and check the exact titles and texts.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual void warning(QWidget *parent, const QString &title, const QString &text);
    virtual void critical(QWidget *parent, const QString &title, const QString &text);
    virtual void information(QWidget *parent, const QString &title, const QString &text);
    // Yes/No with No as the default; true for Yes.
    virtual bool question(QWidget *parent, const QString &title, const QString &text);
    // Password echo, empty initial text; ok is false when the user cancels.
    virtual QString password(QWidget *parent, const QString &title, const QString &label, bool *ok);
    // An existing folder; empty when the user cancels.
    virtual QString existingDirectory(QWidget *parent, const QString &title);
    // An existing file matching `filter`; empty when the user cancels.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &filter);
};
