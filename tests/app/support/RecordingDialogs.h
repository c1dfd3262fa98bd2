/*
 * Replaces the program's message boxes in tests. Warning, critical, information and question each
 * append only their message text, not the title, to a list the caller owns; question returns
 * false, so nothing asked about goes ahead.
 */
#pragma once

#include <QStringList>

#include "common/Dialogs.h"

// Message boxes that only record their texts; every question is answered No.
class RecordingDialogs : public Dialogs
{
public:
    QStringList *texts;
    explicit RecordingDialogs(QStringList *t) : texts(t) {}
    void warning(QWidget *, const QString &, const QString &x) override { texts->append(x); }
    void critical(QWidget *, const QString &, const QString &x) override { texts->append(x); }
    void information(QWidget *, const QString &, const QString &x) override { texts->append(x); }
    bool question(QWidget *, const QString &, const QString &x) override
    {
        texts->append(x);
        return false;
    }
};
