#pragma once

#include <QList>
#include <QStringList>

#include "common/Dialogs.h"

// Message boxes of a journey: every title and text is kept; questions take the next scripted
// answer, then `answer`; the file and folder dialogs answer with the paths set here.
class JourneyDialogs : public Dialogs
{
public:
    struct Message
    {
        QString kind; // "warning", "critical", "information", "question"
        QString title;
        QString text;
    };
    QList<Message> messages;
    QList<bool> answers;
    bool answer = true;
    QString openFile;
    QString saveFile;
    QString folder;

    QStringList texts() const;
    void warning(QWidget *, const QString &title, const QString &text) override;
    void critical(QWidget *, const QString &title, const QString &text) override;
    void information(QWidget *, const QString &title, const QString &text) override;
    bool question(QWidget *, const QString &title, const QString &text) override;
    QString password(QWidget *, const QString &, const QString &, bool *ok) override;
    QString existingDirectory(QWidget *, const QString &) override { return folder; }
    QString openFileName(QWidget *, const QString &, const QString &) override { return openFile; }
};
